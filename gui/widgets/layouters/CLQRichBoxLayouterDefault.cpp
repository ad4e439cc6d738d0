#include "gui/widgets/layouters/CLQRichBoxLayouterDefault.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/GPCoord.h"
#include "common/object/CLQObjectIterator.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/layouters/CLQBoxLayouterDefault.h"
#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"
#include "gui/widgets/layouters/SeatFlow.h"
#include "gui/widgets/layouters/SeatWalk.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [rich box lines]
// Lines are built in the row's orientation: "along" is the box's direction, "across" the
// other one (a vertical rich box swaps lengths and intervals and swaps the result back).
// Each child, in order:
//   1. its preferred length grows by its side reserves along the line (shrinks when they lie
//      inside); its reserves across raise the line's largest leading and trailing reserve;
//   2. a forced break ends the current line; otherwise the wrap test may end it: mode 1 when
//      the line holds the limit's number of children, mode 2 when the position is at least
//      1 and the child would pass the line length, mode 3 in that case only when the child
//      says it can split (SplitToFit);
//   3. the child moves past every obstacle it would meet; an obstacle child joins the
//      obstacle list and counts with cross length 1 in its line;
//   4. it advances the position by its length and the interval (when its length is above
//      0) and raises the line's cross length.
// A finished line is the position less one interval long; the total cross length adds the
// line's cross length, both reserves and the line interval (not after the last line), and
// is at least the lowest obstacle's bottom. Obstacles wholly above a new line are dropped.
// A line never ends before its first child, so no line is empty.
//
// The vertical pass walks the lines again and gives each its rectangle: the spare cross
// length (at least 0) is shared by spare / n, the first spare % n lines one more, n being
// the line count (bit 1) or the gaps between lines (bits 1 and 2, each share after its
// line); with n = 0 nothing is spread. The box row places each line's seats one after the
// other, so a seat that line building moved past an obstacle is then moved as far along.
//
// note [rich box width]
// A box that wraps at a length of its own (mode 1, mode 2 with a limit) measures as its
// lines come out. One that wraps at the length it is given (modes 2 and 3 without a limit)
// has none while it is measured: no text holder stands behind it, so it measures as one
// line, its natural width. Its horizontal pass then knows the width: when that differs
// from the width the size holder (the box's measured size) was built for, the lines are
// built again at it and the holder keeps that width and the wrapped height, so that the
// vertical pass, which asks the box its measured size, gives it the height of its lines.
// The same width in a later pass builds nothing again. Mode 3 does the same with a limit,
// where a child asked to split may answer differently for another width. A vertical box
// learns its length only in its vertical pass, after its width is fixed: it measures as
// one column.
//
// note [paging a rich box]
// Under a page cursor the vertical pass then walks the children in order with their
// recorded rectangles, in the row's orientation ("below" is past the page across, "right"
// past it along). A child on a new line takes the line back to the main page when the last
// line went on to sub-pages. A child that ends below the page while more than one line
// stands on it asks for a new page, whose start its line's start moves to. A child that
// ends past the page's right edge while another child of its line stands on the page goes
// on to the next sub-page, made when there is none, and starts at its left. Once a break
// happened every child (and its companion) is recorded again, moved by its page's offset.

namespace {

struct SeatSize
{
    int64_t length;
    int64_t cross;
    uint8_t leading;
    uint8_t trailing;
};

bool Overlaps(const CGPRect& a, const CGPRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class LineBuilder
{
public:
    LineBuilder(const RichBoxWrap& wrap, int16_t spacing, int32_t available, uint8_t direction,
                ArrangeContext* frame, RichBoxLines& out)
        : m_wrap(wrap), m_spacing(spacing), m_lineLimit(wrap.limit < 1 ? available : wrap.limit),
          m_direction(direction), m_frame(frame), m_out(out)
    {
    }

    void Add(IGPWidgetSeatImpl* seat);
    void Finish();

private:
    SeatSize Measure(IGPWidgetSeatImpl* seat) const;
    bool EndsLineBefore(IGPWidgetSeatImpl* seat, const SeatSize& size) const;
    int64_t PastObstacles(int64_t position, int64_t length, int64_t cross) const;
    void EndLine(bool last);

    const RichBoxWrap& m_wrap;
    int16_t m_spacing;
    int32_t m_lineLimit;
    uint8_t m_direction;
    ArrangeContext* m_frame;
    RichBoxLines& m_out;
    std::vector<CGPRect> m_obstacles; // along x, across y
    int64_t m_position = 0;
    int64_t m_lineSkip = 0;
    int64_t m_lineCross = 0;
    uint8_t m_leading = 0;
    uint8_t m_trailing = 0;
    int32_t m_index = 0;
    int64_t m_crossOffset = 0;
    int64_t m_length = 0;
};

SeatSize LineBuilder::Measure(IGPWidgetSeatImpl* seat) const
{
    const int64_t width = seat->GetMeasuredSize(m_frame, false);
    const int64_t height = seat->GetMeasuredSize(m_frame, true);
    uint8_t reserves[4];
    const bool inside = seat->GetSideReserves(reserves);
    const bool across = m_direction == 0;
    const int64_t alongReserve = across ? reserves[0] + reserves[2] : reserves[1] + reserves[3];
    const int64_t along = across ? width : height;
    SeatSize size{inside ? std::max<int64_t>(0, along - alongReserve) : along + alongReserve,
                  across ? height : width, across ? reserves[1] : reserves[0],
                  across ? reserves[3] : reserves[2]};
    return size;
}

bool LineBuilder::EndsLineBefore(IGPWidgetSeatImpl* seat, const SeatSize& size) const
{
    if (m_wrap.mode == 1)
        return m_index >= std::max(1, m_wrap.limit);
    if (m_wrap.mode != 2 && m_wrap.mode != 3)
        return false;
    // Without a length to wrap at (no limit and none available) the line does not wrap.
    if (m_lineLimit < 1 || m_position < 1 || m_lineLimit >= m_position + size.length)
        return false;
    if (m_wrap.mode == 2)
        return true;
    // The child's size in the row's orientation: it measures its end from its length.
    SeatFitRecord record{m_frame, m_lineLimit, ClampToCoord(m_position), m_direction != 0};
    int32_t width = ClampToCoord(size.length);
    int32_t height = ClampToCoord(size.cross);
    return seat->SplitToFit(&record, &width, &height);
}

int64_t LineBuilder::PastObstacles(int64_t position, int64_t length, int64_t cross) const
{
    // Each move passes one obstacle's right edge, so the walk ends within one round per obstacle.
    for (size_t round = 0; round <= m_obstacles.size(); ++round) {
        const CGPRect child(ClampToCoord(position), ClampToCoord(m_crossOffset),
                            ClampToCoord(position + length), ClampToCoord(m_crossOffset + cross));
        const auto hit = std::find_if(m_obstacles.begin(), m_obstacles.end(),
                                      [&](const CGPRect& obstacle) { return Overlaps(child, obstacle); });
        if (hit == m_obstacles.end())
            break;
        position = std::max<int64_t>(position, hit->right);
    }
    return position;
}

void LineBuilder::Add(IGPWidgetSeatImpl* seat)
{
    const SeatSize size = Measure(seat);
    if (m_index > 0 && (seat->IsLineBreak() || EndsLineBefore(seat, size)))
        EndLine(false);
    m_leading = std::max(m_leading, size.leading);
    m_trailing = std::max(m_trailing, size.trailing);
    const int64_t before = m_position;
    m_position = PastObstacles(m_position, size.length, size.cross);
    m_lineSkip += m_position - before;
    int64_t cross = size.cross;
    if (seat->IsObstacle()) {
        m_obstacles.emplace_back(ClampToCoord(m_position), ClampToCoord(m_crossOffset),
                                 ClampToCoord(m_position + size.length),
                                 ClampToCoord(m_crossOffset + size.cross));
        cross = 1;
    }
    m_out.placed.push_back({seat, static_cast<int32_t>(m_out.lines.size()), ClampToCoord(m_position),
                            ClampToCoord(m_crossOffset), ClampToCoord(m_lineSkip)});
    if (size.length > 0)
        m_position += size.length + m_spacing;
    m_lineCross = std::max(m_lineCross, cross);
    ++m_index;
}

void LineBuilder::EndLine(bool last)
{
    const int64_t length = std::max<int64_t>(0, m_position - m_spacing);
    m_length = std::max(m_length, length);
    m_out.lines.push_back({ClampToCoord(length), ClampToCoord(m_lineCross), m_leading, m_trailing});
    m_crossOffset += m_lineCross + m_leading + m_trailing + (last ? 0 : m_wrap.lineInterval);
    m_position = 0;
    m_lineSkip = 0;
    m_lineCross = 0;
    m_leading = 0;
    m_trailing = 0;
    m_index = 0;
    std::erase_if(m_obstacles, [&](const CGPRect& obstacle) { return obstacle.bottom <= m_crossOffset; });
}

void LineBuilder::Finish()
{
    if (m_index > 0)
        EndLine(true);
    int64_t cross = m_crossOffset;
    for (const CGPRect& obstacle : m_obstacles)
        cross = std::max<int64_t>(cross, obstacle.bottom);
    m_out.length = ClampToCoord(m_length);
    m_out.cross = ClampToCoord(cross);
}

// The seats of one line, walked in order; the seats are borrowed from the line table.
class LineSeatsIterator final : public CLQObjectIterator
{
public:
    LineSeatsIterator(const RichBoxLines::Placed* first, size_t count) : m_first(first), m_count(count) {}

    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_count; }
    void* GetCurrent() override
    {
        return m_index < m_count ? static_cast<IQXVObject*>(m_first[m_index].seat) : nullptr;
    }

private:
    const RichBoxLines::Placed* m_first;
    size_t m_count;
    size_t m_index = 0;
};

// The box row places a line's seats one after the other; a seat that line building moved
// past an obstacle is moved as far along, its companion with it.
void ShiftPastObstacles(const RichBoxLines::Placed* first, size_t count, uint8_t direction,
                        ArrangeContext* context)
{
    IGPSeatRecorder* recorder = RecorderOf(context, direction);
    if (recorder == nullptr)
        return;
    for (size_t i = 0; i < count; ++i) {
        if (first[i].skip == 0)
            continue;
        for (IGPWidgetSeatImpl* seat : {first[i].seat, first[i].seat->GetCompanion()}) {
            if (seat == nullptr)
                continue;
            int32_t from = 0;
            int32_t to = 0;
            recorder->GetSpan(seat, &from, &to);
            recorder->Place(seat, AddCoord(from, first[i].skip),
                            ClampToCoord(static_cast<int64_t>(to) - from));
        }
    }
}

struct PageEdges
{
    int64_t alongStart;
    int64_t alongEnd;
    int64_t acrossStart;
    int64_t acrossEnd;
};

class LinePager
{
public:
    LinePager(CLQPagesLayouterDefault* pages, uint8_t direction, IGPSeatRecorder* along,
              IGPSeatRecorder* across)
        : m_pages(pages), m_direction(direction), m_along(along), m_across(across), m_page(Edges()),
          m_main(m_page)
    {
    }

    void Place(const RichBoxLines::Placed& placed, int64_t lineStart);

private:
    PageEdges Edges() const
    {
        CGPRect r;
        m_pages->CopyPageRect(&r);
        return m_direction == 0 ? PageEdges{r.left, r.right, r.top, r.bottom}
                                : PageEdges{r.top, r.bottom, r.left, r.right};
    }
    void Record(IGPWidgetSeatImpl* seat) const;

    CLQPagesLayouterDefault* m_pages;
    uint8_t m_direction;
    IGPSeatRecorder* m_along;
    IGPSeatRecorder* m_across;
    PageEdges m_page;
    PageEdges m_main;
    int64_t m_offset[2] = {0, 0};     // along, across
    int64_t m_mainOffset[2] = {0, 0}; // the main page's, for lines coming back to it
    int32_t m_line = -1;
    int32_t m_linesOnPage = 0;
    int32_t m_inLine = 0;
    bool m_onSubPage = false;
    bool m_broken = false;
};

void LinePager::Place(const RichBoxLines::Placed& placed, int64_t lineStart)
{
    int32_t a0 = 0;
    int32_t a1 = 0;
    int32_t c0 = 0;
    int32_t c1 = 0;
    m_along->GetSpan(placed.seat, &a0, &a1);
    m_across->GetSpan(placed.seat, &c0, &c1);
    if (placed.line != m_line) {
        m_line = placed.line;
        ++m_linesOnPage;
        m_inLine = 0;
        if (m_onSubPage) {
            m_pages->BackToMainPage();
            m_page = m_main;
            m_offset[0] = m_mainOffset[0];
            m_offset[1] = m_mainOffset[1];
            m_onSubPage = false;
        }
    }
    if (c1 + m_offset[1] > m_page.acrossEnd && m_linesOnPage > 1) {
        m_pages->NewPage();
        const PageEdges next = Edges();
        m_offset[0] = m_mainOffset[0] + (next.alongStart - m_main.alongStart);
        m_offset[1] = next.acrossStart - lineStart;
        m_mainOffset[0] = m_offset[0];
        m_mainOffset[1] = m_offset[1];
        m_page = m_main = next;
        m_linesOnPage = 1;
        m_inLine = 0;
        m_onSubPage = false;
        m_broken = true;
    }
    if (a1 + m_offset[0] > m_page.alongEnd && m_inLine > 0) {
        if (!m_pages->NextSubPage())
            m_pages->NewSubPage();
        const PageEdges next = Edges();
        m_offset[0] = next.alongStart - a0;
        m_offset[1] += next.acrossStart - m_page.acrossStart;
        m_page = next;
        m_inLine = 0;
        m_onSubPage = true;
        m_broken = true;
    }
    ++m_inLine;
    if (!m_broken)
        return;
    Record(placed.seat);
    Record(placed.seat->GetCompanion());
}

void LinePager::Record(IGPWidgetSeatImpl* seat) const
{
    if (seat == nullptr)
        return;
    int32_t from = 0;
    int32_t to = 0;
    m_along->GetSpan(seat, &from, &to);
    m_along->Place(seat, AddCoord(from, m_offset[0]), ClampToCoord(static_cast<int64_t>(to) - from));
    m_across->GetSpan(seat, &from, &to);
    m_across->Place(seat, AddCoord(from, m_offset[1]), ClampToCoord(static_cast<int64_t>(to) - from));
}

// See note [paging a rich box]; lineStarts holds each line's start across.
void BreakLinesIntoPages(const RichBoxLines& lines, const std::vector<int64_t>& lineStarts, uint8_t direction,
                         IQXVObject* adjuster, ArrangeContext* context)
{
    if (adjuster == nullptr || !adjuster->IsTypeOf(kKindPageCursor))
        return;
    // A cursor that holds no page yet has nowhere to move a child to.
    auto* pages = static_cast<CLQPagesLayouterDefault*>(adjuster);
    if (pages->GetPageCount() == 0)
        return;
    IGPSeatRecorder* along = RecorderOf(context, direction);
    IGPSeatRecorder* across = RecorderOf(context, direction == 0 ? 1 : 0);
    if (along == nullptr || across == nullptr)
        return;
    LinePager pager(pages, direction, along, across);
    for (const RichBoxLines::Placed& placed : lines.placed)
        pager.Place(placed, lineStarts[static_cast<size_t>(placed.line)]);
}

int32_t Along(const CGPRect& rect, uint8_t direction)
{
    return direction == 0 ? rect.Width() : rect.Height();
}

// Whether the lines break at the length the box is given: modes 2 and 3 without a limit.
bool WrapsAtGivenLength(const RichBoxWrap& wrap)
{
    return (wrap.mode == 2 || wrap.mode == 3) && wrap.limit < 1;
}

// The size the holder keeps for lines built for the rectangle: a box that wraps at the
// length it is given holds that length along, so that a pass given it again finds the
// lines built; otherwise the measured length. Across, the measured length.
CGPPoint HeldSizeFor(const RichBoxWrap& wrap, const CGPRect& rect, uint8_t direction, int32_t width,
                     int32_t height)
{
    if (!WrapsAtGivenLength(wrap))
        return CGPPoint(width, height);
    return direction == 0 ? CGPPoint(rect.Width(), height) : CGPPoint(width, rect.Height());
}

} // namespace

void CLQRichBoxLayouterDefault::MeasureWrapped(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width,
                                               int32_t* height, BoxLayouterParams* params, int32_t available,
                                               RichBoxLines* lines)
{
    RichBoxLines local;
    RichBoxLines& out = lines != nullptr ? *lines : local;
    out = RichBoxLines{};
    if (params == nullptr || params->wrap == nullptr)
        return;
    RichBoxWrap& wrap = *params->wrap;
    const uint8_t direction = RowDirection(box);
    OwnedIterator seats = NewSeats(box, 0);
    LineBuilder builder(wrap, params->spacing, available, direction, frame, out);
    SeatWalk walk(seats.get(), nullptr);
    for (IGPWidgetSeatImpl* seat = walk.First(); seat != nullptr; seat = walk.Next())
        builder.Add(seat);
    builder.Finish();
    wrap.lineCount = static_cast<int32_t>(out.lines.size());
    wrap.lineReserves.clear();
    for (const RichBoxLines::Line& line : out.lines)
        wrap.lineReserves.push_back((uint32_t{line.leading} << 16) | line.trailing);
    wrap.flags |= kRichBoxLinesValid;
    if (width != nullptr)
        *width = direction == 0 ? out.length : out.cross;
    if (height != nullptr)
        *height = direction == 0 ? out.cross : out.length;
}

void CLQRichBoxLayouterDefault::Measure(IGPWidgetImpl* box, ArrangeContext* frame, int32_t* width,
                                        int32_t* height, BoxLayouterParams* params)
{
    IGPRichBoxHost* host = params != nullptr && params->wrap != nullptr ? params->wrap->host : nullptr;
    const int32_t available = host != nullptr ? host->GetAvailableLength(RowDirection(box)) : -1;
    MeasureWrapped(box, frame, width, height, params, available);
}

bool CLQRichBoxLayouterDefault::LocateAt(IGPWidgetImpl*, BoxLayouterParams*, LayouterLocateRecord*)
{
    // A wrapped box has no single offset along it to locate a seat by.
    return false;
}

// See note [rich box width].
int32_t CLQRichBoxLayouterDefault::ArrangeHorz(IGPWidgetImpl* box, const CGPRect* rect,
                                               BoxLayouterParams* params, ArrangeContext* context,
                                               ArrangeContext*)
{
    if (rect == nullptr || rect->Width() == 0)
        return 0;
    const int32_t width = rect->Width();
    RichBoxWrap* wrap = params != nullptr ? params->wrap : nullptr;
    const bool wraps = wrap != nullptr && (wrap->mode == 3 || WrapsAtGivenLength(*wrap));
    if (wraps && wrap->host != nullptr && context != nullptr && context->inheritedAdjuster == nullptr &&
        RowDirection(box) == 0 && wrap->host->GetHeldSize().x != width) {
        int32_t measuredWidth = 0;
        int32_t measuredHeight = 0;
        MeasureWrapped(box, context, &measuredWidth, &measuredHeight, params, width);
        wrap->host->SetHeldSize(CGPPoint(width, measuredHeight));
    }
    if (context != nullptr)
        context->availableWidth = -1;
    return width;
}

std::vector<int32_t> CLQRichBoxLayouterDefault::SpreadSpare(int32_t spare, int32_t lineCount, uint8_t flags)
{
    std::vector<int32_t> shares(static_cast<size_t>(std::max(lineCount, 0)), 0);
    const int32_t gaps = (flags & kRichBoxSpreadBetween) != 0 ? lineCount - 1 : lineCount;
    if ((flags & kRichBoxSpread) == 0 || gaps <= 0 || spare <= 0)
        return shares;
    for (int32_t i = 0; i < gaps; ++i)
        shares[static_cast<size_t>(i)] = spare / gaps + (i < spare % gaps ? 1 : 0);
    return shares;
}

void CLQRichBoxLayouterDefault::LayoutLine(IQXVObjectIterator* lineSeats, const RichBoxLines::Line& line,
                                           uint8_t direction, const CGPRect& rect, ArrangeContext* context,
                                           const BoxLayouterParams& params)
{
    (void)FlowBoxRow(lineSeats, direction, rect, params, context);
    const uint8_t across = direction == 0 ? 1 : 0;
    CGPRect inset = rect;
    int32_t& start = across == 0 ? inset.left : inset.top;
    int32_t& stop = across == 0 ? inset.right : inset.bottom;
    start = AddCoord(start, line.leading);
    stop = AddCoord(stop, -static_cast<int64_t>(line.trailing));
    (void)StackSeatsAcross(lineSeats, across, inset, context, true);
}

// Builds the lines again (the same walk as measuring), shares the spare cross length, lays
// out each line in its rectangle, then runs the children's own passes both ways and, under
// a page cursor, breaks the children into pages.
int32_t CLQRichBoxLayouterDefault::ArrangeVert(IGPWidgetImpl* box, const CGPRect* rect,
                                               BoxLayouterParams* params, ArrangeContext* context,
                                               ArrangeContext* pass)
{
    if (rect == nullptr)
        return 0;
    OwnedIterator seats = NewSeats(box, 0);
    if (!seats || params == nullptr || params->wrap == nullptr || context == nullptr)
        return rect->Height();
    RichBoxWrap& wrap = *params->wrap;
    const uint8_t direction = RowDirection(box);
    const bool remeasure = (wrap.flags & kRichBoxLinesValid) == 0 || (wrap.mode == 3 && wrap.limit < 1);
    RichBoxLines lines;
    int32_t width = 0;
    int32_t height = 0;
    MeasureWrapped(box, context, &width, &height, params, Along(*rect, direction), &lines);
    if (remeasure && wrap.host != nullptr)
        wrap.host->SetHeldSize(HeldSizeFor(wrap, *rect, direction, width, height));

    const uint8_t across = direction == 0 ? 1 : 0;
    const std::vector<int32_t> shares =
        SpreadSpare(std::max(0, Along(*rect, across) - lines.cross), wrap.lineCount, wrap.flags);
    const bool after = (wrap.flags & kRichBoxSpreadBetween) != 0;
    int64_t offset = across == 0 ? rect->left : rect->top;
    wrap.lineLengths.clear();
    std::vector<int64_t> lineStarts;
    size_t firstPlaced = 0;
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        const RichBoxLines::Line& line = lines.lines[i];
        const int64_t share = shares[i];
        const int64_t start = offset + (after ? 0 : share);
        const int64_t stop = start + line.cross + line.leading + line.trailing;
        lineStarts.push_back(start);
        CGPRect lineRect = *rect;
        (across == 0 ? lineRect.left : lineRect.top) = ClampToCoord(start);
        (across == 0 ? lineRect.right : lineRect.bottom) = ClampToCoord(stop);
        size_t endPlaced = firstPlaced;
        while (endPlaced < lines.placed.size() && lines.placed[endPlaced].line == static_cast<int32_t>(i))
            ++endPlaced;
        LineSeatsIterator lineSeats(lines.placed.data() + firstPlaced, endPlaced - firstPlaced);
        LayoutLine(&lineSeats, line, direction, lineRect, context, *params);
        ShiftPastObstacles(lines.placed.data() + firstPlaced, endPlaced - firstPlaced, direction, context);
        firstPlaced = endPlaced;
        wrap.lineLengths.push_back(static_cast<uint16_t>(std::clamp(line.cross, 0, 65535)));
        const bool last = i + 1 == lines.lines.size();
        offset = stop + (last ? 0 : wrap.lineInterval) + (after ? share : 0);
    }
    wrap.lineLengths.push_back(0);
    (void)ArrangeSeatsIn(0, seats.get(), *rect, context, pass, true);
    (void)ArrangeSeatsIn(1, seats.get(), *rect, context, pass, true);
    BreakLinesIntoPages(lines, lineStarts, direction, context->inheritedAdjuster, context);
    wrap.flags &= static_cast<uint8_t>(~kRichBoxLinesValid);
    return lines.cross;
}
