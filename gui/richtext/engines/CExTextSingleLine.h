#pragma once

#include <cstdint>

#include "gui/richtext/document/CExTextLiner.h"

class CExTextJustifier;
class CSGPEntity;

// The read-only engine of a single-line texter: the whole text is one line, clipped or
// shortened with "..." by the scanner of the first row header's scan mode.
class CExTextSingleLine : public CExTextLiner
{
public:
    CExTextSingleLine() = default;
    CExTextSingleLine(const CExTextSingleLine&) = default;

    int32_t GetRowStartX(CExTexter* texter) override;
    int32_t GetRowEndX(CExTexter* texter) override;
    CExTextElement* GetRowStartElement(CExTexter* texter) override;
    void GetExtent(int32_t* width, int32_t* height) override;
    void Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(CExTexter* texter, IGPSurface* surface, CEtDrawInfo* record) override;
    CExTextLiner* Clone(CExTexter* texter) override;

    // The element under the point (see note [single-line hit test]); x receives the pen x
    // relative to the row origin.
    CExTextElement* HitTest(CExTexter* texter, const CGPPoint& point, bool clamp, int32_t* x);
    uint16_t GetGapCount() const { return m_gaps; }
    uint16_t GetWordCount() const { return m_words; }

protected:
    // Steps the elements from first (the line's first when null) up to stop (the line's end
    // when null).
    void DrawElements(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y, CEtDrawInfo* record,
                      CSGPEntity* first = nullptr, CSGPEntity* stop = nullptr);

private:
    // The position marker after the font packet, when the text flows over pages.
    static class CExTextPosition* FindStartMarker(CExTexter* texter);
    // The position that starts the part of the flow on the point's page (see note
    // [page of a press]).
    static CExTextPosition* FindPartAt(CExTextPosition* start, const CGPPoint& point);
    // The position that starts the part after the one starting at part; null for the last.
    static CExTextPosition* FindNextPart(CExTextPosition* start, CExTextPosition* part);

    int32_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_descent = 0;
    uint16_t m_gaps = 0;
    uint16_t m_words = 0;
};
