/*
 * Fills small boxes with fixed-size seats and checks where the wrapping layouter puts them: the
 * line each seat falls on, the size of the whole and the spans after arranging. A typical test
 * builds a row, sets the wrap's mode and limit, then measures the lines or runs a horizontal or
 * vertical arrange pass. The wrap carries settings in and results out, such as the line count,
 * flags and line lengths, while a test host supplies the available length and records the held
 * size. Page tests also hang a page cursor on the row's context before arranging.
 */
#include "gui/widgets/layouters/CLQRichBoxLayouterDefault.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gui/widgets/layouters/CLQPagesLayouterDefault.h"
#include "gui/widgets/support/TestFlow.h"

namespace {

using Span = std::pair<int32_t, int32_t>;

// The rich box's text holder and size holder.
class TestRichBoxHost final : public IGPRichBoxHost
{
public:
    // Answers a length for direction 0 alone; a vertical box gets -1, the value that stands for no
    // known length.
    int32_t GetAvailableLength(uint8_t direction) override { return direction == 0 ? m_available : -1; }
    CGPPoint GetHeldSize() override { return m_held; }
    void SetHeldSize(const CGPPoint& size) override
    {
        m_held = size;
        ++m_stores;
    }

    int32_t m_available = -1;
    CGPPoint m_held{-1, -1};
    // Counts the stores, so a test can tell a new measurement from a reused one even when the size
    // stays the same.
    int m_stores = 0;
};

// A rich box of seats of the given widths (height 10 each) with its wrap settings.
class CLQRichBoxLayouterDefaultTest : public WidgetTest
{
protected:
    void Build(const std::vector<int32_t>& widths, int32_t height = 10) { BuildIn(row, widths, height); }
    // Appends to the box, so a test that needs fresh seats passes a new FlowRow. The wrap and
    // params are shared by the boxes of a test, and the wrap's host is set back to the fixture's
    // here.
    void BuildIn(FlowRow& into, const std::vector<int32_t>& widths, int32_t height = 10)
    {
        for (int32_t width : widths)
            into.Add(width, height);
        wrap.host = &host;
        params.wrap = &wrap;
        params.spacing = 10;
    }

    // A vertical rich box of five seats 10 wide and 30 high wrapping at 100.
    void BuildColumns()
    {
        // Direction 1 makes height the length: two seats take 30 + 10 + 30 = 70, and a third would
        // start at 80 and end at 110, past 100, so the columns hold two, two and one.
        row.layout->m_direction = 1;
        for (int i = 0; i < 5; ++i)
            row.Add(10, 30);
        wrap.host = &host;
        params.wrap = &wrap;
        params.spacing = 10;
        wrap.mode = 2;
        wrap.limit = 100;
    }

    // Arranges the row wrapping at 100 under the page cursor.
    void ArrangePaged(CLQPagesLayouterDefault& pages, const CGPRect& rect)
    {
        wrap.mode = 2;
        wrap.limit = 100;
        // The layouter finds the page cursor through the context, so this has to be set before
        // arranging. The cursor is kept by pointer and must outlive the call.
        row.context.inheritedAdjuster = &pages;
        layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
    }

    // The line index of each child.
    std::vector<int32_t> LinesOf(const RichBoxLines& lines)
    {
        std::vector<int32_t> result;
        for (const RichBoxLines::Placed& placed : lines.placed)
            result.push_back(placed.line);
        return result;
    }

    RichBoxLines Lines(int32_t* width = nullptr, int32_t* height = nullptr)
    {
        return LinesIn(row, width, height);
    }
    RichBoxLines LinesIn(FlowRow& of, int32_t* width = nullptr, int32_t* height = nullptr)
    {
        RichBoxLines lines;
        // Passes -1 as the length, which leaves the breaking to the wrap's own limit or to what
        // the host answers.
        CLQRichBoxLayouterDefault::MeasureWrapped(of.layout.Get(), nullptr, width, height, &params, -1,
                                                  &lines);
        return lines;
    }

    FlowRow row;
    TestRichBoxHost host;
    RichBoxWrap wrap;
    BoxLayouterParams params;
    CLQRichBoxLayouterDefault layouter;
};

TEST_F(CLQRichBoxLayouterDefaultTest, WrapModesBreakTheLines)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t limit;
        std::vector<int32_t> lines;
    };
    // The limit is a length in mode 2 and a count of children in mode 1, where 0 still puts one
    // child on a line. In mode 2 with limit 0, and no length from the caller or host, nothing
    // breaks the line.
    const Case kCases[] = {
        {"mode 2 at 100", 2, 100, {0, 0, 1, 1, 2}},
        {"mode 1, two per line", 1, 2, {0, 0, 1, 1, 2}},
        {"mode 1, limit 0: one per line", 1, 0, {0, 1, 2, 3, 4}},
        {"mode 0: one line", 0, 100, {0, 0, 0, 0, 0}},
        {"mode 2 without any length", 2, 0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow box;
        BuildIn(box, {30, 30, 30, 30, 30});
        wrap.mode = c.mode;
        wrap.limit = c.limit;
        // Cleared for each case because the wrap is reused; otherwise a valid flag left by the
        // case before would satisfy the check below.
        wrap.flags = 0;
        EXPECT_EQ(LinesOf(LinesIn(box)), c.lines);
        EXPECT_EQ(wrap.lineCount, c.lines.back() + 1);
        EXPECT_NE(wrap.flags & kRichBoxLinesValid, 0);
    }
}

// Before the third child the position is 80, and 80 + 30 passes 100.
TEST_F(CLQRichBoxLayouterDefaultTest, PositionsAndSizeOfTheWrappedLines)
{
    Build({30, 30, 30, 30, 30});
    wrap.mode = 2;
    wrap.limit = 100;
    wrap.lineInterval = 4;
    int32_t width = 0;
    int32_t height = 0;
    const RichBoxLines lines = Lines(&width, &height);
    std::vector<Span> placed;
    for (const RichBoxLines::Placed& p : lines.placed)
        placed.emplace_back(p.position, p.crossOffset);
    // Each line is 10 high with 4 between lines, so lines start at 0, 14 and 28 and the whole is 3
    // * 10 + 2 * 4 = 38 high. The width is that of the longest line, 30 + 10 + 30 = 70.
    EXPECT_EQ(placed, (std::vector<Span>{{0, 0}, {40, 0}, {0, 14}, {40, 14}, {0, 28}}));
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 38);
}

TEST_F(CLQRichBoxLayouterDefaultTest, AVerticalRichBoxSwapsLengthsAndIntervals)
{
    BuildColumns();
    int32_t width = 0;
    int32_t height = 0;
    EXPECT_EQ(LinesOf(Lines(&width, &height)), (std::vector<int32_t>{0, 0, 1, 1, 2}));
    // Three columns 10 wide give the width 30, and the longest column gives the height 70; length
    // and cross size have changed places.
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 70);
}

TEST_F(CLQRichBoxLayouterDefaultTest, AForcedBreakEndsTheLineThoughThereIsRoom)
{
    Build({10, 10, 10, 10});
    // All four seats need 4 * 10 + 3 * 10 = 70 of 1000, so the break before the third seat can
    // come from the flag alone.
    row.Seat(2)->m_lineBreak = true;
    wrap.mode = 2;
    wrap.limit = 1000;
    EXPECT_EQ(LinesOf(Lines()), (std::vector<int32_t>{0, 0, 1, 1}));
    row.Seat(0)->m_lineBreak = true; // a break first in the box makes no empty line
    EXPECT_EQ(LinesOf(Lines()), (std::vector<int32_t>{0, 0, 1, 1}));
}

TEST_F(CLQRichBoxLayouterDefaultTest, ChildrenFlowPastAnObstacle)
{
    Build({30, 50, 60});
    // The obstacle is 30 wide and 25 high, taller than its line of 10, so it reaches down into the
    // line below. The third child would start at 100 and end at 160, so it wraps to that line and
    // has to start at 30.
    row.Leaf(0)->m_size[1] = 25;
    row.Seat(0)->m_obstacle = true;
    wrap.mode = 2;
    wrap.limit = 100;
    int32_t height = 0;
    const RichBoxLines lines = Lines(nullptr, &height);
    EXPECT_EQ(LinesOf(lines), (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(lines.placed[2].position, 30) << "starts after the obstacle's right edge";
    EXPECT_EQ(lines.placed[2].crossOffset, 10) << "the obstacle counts 1 across in its line";
    // The two lines reach only 20, and the obstacle's 25 wins.
    EXPECT_EQ(height, 25) << "at least the obstacle's bottom";
}

// Line building moves the third child past the obstacle; arranging places it there too.
TEST_F(CLQRichBoxLayouterDefaultTest, ArrangingPlacesChildrenPastAnObstacle)
{
    Build({30, 50, 60, 20});
    row.Leaf(0)->m_size[1] = 25;
    row.Seat(0)->m_obstacle = true;
    wrap.mode = 2;
    wrap.limit = 100;
    const CGPRect rect(0, 0, 100, 40);
    layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
    // The fourth child would start at 90 + 10 = 100 and wraps to the line at 20. That is still
    // above the obstacle's bottom at 25, so it too starts at 30 instead of 0.
    const std::vector<Span> along = {{0, 30}, {40, 90}, {30, 90}, {30, 50}};
    const std::vector<Span> across = {{0, 25}, {0, 10}, {10, 20}, {20, 30}};
    for (size_t i = 0; i < along.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.Span(i, 0), along[i]);
        EXPECT_EQ(row.Span(i, 1), across[i]);
    }
}

// Pages go below each other with no gap, sub-pages to the right: a page of height 25 starts
// the next one at 26, a page of width 60 has its sub-page at 61.
TEST_F(CLQRichBoxLayouterDefaultTest, UnderAPageCursorTheLinesBreakIntoPages)
{
    struct Case
    {
        const char* name;
        CGPRect page;
        std::vector<Span> along;
        std::vector<Span> across;
        int32_t pages;
    };
    // In the first case the third line would span 20 to 30, past 25, and moves to 26. In the
    // second the child at 40 would end at 70, past 60, and moves to 61; the page count stays 1
    // because sub-pages are not counted in it.
    const Case kCases[] = {
        {"a line below the page starts a new page",
         CGPRect(0, 0, 100, 25),
         {{0, 30}, {40, 70}, {0, 30}, {40, 70}, {0, 30}},
         {{0, 10}, {0, 10}, {10, 20}, {10, 20}, {26, 36}},
         2},
        {"past the right edge a child goes to the sub-page, each line from the main page",
         CGPRect(0, 0, 60, 100),
         {{0, 30}, {61, 91}, {0, 30}, {61, 91}, {0, 30}},
         {{0, 10}, {0, 10}, {10, 20}, {10, 20}, {20, 30}},
         1},
        {"the page holds everything",
         CGPRect(0, 0, 100, 100),
         {{0, 30}, {40, 70}, {0, 30}, {40, 70}, {0, 30}},
         {{0, 10}, {0, 10}, {10, 20}, {10, 20}, {20, 30}},
         1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow box;
        BuildIn(box, {30, 30, 30, 30, 30});
        wrap.mode = 2;
        wrap.limit = 100;
        CLQPagesLayouterDefault pages;
        // Reset gives the cursor its first page; a new cursor per case keeps the page count from
        // carrying over.
        pages.Reset(c.page);
        box.context.inheritedAdjuster = &pages;
        const CGPRect rect(0, 0, 100, 40);
        layouter.ArrangeVert(box.layout.Get(), &rect, &params, &box.context, nullptr);
        for (size_t i = 0; i < c.along.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(box.Span(i, 0), c.along[i]);
            EXPECT_EQ(box.Span(i, 1), c.across[i]);
        }
        EXPECT_EQ(pages.GetPageCount(), c.pages);
    }
}

// In a vertical rich box the lines are columns: a column past the page's right side starts
// the next page (below, at 101), its line's start moved to the page's left.
TEST_F(CLQRichBoxLayouterDefaultTest, AVerticalRichBoxBreaksItsColumnsIntoPages)
{
    BuildColumns();
    CLQPagesLayouterDefault pages;
    pages.Reset(CGPRect(0, 0, 25, 100));
    row.context.inheritedAdjuster = &pages;
    const CGPRect rect(0, 0, 40, 100);
    layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
    // Columns are 10 wide, so the third would span 20 to 30, past the page's right side at 25. It
    // goes back to 0 across and starts at 101 along, one past the page's bottom at 100.
    const std::vector<Span> across = {{0, 10}, {0, 10}, {10, 20}, {10, 20}, {0, 10}};
    const std::vector<Span> along = {{0, 30}, {40, 70}, {0, 30}, {40, 70}, {101, 131}};
    for (size_t i = 0; i < along.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.Span(i, 0), across[i]);
        EXPECT_EQ(row.Span(i, 1), along[i]);
    }
    EXPECT_EQ(pages.GetPageCount(), 2);
}

// A page is broken only where another line or child already stands on it.
TEST_F(CLQRichBoxLayouterDefaultTest, ALoneChildTooBigForThePageStays)
{
    // The child is 80 by 50 on a page of 60 by 25, too big both ways. Moving it would leave an
    // empty page behind and fit no better on the next, so it keeps its place.
    Build({80}, 50);
    CLQPagesLayouterDefault pages;
    pages.Reset(CGPRect(0, 0, 60, 25));
    ArrangePaged(pages, CGPRect(0, 0, 100, 60));
    EXPECT_EQ(row.Span(0, 0), Span(0, 80));
    EXPECT_EQ(row.Span(0, 1), Span(0, 50));
    EXPECT_EQ(pages.GetPageCount(), 1);
}

TEST_F(CLQRichBoxLayouterDefaultTest, ACursorWithoutPagesMovesNothing)
{
    Build({30, 30, 30, 30, 30});
    // Reset is not called, so the cursor has no page to break. The fifth child stays on the third
    // line at 20 to 30, as it would without a cursor.
    CLQPagesLayouterDefault pages;
    ArrangePaged(pages, CGPRect(0, 0, 100, 40));
    EXPECT_EQ(row.Span(4, 0), Span(0, 30));
    EXPECT_EQ(row.Span(4, 1), Span(20, 30));
    EXPECT_EQ(pages.GetPageCount(), 0);
}

// The child that would pass the line's length is asked, with its own size in the row's
// orientation (a child measures its end from its length).
TEST_F(CLQRichBoxLayouterDefaultTest, ModeThreeAsksTheChildThatDoesNotFit)
{
    for (bool canSplit : {false, true}) {
        SCOPED_TRACE(canSplit);
        FlowRow box;
        BuildIn(box, {60, 60}, 12);
        box.Seat(1)->m_canSplit = canSplit;
        wrap.mode = 3;
        wrap.limit = 100;
        // The second child would span 70 to 130, past 100. If it answers that it can split it goes
        // to the next line; if not, it stays on the first line and runs over. The first child fits
        // and is not asked.
        EXPECT_EQ(LinesOf(LinesIn(box)), (std::vector<int32_t>{0, canSplit ? 1 : 0}));
        EXPECT_EQ(box.Seat(0)->m_splitAsks, 0);
        EXPECT_EQ(box.Seat(1)->m_splitAsks, 1);
        EXPECT_EQ(box.Seat(1)->m_splitSize, std::make_pair(60, 12));
    }
    FlowRow column;
    // The column's seats are 12 wide and 60 high, yet the size asked with is again (60, 12):
    // length first, then the cross size.
    column.layout->m_direction = 1;
    BuildIn(column, {12, 12}, 60);
    wrap.mode = 3;
    wrap.limit = 100;
    (void)LinesIn(column);
    EXPECT_EQ(column.Seat(1)->m_splitSize, std::make_pair(60, 12)) << "a column's length is its height";
}

TEST_F(CLQRichBoxLayouterDefaultTest, LineReservesKeepTheLargestAcross)
{
    Build({10, 10});
    row.Seat(0)->m_reserves[1] = 3;
    row.Seat(0)->m_reserves[3] = 5;
    row.Seat(1)->m_reserves[1] = 7;
    row.Seat(1)->m_reserves[3] = 2;
    wrap.mode = 0;
    int32_t height = 0;
    Lines(nullptr, &height);
    // Per line the largest of each reserve is kept, whichever child it comes from: index 1 gives
    // max(3, 7) = 7 in the high half and index 3 gives max(5, 2) = 5 in the low half. The height
    // is then 10 + 7 + 5 = 22.
    EXPECT_EQ(wrap.lineReserves, (std::vector<uint32_t>{(7u << 16) | 5u}));
    EXPECT_EQ(height, 22);
}

// Decision: with nothing to share among (a single line spread between lines, or no line)
// nothing is spread.
TEST(RichBoxSpreadTest, SharesTheSpare)
{
    struct Case
    {
        const char* name;
        int32_t spare;
        int32_t lines;
        uint8_t flags;
        std::vector<int32_t> shares;
    };
    // Shares are whole numbers that add up to the spare, with the remainder going to the first
    // lines: 10 over 3 is 4, 3, 3. Between lines there are only two gaps, so each gets 5 and the
    // last line gets 0.
    const Case kCases[] = {
        {"before each line", 10, 3, kRichBoxSpread, {4, 3, 3}},
        {"after lines 1 and 2", 10, 3, kRichBoxSpread | kRichBoxSpreadBetween, {5, 5, 0}},
        {"single line between", 10, 1, kRichBoxSpread | kRichBoxSpreadBetween, {0}},
        {"no line", 10, 0, kRichBoxSpread, {}},
        {"not spreading", 10, 3, 0, {0, 0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQRichBoxLayouterDefault::SpreadSpare(c.spare, c.lines, c.flags), c.shares);
    }
}

TEST_F(CLQRichBoxLayouterDefaultTest, ArrangeVertLaysOutEachLine)
{
    Build({30, 30, 30, 30, 30});
    wrap.mode = 2;
    wrap.limit = 100;
    wrap.flags = kRichBoxSpread;
    const CGPRect rect(0, 0, 100, 40);
    // The result is the lines' own height, 3 * 10 = 30, without the spare 10 of the rect.
    EXPECT_EQ(layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr), 30);
    // The spare is shared as 4, 3, 3 before the lines, and the shares add up: the lines start at
    // 4, then 14 + 3 = 17, then 27 + 3 = 30, so the last ends at the rect's bottom, 40.
    const std::vector<Span> across = {{4, 14}, {4, 14}, {17, 27}, {17, 27}, {30, 40}};
    const std::vector<Span> along = {{0, 30}, {40, 70}, {0, 30}, {40, 70}, {0, 30}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row.Span(i, 1), across[i]);
        EXPECT_EQ(row.Span(i, 0), along[i]);
    }
    // One entry per line and a closing 0. Arranging also clears the valid flag, so lines measured
    // earlier no longer count as current.
    EXPECT_EQ(wrap.lineLengths, (std::vector<uint16_t>{10, 10, 10, 0}));
    EXPECT_EQ(wrap.flags & kRichBoxLinesValid, 0);
    EXPECT_EQ(host.m_held, CGPPoint(70, 30));
}

TEST_F(CLQRichBoxLayouterDefaultTest, ArrangeHorzRemeasuresModeThreeAtANewWidth)
{
    Build({60, 60});
    wrap.mode = 3;
    wrap.limit = 0;
    row.Seat(1)->m_canSplit = true;
    // Left and right are both 5, so the width is 0: the pass answers 0 and stores nothing in the
    // host.
    const CGPRect none(5, 0, 5, 40);
    EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &none, &params, &row.context, nullptr), 0);
    EXPECT_EQ(host.m_stores, 0);
    const CGPRect rect(0, 0, 100, 40);
    row.context.availableWidth = 77;
    EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 100);
    EXPECT_EQ(host.m_stores, 1);
    // With no limit the width 100 breaks the lines. The second child would end at 130 and can
    // split, so there are two lines of 10 and the held height is 20.
    EXPECT_EQ(host.m_held, CGPPoint(100, 20));
    // The 77 set before the pass is gone: arranging puts the context's available width back to -1.
    EXPECT_EQ(row.context.availableWidth, -1);
    EXPECT_EQ(layouter.ArrangeHorz(row.layout.Get(), &rect, &params, &row.context, nullptr), 100);
    EXPECT_EQ(host.m_stores, 1) << "the same width is not measured again";
}

// The horizontal pass builds the lines again for a new width where they break at the width
// (modes 2 and 3 without a limit, and mode 3 always, whose children may split otherwise),
// and holds the width with the wrapped height; a vertical box learns its length later.
TEST_F(CLQRichBoxLayouterDefaultTest, ArrangeHorzHoldsTheWrappedSizeWhereTheWidthBreaksTheLines)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t limit;
        uint8_t direction;
        int stores;
        CGPPoint held;
    };
    // The three children need 3 * 40 + 2 * 10 = 140. At the width 100 they take two lines, so 20
    // is held; at the limit 200 they fit on one, so mode 3 holds 10. A held size of (-1, -1) means
    // the host was not written to.
    const Case kCases[] = {
        {"size without a limit", 2, 0, 0, 1, CGPPoint(100, 20)},
        {"autofit_size without a limit", 3, 0, 0, 1, CGPPoint(100, 20)},
        {"autofit_size at 200", 3, 200, 0, 1, CGPPoint(100, 10)},
        {"size at 200", 2, 200, 0, 0, CGPPoint(-1, -1)},
        {"two a line", 1, 2, 0, 0, CGPPoint(-1, -1)},
        {"one line", 0, 0, 0, 0, CGPPoint(-1, -1)},
        {"a vertical box", 2, 0, 1, 0, CGPPoint(-1, -1)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlowRow box;
        box.layout->m_direction = c.direction;
        TestRichBoxHost holder;
        BuildIn(box, {40, 40, 40});
        for (size_t i = 0; i < 3; ++i)
            box.Seat(i)->m_canSplit = true;
        // Must come after BuildIn, which points the wrap at the fixture's host; otherwise the
        // stores would be counted there and not in this case's holder.
        wrap.host = &holder;
        wrap.mode = c.mode;
        wrap.limit = c.limit;
        const CGPRect rect(0, 0, 100, 40);
        EXPECT_EQ(layouter.ArrangeHorz(box.layout.Get(), &rect, &params, &box.context, nullptr), 100);
        EXPECT_EQ(holder.m_stores, c.stores);
        EXPECT_EQ(holder.m_held, c.held);
        EXPECT_EQ(layouter.ArrangeHorz(box.layout.Get(), &rect, &params, &box.context, nullptr), 100);
        EXPECT_EQ(holder.m_stores, c.stores) << "the same width builds nothing again";
    }
}

TEST_F(CLQRichBoxLayouterDefaultTest, MeasureUsesTheAvailableLength)
{
    Build({30, 30, 30});
    wrap.mode = 2;
    // The second child ends at 30 + 10 + 30 = 70, exactly the available length, and still fits;
    // the third starts the second line.
    host.m_available = 70;
    int32_t width = 0;
    int32_t height = 0;
    layouter.Measure(row.layout.Get(), nullptr, &width, &height, &params);
    EXPECT_EQ(width, 70);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(wrap.lineCount, 2);
}

TEST_F(CLQRichBoxLayouterDefaultTest, BadInputStaysInRange)
{
    // Zero widths, a negative spacing and sizes beyond 16 bits together: the line lengths are held
    // as uint16_t, so 70000 must be capped at 65535 and not wrap round to 4464.
    Build({0, 0, 30, 70000}, 70000);
    params.spacing = -20;
    wrap.mode = 2;
    wrap.limit = 50;
    int32_t width = -1;
    int32_t height = -1;
    Lines(&width, &height);
    EXPECT_GE(wrap.lineCount, 1);
    const CGPRect rect(0, 0, 100, 40);
    layouter.ArrangeVert(row.layout.Get(), &rect, &params, &row.context, nullptr);
    // Stops before the last entry, which is the closing 0 and not a line. Writing it as i + 1 <
    // size also avoids the unsigned underflow of size - 1 on an empty vector.
    for (size_t i = 0; i + 1 < wrap.lineLengths.size(); ++i)
        EXPECT_EQ(wrap.lineLengths[i], 65535) << i;

    FlowRow empty;
    BoxLayouterParams emptyParams;
    RichBoxWrap emptyWrap;
    emptyParams.wrap = &emptyWrap;
    CLQRichBoxLayouterDefault::MeasureWrapped(empty.layout.Get(), nullptr, &width, &height, &emptyParams,
                                              100);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(emptyWrap.lineCount, 0);
    EXPECT_EQ(layouter.ArrangeVert(empty.layout.Get(), &rect, &emptyParams, &empty.context, nullptr), 0);
    // A box without children has no lines, so just the closing 0 is left.
    EXPECT_EQ(emptyWrap.lineLengths, (std::vector<uint16_t>{0}));
    // Without params there is no wrap to work with, and the answer is 40, the rect's height, where
    // the empty wrapped box above gave 0.
    EXPECT_EQ(layouter.ArrangeVert(empty.layout.Get(), &rect, nullptr, &empty.context, nullptr), 40);
}

} // namespace
