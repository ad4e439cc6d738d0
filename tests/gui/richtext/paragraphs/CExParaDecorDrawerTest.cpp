/*
 * Drives a paragraph decoration drawer by hand and compares what reaches the surface with the
 * expected calls. A fixture puts the drawer in the state before the first row; a test then begins
 * a paragraph with its border, shading and cover, reports the y at which each row ends, and breaks
 * a row, begins another paragraph or closes the text. Those last steps are what release waiting
 * lines and fills, so the order of the calls matters. One test compares pixels instead, and the
 * final one checks the side widths of the border table alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

namespace {

using DecorCalls = std::vector<std::string>;

// A border table that releases itself with the test.
struct DecorBorder
{
    // The table starts with the one reference that the destructor gives back, so a DecorBorder
    // must not be copied: both copies would release the same table. As the drawn lines show, the
    // sides are 0 left, 1 top, 2 right, 3 bottom, 4 between paragraphs and 5 between rows.
    CGPBorderPens* pens = new CGPBorderPens(1);
    ~DecorBorder() { pens->Release(); }
    // A side with a line of the width, insets and a colour that tells the sides apart.
    DecorBorder& Side(int side, int width, int inner = 0, int outer = 0)
    {
        // The three sizes are stored as bytes, so they must stay within 0 to 255. The inner inset
        // lies between the text and the line, the outer one on the far side of the line. Returning
        // a reference lets calls chain on the same object.
        CGPBorderPens::Entry* entry = pens->Ensure(side);
        entry->width = static_cast<uint8_t>(width);
        entry->firstInset = static_cast<uint8_t>(inner);
        entry->secondInset = static_cast<uint8_t>(outer);
        // Side 4 becomes 0xff000004: opaque, with the side number in the lowest byte.
        entry->color = 0xff000000U | static_cast<uint32_t>(side);
        return *this;
    }
};

// The spy's line for a border line of the side (its colour) and width.
std::string DecorLine(int x1, int y1, int x2, int y2, int side, int width = 1)
{
    // Lets a scratch spy write the expected string, so it follows the spy's own format. The colour
    // must be built as in DecorBorder::Side, or a line would not match its side.
    SpySurface reference;
    CGPPen pen;
    pen.Set(0, static_cast<uint16_t>(width), 0xff000000U | static_cast<uint32_t>(side), 2);
    reference.DrawLine(x1, y1, x2, y2, &pen);
    return reference.calls.front();
}

DecorCalls DecorLinesOf(const SpySurface& surface)
{
    // Keeps the order of the calls while leaving out fills, text and recording marks. With
    // position 0, rfind can match only at the start of the string, so it serves as a prefix test.
    DecorCalls lines;
    for (const std::string& call : surface.calls)
        if (call.rfind("DrawLine", 0) == 0)
            lines.push_back(call);
    return lines;
}

// A drawer over the range 0-100 whose first row starts at y 0, as the engine starts it.
struct DecorFixture
{
    SpySurface surface;
    CEtDrawInfo record{CGPRect(0, 0, 100, 200), nullptr, nullptr, nullptr, 1, 3};
    CExParaDecorDrawer drawer;

    explicit DecorFixture(bool markerRows = false)
    {
        drawer.Init(markerRows);
        // Gives the y from which the top and side lines start, so it has to come before the first
        // paragraph. It passes no row bits, unlike the rows a test reports later.
        drawer.ReportRow(0, true, 0);
        drawer.SetRange(0, 100);
    }
    void Begin(CGPBorderPens* border, CGPBrush* shading = nullptr, CGPBrush* cover = nullptr)
    {
        // The end flag is off here. Passing the border already in force carries its run on, while
        // another border closes the earlier run first.
        drawer.BeginParagraph(&surface, &record, shading, border, cover, false);
    }
    void Row(int32_t y, uint32_t bits = CExParaDecorDrawer::kRowDrawn) { drawer.ReportRow(y, true, bits); }
    // With the end flag on and no decorations, the drawer draws what is still waiting and lets go
    // of its border and shading.
    void Close() { drawer.BeginParagraph(&surface, &record, nullptr, nullptr, nullptr, true); }
};

} // namespace

TEST(CExParaDecorDrawerTest, BorderedRunsAndTheirClosingLines)
{
    // Two paragraphs share one border (one row each, 13 px), then the text ends.
    struct Case
    {
        const char* name;
        bool bottom;
        bool betweenParagraphs;
        bool betweenRows;
        DecorCalls expected;
    };
    // Each list follows the drawing order: a paragraph's closing line, then the waiting top, then
    // the left and right lines down to that y. The top appears once, because the second paragraph
    // continues the run. At y 13 a separator closes the paragraph even where a bottom exists; at y
    // 26 the bottom is used if there is one, otherwise the separator at hand. With none of them,
    // just the side lines are drawn.
    const Case cases[] = {
        {"every side",
         true,
         true,
         false,
         {DecorLine(0, 13, 100, 13, 4), DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0),
          DecorLine(99, 0, 99, 13, 2), DecorLine(0, 26, 100, 26, 3), DecorLine(0, 13, 0, 26, 0),
          DecorLine(99, 13, 99, 26, 2)}},
        {"no bottom: closed by the paragraph separator",
         false,
         true,
         false,
         {DecorLine(0, 13, 100, 13, 4), DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0),
          DecorLine(99, 0, 99, 13, 2), DecorLine(0, 26, 100, 26, 4), DecorLine(0, 13, 0, 26, 0),
          DecorLine(99, 13, 99, 26, 2)}},
        {"only the row separator closes",
         false,
         false,
         true,
         {DecorLine(0, 13, 100, 13, 5), DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0),
          DecorLine(99, 0, 99, 13, 2), DecorLine(0, 26, 100, 26, 5), DecorLine(0, 13, 0, 26, 0),
          DecorLine(99, 13, 99, 26, 2)}},
        {"no closing side: the side lines end at the last row",
         false,
         false,
         false,
         {DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0), DecorLine(99, 0, 99, 13, 2),
          DecorLine(0, 13, 0, 26, 0), DecorLine(99, 13, 99, 26, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecorBorder border;
        border.Side(0, 1).Side(1, 1).Side(2, 1);
        if (c.bottom)
            border.Side(3, 1);
        if (c.betweenParagraphs)
            border.Side(4, 1);
        if (c.betweenRows)
            border.Side(5, 1);
        DecorFixture f;
        f.Begin(border.pens);
        f.Row(13);
        f.Begin(border.pens); // a line feed copied the reference
        f.Row(26);
        f.Close();
        EXPECT_EQ(DecorLinesOf(f.surface), c.expected);
        // The drawer must hold no border after the end of the text, since the table is released at
        // the end of each round.
        EXPECT_EQ(f.drawer.GetBorder(), nullptr);
    }
}

TEST(CExParaDecorDrawerTest, AnotherBorderClosesTheRunWithTheBottomAndOpensItsOwnTop)
{
    DecorBorder first;
    // The inner inset of 2 puts this bottom line at 13 + 2 = 15, and the side lines run on to 15
    // to meet it. The outer inset of 4 puts the second border's top at 13 + 4 = 17.
    first.Side(0, 1).Side(1, 1).Side(2, 1).Side(3, 1, 2);
    DecorBorder second;
    second.Side(1, 1, 0, 4);
    DecorFixture f;
    f.Begin(first.pens);
    f.Row(13);
    f.Begin(second.pens);
    EXPECT_TRUE(f.drawer.IsTopPending());
    f.Row(26);
    f.Close();
    // The bottom sits below the inner spacing; the new top waits for its first row, 4 below
    // the row's top (its outer spacing).
    EXPECT_EQ(DecorLinesOf(f.surface),
              (DecorCalls{DecorLine(0, 15, 100, 15, 3), DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 15, 0),
                          DecorLine(99, 0, 99, 15, 2), DecorLine(0, 17, 100, 17, 1)}));
    EXPECT_FALSE(f.drawer.IsTopPending());
}

TEST(CExParaDecorDrawerTest, RowsNotDrawnAndMarkerRows)
{
    DecorBorder border;
    border.Side(0, 1).Side(1, 1).Side(2, 1).Side(5, 1);
    {
        SCOPED_TRACE("a row not drawn moves nothing and the lines wait");
        DecorFixture f;
        f.Begin(border.pens);
        // The report carries y 13, but the drawer stays at 0 because the row was not drawn. The
        // row break then has nothing to frame, and the top stays due until the drawn row below.
        f.drawer.ReportRow(13, false, 0);
        EXPECT_EQ(f.drawer.GetCurrentY(), 0);
        f.drawer.BreakRow(&f.surface, &f.record);
        EXPECT_TRUE(DecorLinesOf(f.surface).empty());
        EXPECT_TRUE(f.drawer.IsTopPending());
        f.Row(13);
        f.drawer.BreakRow(&f.surface, &f.record);
        // In a row break the separator comes after the top and side lines, whereas the end of a
        // paragraph draws its closing line first.
        EXPECT_EQ(DecorLinesOf(f.surface),
                  (DecorCalls{DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0),
                              DecorLine(99, 0, 99, 13, 2), DecorLine(0, 13, 100, 13, 5)}));
    }
    for (const bool markerRows : {false, true}) {
        SCOPED_TRACE(markerRows ? "marker rows on" : "marker rows off");
        DecorFixture f(markerRows);
        f.Begin(border.pens);
        // The marker bit replaces the default kRowDrawn, so the row is reported with that bit
        // alone. Its top and sides are drawn in both modes, but the separator under it only with
        // marker rows on.
        f.Row(13, CExParaDecorDrawer::kRowIsMarker);
        f.drawer.BreakRow(&f.surface, &f.record);
        DecorCalls expected{DecorLine(0, 0, 100, 0, 1), DecorLine(0, 0, 0, 13, 0),
                            DecorLine(99, 0, 99, 13, 2)};
        if (markerRows)
            expected.push_back(DecorLine(0, 13, 100, 13, 5));
        EXPECT_EQ(DecorLinesOf(f.surface), expected);
    }
}

TEST(CExParaDecorDrawerTest, WideRightLinesStayInsideTheRange)
{
    // The offset is half the width rounded up, (width + 1) / 2. A line of width 3 goes 2 in, and
    // with the outer inset of 6 it lands at x = 100 - 6 - 2 = 92.
    const int widths[] = {1, 2, 3, 4, 5};
    const int offsets[] = {1, 1, 2, 2, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(widths[i]);
        DecorBorder border;
        border.Side(2, widths[i], 0, 6);
        DecorFixture f;
        f.Begin(border.pens);
        f.Row(13);
        // Only side 2 exists, so the row break gives this one line and neither a top nor a
        // separator.
        f.drawer.BreakRow(&f.surface, &f.record);
        const int x = 100 - 6 - offsets[i];
        EXPECT_EQ(DecorLinesOf(f.surface), (DecorCalls{DecorLine(x, 0, x, 13, 2, widths[i])}));
    }
}

TEST(CExParaDecorDrawerTest, ShadingEndsBelowTheClosingSideAndIsDrawnUnderItsText)
{
    DecorBorder border;
    border.Side(3, 2, 3, 4); // full width 9
    CGPBrush first(0xff0000ffU);
    CGPBrush second(0xff00ff00U);
    DecorFixture f;
    // Makes the spy offer a surface that can record. The height of the shading is known only after
    // the rows, yet it must lie under their text, so the text is recorded, the fill drawn and the
    // text replayed over it.
    f.surface.offersHandier = true;
    f.Begin(border.pens, &first);
    f.surface.OutputText(0, 10, "a", nullptr);
    f.Row(13);
    DecorBorder other;
    // A left side of width 0 makes a border that differs from the first one but adds no line and
    // no closing height.
    other.Side(0, 0);
    f.Begin(other.pens, &second);
    // Between paragraphs the shading ends at y + the closing side's inner spacing; the next
    // one starts there.
    EXPECT_EQ(f.drawer.GetShadingTop(), 16);
    SpySurface reference;
    // The fill covers its last column and row too, so the right edge is 100 + 1 and the bottom 13
    // + 3 + 1 = 17. The line itself and the outer inset are not covered between paragraphs.
    reference.FillRect(0, 0, 101, 17, &first);
    // Refers to the live log, and the lambda captures it by reference, so the searches after Close
    // also see the calls made later.
    const DecorCalls& calls = f.surface.calls;
    const auto at = [&calls](const std::string& call) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return static_cast<int>(i);
        return -1;
    };
    const int begin = at("Handier.BeginRecording");
    int text = -1;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].rfind("OutputText", 0) == 0)
            text = static_cast<int>(i);
    const int end = at("Handier.EndRecording");
    const int fill = at(reference.calls.front());
    const int replay = at("Handier.ReplayRecording");
    // Once begin is known to be found, the chain of comparisons also fails when a later entry is
    // missing, because its index would be -1.
    ASSERT_GE(begin, 0);
    EXPECT_LT(begin, end);
    EXPECT_LT(end, fill);
    EXPECT_LT(fill, replay);
    EXPECT_LT(begin, text); // the text went into the recording, replayed over the fill
    EXPECT_LT(text, end);

    // At the end of the text the shading takes the closing side's full width: the second
    // paragraph's border has no closing side, so it ends at the row.
    f.Row(30);
    f.Close();
    SpySurface last;
    // Starts at 16, where the first paragraph's shading stopped, and ends at 30 + 0 + 1 = 31.
    last.FillRect(0, 16, 101, 31, &second);
    EXPECT_GE(at(last.calls.front()), 0);
    EXPECT_EQ(f.drawer.GetShading(), nullptr);
    int begins = 0;
    int replays = 0;
    for (const std::string& call : calls) {
        begins += call == "Handier.BeginRecording" ? 1 : 0;
        replays += call == "Handier.ReplayRecording" ? 1 : 0;
    }
    // Each recording begun has to be replayed, or the text in it would not reach the surface.
    EXPECT_EQ(begins, replays);
}

TEST(CExParaDecorDrawerTest, ShadingAtTheEndOfTheTextTakesTheFullWidthOfTheClosingSide)
{
    DecorBorder border;
    // With no bottom side, the side between paragraphs closes the text, and the fill ends at 20 +
    // 9 + 1 = 30. Between two paragraphs only its inner 3 would count.
    border.Side(4, 2, 3, 4); // full width 9
    CGPBrush shading(0xff0000ffU);
    DecorFixture f;
    f.Begin(border.pens, &shading);
    f.Row(20);
    f.Close();
    SpySurface reference;
    reference.FillRect(0, 0, 101, 30, &shading);
    DecorCalls fills;
    for (const std::string& call : f.surface.calls)
        if (call.rfind("FillRect", 0) == 0)
            fills.push_back(call);
    EXPECT_EQ(fills, reference.calls);
}

TEST(CExParaDecorDrawerTest, CoverIsFilledOverTheLinesWithColourAlphaForbidden)
{
    DecorBorder border;
    border.Side(3, 1);
    CGPBrush cover(0x80ff0000U);
    DecorFixture f;
    f.Begin(border.pens, nullptr, &cover);
    f.Row(13);
    f.Close();
    const DecorCalls& calls = f.surface.calls;
    // There is no shading, so no recording or earlier fill appears. The fill follows the bottom
    // line and so lies over it. Its lower edge 15 is y 13, plus the closing side's full width of
    // 1, plus 1 for the last pixel row. The size is asserted because the checks below index the
    // list.
    ASSERT_EQ(calls.size(), 4U);
    EXPECT_EQ(calls[0], DecorLine(0, 13, 100, 13, 3));
    EXPECT_EQ(calls[1], "BeginForbidColorAlpha 0");
    EXPECT_EQ(calls[2].rfind("FillRect 0,0,101,15,", 0), 0U) << calls[2];
    EXPECT_EQ(calls[3], "EndForbidColorAlpha");
}

// A shading or a cover from row top 3 to the row's y 11 over the range 4-18, on a 24 x 16
// pixel buffer: its insets move each edge in, or out when negative, and the right and
// bottom edges are filled too.
TEST(CExParaDecorDrawerTest, FillInsetsMoveTheFilledEdges)
{
    struct Case
    {
        const char* name;
        bool cover;
        int8_t insets[4]; // left, top, right, bottom
        CGPRect filled;   // right and bottom one past the last pixel
    };
    // Without insets the area runs from 4, 3 to 18 + 1, 11 + 1. Insets of 3, 2, 5, 4 give 4 + 3 =
    // 7, 3 + 2 = 5, 19 - 5 = 14 and 12 - 4 = 8. A right inset of -3 gives 19 + 3 = 22, still
    // inside the 24 pixel buffer, so a fill that went too far would show.
    const Case cases[] = {
        {"no insets", false, {0, 0, 0, 0}, CGPRect(4, 3, 19, 12)},
        {"shading moved in", false, {3, 2, 5, 4}, CGPRect(7, 5, 14, 8)},
        {"cover moved in", true, {3, 2, 5, 4}, CGPRect(7, 5, 14, 8)},
        {"moved out", false, {-2, -1, -3, -2}, CGPRect(2, 2, 22, 14)},
        {"only the left", false, {6, 0, 0, 0}, CGPRect(10, 3, 19, 12)},
    };
    const std::vector<std::pair<uint32_t, char>> key = {{0xFF000000U, '#'}, {0xFFFFFFFFU, '.'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPBrush fill(0xff0000ffU);
        fill.SetInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        MemorySurface surface(24, 16, 0xFFFFFFFFU);
        CEtDrawInfo record(CGPRect(4, 3, 18, 100), nullptr, nullptr, nullptr, 1, 3);
        CExParaDecorDrawer drawer;
        drawer.Init(false);
        // Same order of calls as in the fixture, with the first row's top at 3. No border is
        // passed, so no closing side adds to the height.
        drawer.ReportRow(3, true, 0);
        drawer.SetRange(4, 18);
        drawer.BeginParagraph(&surface, &record, c.cover ? nullptr : &fill, nullptr,
                              c.cover ? &fill : nullptr, false);
        drawer.ReportRow(11, true, CExParaDecorDrawer::kRowDrawn);
        drawer.BeginParagraph(&surface, &record, nullptr, nullptr, nullptr, true);
        MemorySurface expected(24, 16, 0xFFFFFFFFU);
        expected.FillRect(c.filled.left, c.filled.top, c.filled.right, c.filled.bottom, &fill);
        EXPECT_EQ(surface.Picture(CGPRect(0, 0, 24, 16), key), expected.Picture(CGPRect(0, 0, 24, 16), key));
    }
}

TEST(CExParaDecorDrawerTest, ForgetEndsAnOpenRecordingAndDrawsNothing)
{
    CGPBrush shading(0xff0000ffU);
    DecorBorder border;
    border.Side(3, 1);
    DecorFixture f;
    f.surface.offersHandier = true;
    f.Begin(border.pens, &shading, &shading);
    f.Row(13);
    // Forget ends and replays the recording that the shading opened, so the surface is not left
    // recording. The bottom line, the fill and the cover, which closing the text would have drawn,
    // are dropped.
    f.drawer.Forget();
    EXPECT_EQ(f.surface.calls,
              (DecorCalls{"Handier.BeginRecording", "Handier.EndRecording", "Handier.ReplayRecording"}));
    EXPECT_EQ(f.drawer.GetBorder(), nullptr);
    EXPECT_EQ(f.drawer.GetCover(), nullptr);
}

TEST(CExParaDecorDrawerTest, FillRectangleAndClosingWithoutAnyDrawnRow)
{
    DecorFixture f;
    f.Row(40);
    // The top is taken as passed, and the bottom is the drawer's y plus the extra height plus 1:
    // 40 + 3 + 1 = 44.
    EXPECT_EQ(f.drawer.FillRectOf(3, 10, nullptr), CGPRect(0, 10, 101, 44));
    // A draw whose paragraphs never showed a row: nothing drawn, nothing left open.
    DecorBorder border;
    // Each side has a full width of 765, the most that byte fields allow, and still no call may
    // reach the surface while the rows are reported as not drawn.
    border.Side(0, 255, 255, 255).Side(1, 255, 255, 255).Side(2, 255, 255, 255).Side(3, 255, 255, 255);
    DecorFixture empty;
    empty.drawer.ReportRow(0, false, 0);
    empty.Begin(border.pens);
    empty.drawer.ReportRow(13, false, 0);
    empty.drawer.BreakRow(&empty.surface, &empty.record);
    empty.Close();
    empty.drawer.Forget();
    EXPECT_TRUE(empty.surface.calls.empty());
}

TEST(CGPBorderPensSidesTest, WidthsAndCounting)
{
    CGPBorderPens* pens = new CGPBorderPens(1);
    // A new table already has its left side, but at width 0 that side gives no pen.
    EXPECT_TRUE(pens->Has(0));
    CGPPen pen;
    EXPECT_FALSE(pens->GetPen(0, &pen));
    EXPECT_EQ(pens->GetSideWidth(0), 0);
    CGPBorderPens::Entry* entry = pens->Ensure(2);
    entry->width = 1;
    entry->firstInset = 2;
    entry->secondInset = 3;
    EXPECT_EQ(pens->GetSideWidth(2), 6);
    EXPECT_TRUE(pens->IsSideCounted(2));
    // An uncounted side keeps its entry and sizes. Its width reads as 0 for layout and returns to
    // 1 + 2 + 3 = 6 once it is counted again.
    pens->SetSideCounted(2, false);
    EXPECT_EQ(pens->GetSideWidth(2), 0);
    EXPECT_FALSE(pens->IsSideCounted(2));
    EXPECT_TRUE(pens->GetPen(2, &pen)); // a side not counted still draws
    pens->SetSideCounted(2, true);
    EXPECT_EQ(pens->GetSideWidth(2), 6);

    EXPECT_FALSE(pens->IsSideCounted(4));
    EXPECT_FALSE(pens->Has(4));
    // Counting an absent side creates an entry without sizes, so Has turns true while the width
    // stays 0.
    pens->SetSideCounted(4, true);
    EXPECT_TRUE(pens->Has(4));
    EXPECT_EQ(pens->GetSideWidth(4), 0);
    EXPECT_EQ(pens->GetSideWidth(2), 6); // inserting side 4 kept side 2's entry

    // Sides run from 0 to 5, so setting 6 or -1 must leave the mask as it was.
    const uint8_t mask = pens->GetMask();
    pens->SetSideCounted(6, false);
    pens->SetSideCounted(-1, false);
    EXPECT_EQ(pens->GetMask(), mask);
    EXPECT_FALSE(pens->IsSideCounted(6));
    EXPECT_EQ(pens->GetSideWidth(-1), 0);

    CGPBorderPens::Entry* wide = pens->Ensure(5);
    wide->width = wide->firstInset = wide->secondInset = 255;
    // 3 * 255 = 765 does not fit in a byte, so the sum has to be formed in a wider type.
    EXPECT_EQ(pens->GetSideWidth(5), 765);
    pens->Release();
}
