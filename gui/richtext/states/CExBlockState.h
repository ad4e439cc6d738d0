#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gui/richtext/blocks/CExTextBlock.h"

class CEtCalcInfo;
class CSGPEntity;

// The blocks of a layout: those open, the marks met in the current row, and every block
// entered, in order, with the end that closed it. The elements are the list's; the state
// only borrows them for the pass. See note [blocks] in CExBlockState.cpp.
class CExBlockState
{
public:
    // What a row ellipsis did to the rows: everything moves by the vertical shift; a band
    // of the given height between its top and bottom was taken out.
    struct Shift
    {
        int32_t vertical = 0;
        int32_t bandTop = 0;
        int32_t bandBottom = 0;
        int32_t bandHeight = 0;
    };

    // A block's mark is measured at (x, y): its rectangles start there. False when the
    // block was already entered in this layout.
    bool EnterBlock(CExTextBlock* block, int32_t x, int32_t y);
    // An end's mark is measured at (x, y); it closes the innermost open block at the row's
    // end. False when it was already met in this layout.
    bool EnterEnd(CExTextBlock* end, int32_t x, int32_t y);
    // The row from top to bottom ended, rowWidth wide: the open blocks take it in, the ends
    // met in it close their blocks. rightLimit (when positive) is where a fixed right edge
    // stops. Answers the width the closed blocks give back to the rows. The row (borrowed
    // for the layout, may be null) is how a row ellipsis names it later.
    int32_t EndOfRow(const CSGPEntity* row, int32_t top, int32_t bottom, int32_t rowWidth,
                     int32_t rightLimit);
    // A row ellipsis hid the row or kept it shown: the blocks and ends measured in that
    // row learn how they were cut.
    void ReportRow(const CSGPEntity* row, CExTextBlock::Closing closing);
    void SetShift(const Shift& shift) { m_shift = shift; }
    // The layout ends: every block entered, in order, is shifted, its end (if any) and
    // then it placed through the pass's object placer.
    void CloseLayout(CEtCalcInfo* pass, int32_t totalHeight);
    // The marks met in the current row (a row holding any is drawn with its blocks first).
    bool HasRowMarks() const { return !m_row.empty(); }

    // The blocks entered, each with its end (null while open), for tests and the drawing.
    struct Entry
    {
        CExTextBlock* block;
        CExTextBlock* end;
        const CSGPEntity* blockRow; // the rows the two marks stood in; null while unknown
        const CSGPEntity* endRow;
    };
    const std::vector<Entry>& GetEntries() const { return m_entries; }
    int32_t GetBlocksEntered() const { return static_cast<int32_t>(m_entries.size()); }
    int32_t GetEndsEntered() const { return m_endsEntered; }

private:
    // Clips the rectangles of a block whose end an ellipsis cut to what stays of it.
    void ClipToBand(std::vector<CGPRect>& rects, CExTextBlock::Closing endClosing) const;
    // Cuts from the rectangles of a block that begins in or after an ellipsis's band what
    // lies in the rows taken out, and moves the rest by dy with its rows.
    void MoveOutOfBand(std::vector<CGPRect>& rects, int32_t dy) const;

    struct RowMark
    {
        CExTextBlock* mark;
        size_t entry; // a block's entry
        int32_t x;
        int32_t y;
        bool isEnd;
    };

    std::vector<Entry> m_entries; // borrowed elements
    std::vector<size_t> m_open;   // indices into m_entries of the blocks open before the row
    std::vector<RowMark> m_row;
    std::vector<CExTextBlock*> m_ends; // every end met, borrowed
    int32_t m_endsEntered = 0;
    Shift m_shift;
};
