#pragma once

#include <cstdint>

#include "gui/richtext/elements/WordElements.h"

// The elements a layout pass inserts to mark its decisions. They hold no text, answer
// trait 14 (generated) and are removed before the next pass.

// Hides a part of a row: from first to last, both hidden. A null first means from the start
// of the row, a null last to its end.
class CExTextSkip final : public CExTextElement
{
public:
    CExTextSkip(CExTextElement* first, CExTextElement* last) : m_first(first), m_last(last) {}
    int32_t GetKind() override { return kExKindSkip; }
    bool HasTrait(int trait) override { return trait == kExTraitGenerated; }
    // Sets the draw record's hide range, unless the record marks this skip as applied.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // The same for a draw record's pass that draws nothing (measuring a row's reach).
    void ApplySkip(CExFlowInfo* pass) override;
    CExTextElement* GetFirst() const { return m_first; }
    CExTextElement* GetLast() const { return m_last; }

private:
    CExTextElement* m_first; // borrowed
    CExTextElement* m_last;  // borrowed
};

// "..." where a row was shortened; it counts as a gap of the row.
class CExTextEllipsis final : public CExTextWordBase
{
public:
    CExTextEllipsis(int32_t width, int32_t height, int32_t descent);
    int32_t GetKind() override { return kExKindEllipsis; }
    bool HasTrait(int trait) override;
    // Reports the size it was made with; nothing to measure.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Saves the record's distribution-paused flag and clears it and the run counter.
    bool Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y) override;
    // "..." in the current font; the flag Place saved comes back.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

private:
    uint8_t m_savedPaused = 0;
};

// A spacer where a row jumps over an obstacle: it opens the row's next segment and keeps
// that segment's free space and counts (the segment before it is closed in the row or the
// interval before). The justification widens it by its segment's offset, see note
// [segments] in CExTextJustifier.cpp.
class CExTextInterval final : public CExTextElement
{
public:
    static constexpr int32_t kMaxFreeSpace = 0x7fff;

    explicit CExTextInterval(int32_t width);
    bool HasTrait(int trait) override { return trait == kExTraitGenerated; }
    // The jump and the offset the justification gave its segment.
    int32_t GetWidth() override { return m_width + m_extra; }
    void SetExtraWidth(int32_t width) override;
    int32_t GetHeight() override { return 1; }
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Takes over the pass's gap and word counts with the free space of the segment.
    void SetSegment(CEtCalcInfo* pass, int32_t freeSpace, bool last) override;
    // The free space; answers the last-segment flag.
    bool GetSegmentStart(int32_t& freeSpace) override;
    // Restarts the justification with this segment's counts and free space; the free space
    // given is the row pass's for the row's last segment.
    void StartDistribution(CExTextJustifier* justifier, int32_t freeSpace) override;
    uint16_t GetGapCount() const { return m_gaps; }
    uint16_t GetWordCount() const { return m_words; }

private:
    uint16_t m_width;
    uint16_t m_extra = 0;
    uint32_t m_segmentWord = 0; // bits 16-30 free space, bit 31 last segment
    uint16_t m_gaps = 0;
    uint16_t m_words = 0;
};

// A page position of a multi-page flow, linked with the others of the flow in a ring of
// its own (a new position is a ring of itself). The header starts the flow at its x and y;
// a normal position starts the next part of the row, x absolute and y below the header's;
// a row position ends the row. Each position's column width is the width of the part that
// ends at it (the header's that of the last part), so the part that starts at a position
// is as wide as the next position's column width.
class CExTextPosition : public CExTextElement
{
public:
    CExTextPosition(int32_t x, int32_t y, int32_t columnWidth) : m_x(x), m_columnWidth(columnWidth), m_y(y) {}
    CExTextPosition(const CExTextPosition&) = delete;
    CExTextPosition& operator=(const CExTextPosition&) = delete;
    // Leaves the ring, so the other positions never point at a deleted one.
    ~CExTextPosition() override;
    int32_t GetKind() override { return kExKindPosition; }
    bool HasTrait(int trait) override { return trait == kExTraitGenerated; }
    // Links this position (alone in its ring) after the other.
    void LinkAfter(CExTextPosition* other);
    CExTextPosition* GetNextPosition() const { return m_nextPosition; }
    CExTextPosition* GetPreviousPosition() const { return m_previousPosition; }
    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    int32_t GetColumnWidth() const { return m_columnWidth; }
    void SetColumnWidth(int32_t width) { m_columnWidth = width; }
    // The header's y, the others' y plus their header's (their own y without one).
    int32_t GetAbsoluteY();
    // Where the part that starts here ends.
    int32_t GetRightEdge() const;
    virtual bool IsFlowStart() const { return false; }

protected:
    // The flow's start, found back through the ring; null when the ring has none.
    CExTextPosition* FindFlowStart();

private:
    CExTextPosition* m_previousPosition = this; // borrowed
    CExTextPosition* m_nextPosition = this;     // borrowed
    int32_t m_x;
    int32_t m_columnWidth;
    int32_t m_y;
};

// The start of a multi-page flow.
class CExTextPositionHeader final : public CExTextPosition
{
public:
    CExTextPositionHeader(int32_t x, int32_t y) : CExTextPosition(x, y, 0) {}
    bool IsFlowStart() const override { return true; }
    // The pen goes to the flow's start, on the row's baseline there; the run keeps its width.
    bool Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y) override;
};

// A page change inside a row.
class CExTextPositionNormal final : public CExTextPosition
{
public:
    using CExTextPosition::CExTextPosition;
    // The jump from the end of the part before it to its x.
    int32_t GetExtent() override;
    void AdvanceRight(int32_t& x) override;
    void AdvanceLeft(int32_t& x) override;
    // Ends the run of the part before it and moves the pen to the start of the next part.
    bool Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y) override;
};

// The end of a row of a multi-page flow: the pen stays.
class CExTextPositionRow final : public CExTextPosition
{
public:
    using CExTextPosition::CExTextPosition;
};

// What a drawn element does under the skips of its row.
enum class HideStep : uint8_t
{
    kDraw,
    kHide,
    kEndRow, // the rest of the row is hidden
};

// The hide range's step at an element: the start of a range without an end ends the row;
// the start of a range with an end begins hiding; the end is the last element hidden.
HideStep StepHideRange(CEtDrawInfo* pass, CExTextElement* element);
