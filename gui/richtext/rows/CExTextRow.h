#pragma once

#include <cstdint>

#include "gui/richtext/elements/CExTextElement.h"

class CExTextJustifier;
class CExTextLiner;
class CExTextPosition;
class CExTextRowHeader;
class CExTextScanner;
class CExTexter;
class CGPPoint;

// A row of a multi-line layout: it owns no elements, it remembers the first element that
// belongs to it and ends where the next row begins. This base answers every row operation
// with a neutral value; normal rows and pages answer them for real. The operations keep
// their order.
class CExTextRow : public CExTextElement
{
public:
    // What a row displays (bits of the display field).
    static constexpr uint32_t kDisplayContent = 1;
    static constexpr uint32_t kDisplayStop = 2; // drawing stops after this row
    static constexpr uint32_t kDisplayEllipsis = 4;

    virtual int32_t GetTop() { return 0; }
    // Sets the top; with segment given, the row is stored there (the pass's segment
    // starts as the row).
    virtual void SetTop(int32_t, CExTextElement** segment);
    virtual int32_t GetBaseline() { return 0; }
    virtual bool StartsParagraph() { return false; }
    virtual int32_t GetContentWidth(CExTexter*) { return 0; }
    virtual int32_t GetAlignOr(int, int32_t) { return 1; }
    virtual CExTextElement* GetFirstElement() { return nullptr; }
    virtual CExTextPosition* GetStartPosition() { return nullptr; }
    virtual CExTextRow* RowOfPageFirst() { return this; }
    virtual CExTextRow* RowOfPageLast() { return this; }
    virtual CExTextRow* StepBack() { return this; }
    virtual CExTextRow* StepForward() { return this; }
    virtual void SetDisplay(uint32_t) {}
    virtual void SetSize(int32_t, int32_t) {}
    virtual CExTextElement* FindElementAtX(CExTexter*, CExTextPosition*, const CGPPoint&, bool, int32_t* x);
    virtual CExTextElement* FindAt(CExTexter*, CExTextPosition*, const CGPPoint&, CEtDrawInfo*)
    {
        return nullptr;
    }
    CExTextElement* FindAtPoint(CExTexter* texter, CExTextPosition* position, const CGPPoint& point);
    // Draws the row at the pen; answers whether drawing goes on with the next row.
    virtual bool DrawRow(CExTexter*, IGPSurface*, int32_t&, int32_t&, CEtDrawInfo*) { return true; }
    // The room the row takes downwards: 0 for a row that shows nothing.
    virtual int32_t GetRowHeight() { return 0; }
};

// A row of text. Geometry and counts are packed in three words whose fields saturate at
// their largest value rather than wrapping (a 200,000-character line keeps the widest
// width the field holds, so every alignment offset stays sane).
class CExTextRowNormal : public CExTextRow
{
public:
    static constexpr int32_t kMaxWidth = 0xfffff;
    static constexpr int32_t kMaxDescent = 0xfff;
    static constexpr int32_t kMaxRaise = 0x3fff;  // and lower
    static constexpr int32_t kMaxHeight = 0x7fff; // and free space
    // FreeSpace with this leading takes the stored free space.
    static constexpr int32_t kStoredLeading = 0xffff;

    int32_t GetKind() override { return kExKindRow; }
    int32_t GetWidth() override { return static_cast<int32_t>(m_size & kMaxWidth); }
    int32_t GetHeight() override { return static_cast<int32_t>((m_heightWord >> 15) & kMaxHeight); }
    int32_t GetDescent() override { return static_cast<int32_t>(m_size >> 20); }
    // The row's end: the first element of the next row, or the terminator after the last.
    CExTextElement* Resolve(CExTextElement* listTerminator) override;
    // The same for a terminator that is no text element (the texter's list terminator).
    CSGPEntity* ResolveEnd(CSGPEntity* listTerminator);
    void SetSegment(CEtCalcInfo* pass, int32_t freeSpace, bool last) override;
    // Resets the row for the pool: every field 0.
    void Unlink() override;

    int32_t GetTop() override { return m_top; }
    // The row moves down by dy (up for a negative dy) with everything else kept.
    void MoveBy(int32_t dy) { m_top += dy; }
    void SetTop(int32_t top, CExTextElement** segment) override;
    int32_t GetBaseline() override { return m_top + GetHeight(); }
    bool StartsParagraph() override;
    int32_t GetContentWidth(CExTexter* texter) override;
    int32_t GetAlignOr(int which, int32_t fallback) override;
    CExTextElement* GetFirstElement() override { return m_first; }
    CExTextPosition* GetStartPosition() override;
    void SetDisplay(uint32_t display) override;
    void SetSize(int32_t width, int32_t height) override;
    CExTextElement* FindElementAtX(CExTexter* texter, CExTextPosition* position, const CGPPoint& point,
                                   bool force, int32_t* x) override;
    CExTextElement* FindAt(CExTexter* texter, CExTextPosition* position, const CGPPoint& point,
                           CEtDrawInfo* record) override;
    bool DrawRow(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y,
                 CEtDrawInfo* record) override;
    int32_t GetRowHeight() override;
    // In place of DrawRow for a row outside the drawn area: the pen, the row's top and the
    // pass state move on as a drawing would move them, and nothing is painted.
    bool SkipRow(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y, CEtDrawInfo* record);

    // Closes a scanned row: see note [finishing a row] in RowFinishing.cpp.
    void FinishRow(CExTexter* texter, IGPSurface* surface, CExTextScanner* scanner, CSGPEntity* end,
                   uint32_t* maxWidth, int32_t* totalHeight, CEtCalcInfo* pass);
    // Walks the row's elements through the engine's step of the record's pass kind.
    void RowPass(CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y, CEtDrawInfo* record,
                 CSGPEntity* end);
    int32_t FreeSpace(CEtDrawInfo* record, int32_t leading);
    // How far the row's content starts right of its left edge for a horizontal alignment,
    // available pixels wide.
    int32_t AlignShift(int32_t available, int32_t halign);
    void SetFirst(CExTextElement* first, int32_t top);

    uint32_t GetDisplay() const { return (m_extra >> 28) & 0x7; }
    int32_t GetRaise() const { return static_cast<int32_t>(m_extra & kMaxRaise); }
    int32_t GetLower() const { return static_cast<int32_t>((m_extra >> 14) & kMaxRaise); }
    bool HasObjects() const { return (m_extra & kObjectsBit) != 0; }
    int32_t GetStoredFreeSpace() const { return static_cast<int32_t>(m_heightWord & kMaxHeight); }
    bool IsDrawnOnce() const { return (m_heightWord & kDrawnOnceBit) != 0; }
    bool IsLastSegment() const { return (m_heightWord & kLastSegmentBit) != 0; }
    uint16_t GetGapCount() const { return m_gaps; }
    uint16_t GetWordCount() const { return m_words; }
    void SetMetrics(int32_t width, int32_t height, int32_t descent, int32_t raise, int32_t lower);
    void SetHeight(int32_t height);

private:
    static constexpr uint32_t kObjectsBit = 1U << 31;
    static constexpr uint32_t kDrawnOnceBit = 1U << 30;
    static constexpr uint32_t kLastSegmentBit = 1U << 31;

    // The row header of the row, a font packet skipped; null when it has none.
    CExTextElement* GetHeaderElement();
    // The row's header element, and the same as a row header (null when it is not one),
    // looked up once for a row's drawing.
    struct HeaderLookup
    {
        CExTextElement* element = nullptr;
        CExTextRowHeader* header = nullptr;
        // The header's alignment and scan mode, with the row's defaults.
        int32_t AlignOr(int which, int32_t fallback) const;
        int32_t ScanMode() const;
    };
    HeaderLookup LookUpHeader();
    // FreeSpace and RowPass with the row's header looked up.
    int32_t FreeSpace(const HeaderLookup& header, CEtDrawInfo* record, int32_t leading);
    void RowPass(const HeaderLookup& header, CExTexter* texter, IGPSurface* surface, int32_t& x, int32_t& y,
                 CEtDrawInfo* record, CSGPEntity* end);
    // The next row of the list (pages skipped) starts a paragraph.
    bool NextRowStartsParagraph();
    bool IsLastRow();
    // The row holds a paragraph's line feed and nothing else, and another paragraph follows.
    bool IsEmptyParagraph(CExTexter* texter, CSGPEntity* end) const;
    void ScanBackward(CExTexter* texter, IGPSurface* surface, CExTextScanner* scanner, CSGPEntity* end,
                      CEtCalcInfo* pass);
    // Closes the current segment of the pass: at an obstacle, or with the leftover.
    void CloseSegment(CExTextScanner* scanner, CEtCalcInfo* pass);
    // Draws the block elements of the row first.
    void DrawBlocks(IGPSurface* surface, int32_t x, int32_t y, CSGPEntity* end, CEtDrawInfo* record);
    void DrawContent(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y, const HeaderLookup& header,
                     int32_t halign, CEtDrawInfo* record);
    void DrawHidden(CExTexter* texter, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* record,
                    bool stop);
    // Whether a draw pass may take a run of plain characters at this point of the walk.
    static bool TakesPlainRun(const CEtDrawInfo* record, const CExTextJustifier& justifier);
    // Draws the run of plain characters from first through the engine, in place of each one's
    // steps of the walk; answers the element the walk goes on with (first when none was drawn).
    static CSGPEntity* DrawPlainRun(CExTextLiner* engine, CSGPEntity* first, CSGPEntity* end,
                                    CSGPEntity* terminator, IGPSurface* surface, int32_t& x, int32_t y,
                                    CEtDrawInfo* record);
    // The x range [x0, x1] of the row for a hit test.
    void HitRange(CExTexter* texter, CExTextPosition* position, int32_t* x0, int32_t* x1);

    int32_t m_top = 0;
    uint32_t m_size = 0;       // bits 0-19 width, 20-31 descent
    uint32_t m_extra = 0;      // bits 0-13 raise, 14-27 lower, 28-30 display, 31 objects
    uint32_t m_heightWord = 0; // bits 0-14 free space, 15-29 height, 30 drawn once, 31 last segment
    uint16_t m_gaps = 0;
    uint16_t m_words = 0;
    CExTextElement* m_first = nullptr; // borrowed: the texter's element
};
