/*
 * Carries out the decisions a layout pass left in a row as marker elements. Skips put a hide range
 * into the draw record, and StepHideRange then works through it element by element. Ellipsis and
 * interval report a size while measuring; the interval also keeps its segment's counts until the
 * justification restarts from them. Positions are linked in a ring and move the pen between the
 * parts of a flow: the header has to be placed first, because it stores the baseline that the
 * normal positions add their y to.
 */
#include "gui/richtext/scanners/ScanMarkers.h"

#include <algorithm>
#include <climits>

#include "GP/IGPSurface.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextJustifier.h"

namespace {

constexpr const char* kScanEllipsisDots = "...";

// Callers add in 64 bits and the sum stops at the int32_t limits: 2147483647 plus 10 stays
// 2147483647 instead of wrapping to a negative place.
int32_t PositionCoord(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void CExTextSkip::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr || pass->m_skipApplied != 0)
        return;
    pass->m_hideStart = m_first;
    pass->m_hideEnd = m_last;
}

void CExTextSkip::ApplySkip(CExFlowInfo* pass)
{
    Draw(nullptr, 0, 0, pass != nullptr ? pass->AsDrawInfo() : nullptr);
}

CExTextEllipsis::CExTextEllipsis(int32_t width, int32_t height, int32_t descent)
{
    SetSize(width, height, descent);
}

bool CExTextEllipsis::HasTrait(int trait)
{
    return trait == kExTraitSpacingItem || trait == kExTraitGenerated || CExTextWordBase::HasTrait(trait);
}

void CExTextEllipsis::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    const Report report = MakeReport();
    pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
    pass->m_elementMeasured = 1;
}

bool CExTextEllipsis::Place(IGPSurface*, CExFlowInfo* pass, int32_t&, int32_t&)
{
    // The ellipsis itself counts as a gap, so a paused distribution restarts here.
    if (auto* draw = dynamic_cast<CEtDrawInfo*>(pass); draw != nullptr) {
        // Draw puts this flag back, so Place has to run before Draw in the same draw pass. Other
        // passes leave both the flag and the record alone.
        m_savedPaused = draw->m_distributionPaused != 0 ? 1 : 0;
        draw->m_distributionPaused = 0;
        draw->m_runCounter = 0;
    }
    return false;
}

void CExTextEllipsis::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (surface == nullptr || pass == nullptr)
        return;
    pass->FlushRun(surface);
    // The raise is a fifth of the font height but at least 3: height 30 gives 6, height 12 gives 2
    // and so 3.
    if (pass->m_rowEllipsis != 0) {
        // A row cut by the row limit shows a second "..." raised above the baseline.
        const int32_t raise =
            std::max(3, static_cast<int32_t>(0.2F * static_cast<float>(pass->m_fontHeight)));
        surface->OutputText(x + GetLeftOffset(), y - raise, kScanEllipsisDots, pass->m_font);
    }
    surface->OutputText(x + GetLeftOffset(), y, kScanEllipsisDots, pass->m_font);
    pass->m_distributionPaused = m_savedPaused;
}

CExTextInterval::CExTextInterval(int32_t width) : m_width(static_cast<uint16_t>(std::clamp(width, 0, 0xffff)))
{
}

void CExTextInterval::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    // Reports the bare jump without m_extra, which the justification sets through SetExtraWidth.
    pass->Report(m_width, 1, 0, 0, 0);
    pass->m_elementMeasured = 1;
}

void CExTextInterval::SetSegment(CEtCalcInfo* pass, int32_t freeSpace, bool last)
{
    // The limit of 15 bits keeps the space out of bit 31: 300 in the last segment is stored as
    // 0x812C0000, and GetSegmentStart reads 300 and true from it.
    const auto space = static_cast<uint32_t>(std::clamp(freeSpace, 0, kMaxFreeSpace));
    m_segmentWord = (space << 16) | (last ? 0x80000000U : 0U);
    if (pass != nullptr)
        pass->CloseCounters(&m_gaps, &m_words);
}

bool CExTextInterval::GetSegmentStart(int32_t& freeSpace)
{
    freeSpace = static_cast<int32_t>((m_segmentWord >> 16) & kMaxFreeSpace);
    return (m_segmentWord & 0x80000000U) != 0;
}

void CExTextInterval::SetExtraWidth(int32_t width)
{
    // Jump and offset together stay within 65535: a jump of 65000 leaves at most 535.
    m_extra = static_cast<uint16_t>(std::clamp(width, 0, 0xffff - int32_t{m_width}));
}

void CExTextInterval::StartDistribution(CExTextJustifier* justifier, int32_t freeSpace)
{
    if (justifier == nullptr)
        return;
    int32_t stored = 0;
    const bool last = GetSegmentStart(stored);
    // The last segment takes the caller's free space and ignores the stored one; the others use
    // what SetSegment stored.
    justifier->Restart(m_gaps, m_words, last ? freeSpace : stored, last);
}

CExTextPosition::~CExTextPosition()
{
    // The two neighbours are joined to each other. A position alone in its ring just writes to
    // itself.
    m_previousPosition->m_nextPosition = m_nextPosition;
    m_nextPosition->m_previousPosition = m_previousPosition;
}

void CExTextPosition::LinkAfter(CExTextPosition* other)
{
    if (other == nullptr || other == this)
        return;
    // The old successor is read before the links change. If other was alone, it is its own
    // successor and the two form a ring.
    CExTextPosition* next = other->m_nextPosition;
    m_previousPosition = other;
    m_nextPosition = next;
    other->m_nextPosition = this;
    next->m_previousPosition = this;
}

CExTextPosition* CExTextPosition::FindFlowStart()
{
    CExTextPosition* at = this;
    // Tests this position first and goes round once at most; the closed ring is what ends the
    // loop.
    do {
        if (at->IsFlowStart())
            return at;
        at = at->m_previousPosition;
    } while (at != this);
    return nullptr;
}

int32_t CExTextPosition::GetAbsoluteY()
{
    if (IsFlowStart())
        return m_y;
    CExTextPosition* start = FindFlowStart();
    return start != nullptr ? PositionCoord(int64_t{m_y} + start->m_y) : m_y;
}

int32_t CExTextPosition::GetRightEdge() const
{
    // From the last part's start the next position is the header, which holds that part's width.
    // With x 50 and a next width of 200 the edge is 250.
    return PositionCoord(int64_t{m_x} + m_nextPosition->m_columnWidth);
}

bool CExTextPositionHeader::Place(IGPSurface*, CExFlowInfo* pass, int32_t& x, int32_t& y)
{
    CEtDrawInfo* draw = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    if (draw == nullptr)
        return false;
    x = PositionCoord(int64_t{draw->m_rect.left} + GetX());
    y = PositionCoord(int64_t{GetY()} + draw->m_rect.top + draw->m_rowHeight);
    draw->m_baselineY = y;
    // The width is read before the rectangle is replaced. The new one has no height and lies the
    // row's descent above the baseline: baseline 130 and descent 4 give 126.
    const int32_t width = draw->m_runRect.Width();
    const int32_t runY = PositionCoord(int64_t{y} - draw->m_rowDescent);
    draw->m_runRect = CGPRect(x, runY, PositionCoord(int64_t{x} + width), runY);
    return false;
}

int32_t CExTextPositionNormal::GetExtent()
{
    const CExTextPosition* before = GetPreviousPosition();
    // With the part before at x 0 and 200 wide, a position at x 250 has an extent of 50.
    return PositionCoord(int64_t{GetX()} - before->GetX() - GetColumnWidth());
}

void CExTextPositionNormal::AdvanceRight(int32_t& x)
{
    x = PositionCoord(int64_t{x} + GetExtent());
}

void CExTextPositionNormal::AdvanceLeft(int32_t& x)
{
    x = PositionCoord(int64_t{x} - GetExtent());
}

bool CExTextPositionNormal::Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y)
{
    CEtDrawInfo* draw = pass != nullptr ? pass->AsDrawInfo() : nullptr;
    if (draw == nullptr)
        return false;
    // This has to come before x and the run rectangle change, since the incoming x is where the
    // old part ends. Without a surface the pen still moves.
    if (surface != nullptr) {
        // The part before ends here: its text, underline and strike-out go out at its place.
        draw->m_runRect.right = x;
        draw->FlushRun(surface);
    }
    x = PositionCoord(int64_t{draw->m_rect.left} + GetX());
    y = PositionCoord(int64_t{draw->m_baselineY} + GetY());
    const int32_t runY = PositionCoord(int64_t{y} - draw->m_rowDescent);
    draw->m_runRect = CGPRect(x, runY, PositionCoord(int64_t{x} + GetNextPosition()->GetColumnWidth()), runY);
    return false;
}

HideStep StepHideRange(CEtDrawInfo* pass, CExTextElement* element)
{
    if (pass == nullptr || element == nullptr)
        return HideStep::kDraw;
    // Asked before m_hideStart is cleared below, as a range without an end closes the row instead
    // of hiding single elements.
    if (pass->IsTailStart(element))
        return HideStep::kEndRow;
    if (pass->m_hideStart != nullptr && pass->m_hideStart == element)
        pass->m_hideStart = nullptr;
    // Read before the end is cleared, so the end element is still hidden: with a range from B to D
    // in A B C D E, only A and E are drawn.
    const bool hidden = pass->IsHidden();
    if (hidden)
        pass->ClearHideEndIf(element);
    return hidden ? HideStep::kHide : HideStep::kDraw;
}
