#pragma once

#include <cstdint>

#include "common/graphics/CGPRect.h"

class CEtCalcInfo;
class CExTexter;
class CGPBorderPens;
class CGPBrush;

// The areas of the current paragraph shading, border and cover of a measure pass: where
// each began, how wide the rows under it are, and the spacing the borders add between
// paragraphs and rows. The shading, border and cover are the paragraph header's, borrowed.
class CExParagraphFrames
{
public:
    // A band of rows taken out by a middle row ellipsis.
    struct Band
    {
        int32_t top;
        int32_t bottom;
        int32_t height;
    };
    // A shift of every placed object (front row ellipsis).
    struct Shift
    {
        int32_t vertical;
    };

    void Clear();
    // A paragraph with its shading, border and cover begins; answers the width the closing
    // border adds to the pass's pending spacing.
    int32_t BeginParagraph(CExTexter* texter, CEtCalcInfo* pass, CGPBrush* shading, CGPBorderPens* border,
                           CGPBrush* cover);
    void EndRow(int32_t rowWidth, int32_t rowsBottom, CEtCalcInfo* pass);
    // Between rows of one paragraph: the border's row separator adds to the pending spacing.
    void AddRowSeparator(CEtCalcInfo* pass);
    void ShiftPlaced(const Shift& shift, CEtCalcInfo* pass);
    void MoveOutOfBand(const Band& band, CEtCalcInfo* pass);

    const CGPRect& GetShadingRect() const { return m_shadingRect; }
    const CGPRect& GetCoverRect() const { return m_coverRect; }
    int32_t GetRowsBottom() const { return m_rowsBottom; }
    int32_t GetShadingWidth() const { return m_shadingWidth; }

private:
    int32_t CloseBorder(CGPBorderPens* border);
    void SwitchFill(CGPBrush*& current, CGPBrush* next, CGPRect& rect, int32_t& width, int32_t closing,
                    CEtCalcInfo* pass);

    int32_t m_rowsBottom = 0;
    int32_t m_shadingWidth = 0;
    CGPRect m_shadingRect;
    CGPBrush* m_shading = nullptr;     // borrowed
    CGPBorderPens* m_border = nullptr; // borrowed
    int32_t m_coverWidth = 0;
    CGPRect m_coverRect;
    CGPBrush* m_cover = nullptr; // borrowed
};
