/*
 * Checks a rich text's layout, drawing and hit testing at their limits: wrapped links, shifted
 * rows, hidden rows, sizes of zero or less, huge texts and empty pages. A test sets its options on
 * a LayoutFixture and appends text, then calls Layout, and only then reads the rows, draws or
 * dispatches a press, since these work on the rows the layout made. The doubles record what
 * reaches them, so a test can compare a press with the place where something was drawn. The
 * expected numbers rest on letters 7 pixels wide and rows 13 high.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPoint.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/IExSeatObjectSink.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/engines/LayoutSupport.h"
#include "gui/richtext/pages/CExTextPage.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/states/OpenParents.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace layout_edges_test {

using Texts = std::vector<std::string>;

// Opens a hyperlink while measured and drawn, and answers the actions it is handed.
class OpenLinkDouble final : public CExTextElement
{
public:
    // The link opens itself in the measuring pass as well as in the drawing one, so both passes
    // find it among the open parents when they reach the words after it.
    void Measure(IGPSurface*, CEtCalcInfo* pass) override { Open(pass); }
    void Resume(CExFlowInfo* pass) override { Open(pass); }
    // Answering true marks the action as handled, which the tests see as the result of
    // DispatchAction; the recorded event shows that it was this link that took it.
    bool OnAction(uint32_t event, const CGPPoint*, uintptr_t, CExFlowInfo*) override
    {
        actions.push_back(event);
        return true;
    }

    std::vector<uint32_t> actions;

private:
    void Open(CExFlowInfo* pass)
    {
        // A pass may come without a record of open parents, and then there is nothing to enter.
        if (pass != nullptr && pass->GetOpenParents() != nullptr)
            pass->GetOpenParents()->Enter(OpenParents::kHyperlink, this, true);
    }
};

// Counts by prefix, so a call matches whatever text follows its name. A call shorter than the
// prefix compares unequal and is not counted.
size_t CountCalls(const SpySurface::Calls& calls, const std::string& prefix)
{
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&prefix](const std::string& call) {
        return call.compare(0, prefix.size(), prefix) == 0;
    }));
}

TEST(LayoutEdgesTest, HyperlinkContinuesIntoTheNextRow)
{
    LayoutFixture fixture;
    fixture.Header()->SetScanMode(7);
    auto* link = new OpenLinkDouble();
    fixture.Texter().AddTail(link);
    fixture.Append("aaaa bbbb");
    // Nine characters of 7 pixels need 63, so the text breaks after "aaaa " (35) and "bbbb" goes
    // to the second row.
    fixture.Layout(40);
    const Texts rows = fixture.RowTexts();
    ASSERT_EQ(rows.size(), 2U) << ::testing::PrintToString(rows);
    // The second row starts with the wrap's own line feed, shown as "/", and then the laster "L"
    // that continues the link there.
    EXPECT_EQ(rows[1].substr(0, 2), "/L") << rows[1];
    CExTextRowNormal* second = fixture.RowList()[1];
    CEtDrawInfo record(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
    // Row two spans y 13 to 26, so y 14 is just inside it, and x 3 is within its first letter.
    const CGPPoint point(3, 14);
    CExTextElement* found = fixture.Engine()->ElementAt(&fixture.Texter(), &point, &record);
    ASSERT_NE(found, nullptr);
    // The row's first element is one the layout put in, so a hit on the visible letter must give
    // another element.
    EXPECT_NE(found, second->GetFirstElement());
    OpenParents* parents = record.GetOpenParents();
    ASSERT_NE(parents, nullptr);
    // ElementAt leaves in the record the parents open at the found element. The link itself stands
    // before the first row's text, so finding it here shows that it was carried over to the second
    // row.
    EXPECT_EQ(parents->Get(OpenParents::kHyperlink), link);
    EXPECT_TRUE(parents->ForwardAction(7, &point, 0, &record, found));
    EXPECT_EQ(link->actions, (std::vector<uint32_t>{7}));
    // Laid out again: one laster, not two.
    fixture.Layout(40);
    EXPECT_EQ(fixture.RowTexts(), rows);
}

// A link's "aaaa" on a row narrower than the text's 84 pixels: after "bbbbbbbbbbbb " on the
// second row of its paragraph (aligned by the paragraph), or on the first row before a line
// feed and "bbbbbbbbbbbb" (a paragraph without an alignment of its own, aligned by the
// drawing). A press where a letter of the link is drawn reaches the link, and one in the
// row's free space before it reaches nothing.
TEST(LayoutEdgesTest, APressReachesALinkWhereItsAlignedRowIsDrawn)
{
    struct Case
    {
        const char* name;
        bool linkFirst;
        int32_t align;
        // Used where align is 0: the paragraph then has no alignment of its own and the one given
        // to Draw decides.
        uint8_t drawnAlign;
    };
    const Case cases[] = {
        {"left", false, 1, 0},         {"centred", false, 2, 0},    {"right", false, 3, 0},
        {"drawn centred", true, 0, 2}, {"drawn right", true, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(7);
        fixture.Header()->SetAlign(1, c.align);
        if (!c.linkFirst)
            fixture.Append("bbbbbbbbbbbb ");
        auto* link = new OpenLinkDouble();
        fixture.Texter().AddTail(link);
        fixture.Append(c.linkFirst ? "aaaa\nbbbbbbbbbbbb" : "aaaa");
        // The first row of the cases without linkFirst holds 13 characters, 91 pixels; the 28 of
        // "aaaa" would make 119, more than 100, so the link's word wraps. With linkFirst the line
        // feed makes the two rows.
        fixture.Layout(100);
        ASSERT_EQ(fixture.RowTexts().size(), 2U) << ::testing::PrintToString(fixture.RowTexts());
        // Drawn in a rectangle as wide as the text, so the text's points are the drawing's.
        int32_t width = 0;
        fixture.Engine()->GetExtent(&width, nullptr);
        const Texts drawn = fixture.Draw(CGPRect(0, 0, width, 100), c.drawnAlign);
        // A drawn entry reads "x,y text", so what follows the first space is the letter. The text
        // has no other "a", so the first match is the start of the link's word.
        const auto first = std::find_if(drawn.begin(), drawn.end(), [](const std::string& text) {
            return text.substr(text.find(' ') + 1) == "a";
        });
        ASSERT_NE(first, drawn.end()) << ::testing::PrintToString(drawn);
        // stoi stops at the comma, which leaves the x of the entry.
        const int32_t x = std::stoi(*first);
        if (c.align != 1) {
            EXPECT_GT(x, 7) << "the row stands shifted";
        }
        // The middle of the row that holds the link: 6 in the first row, 13 + 6 = 19 in the
        // second.
        const int32_t y = c.linkFirst ? 6 : 19;
        // Three pixels into a letter 7 wide, so the press is clearly on it.
        const CGPPoint onLink(x + 3, y);
        EXPECT_TRUE(fixture.Texter().DispatchAction(nullptr, 2, nullptr, &onLink, nullptr, 0));
        EXPECT_EQ(link->actions.size(), 1U);
        const CGPPoint beforeLink(x - 4, y);
        EXPECT_FALSE(fixture.Texter().DispatchAction(nullptr, 2, nullptr, &beforeLink, nullptr, 0));
        // Still one action: the press beside the word was not passed on to the link.
        EXPECT_EQ(link->actions.size(), 1U);
    }
}

// Measures a section's marker 16 x 13 and notes where each marker is drawn.
class MarkerPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    MarkerPainter() : CLQPainterImpl("markers", "markers") {}
    void Measure(IGPSurface*, int* width, int* height, PainterContext* context) override
    {
        // Anything but a section's marker measures zero, so the marker is the one thing this
        // painter adds to a row's width.
        const bool marker = IsMarker(context);
        *width = marker ? kMarkerWidth : 0;
        *height = marker ? 13 : 0;
    }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        if (IsMarker(context))
            markersAt.push_back(rect->left);
    }

    // Public because the test works out the marker's last pixel and the one after it from this
    // width.
    static constexpr int32_t kMarkerWidth = 16;
    std::vector<int32_t> markersAt;

private:
    static bool IsMarker(PainterContext* context)
    {
        // The context, its params and the name can each be null; the name is tested before a
        // std::string is built from it, since building one from null is undefined.
        const char* name =
            context != nullptr && context->params != nullptr ? context->params->GetString("n") : nullptr;
        return name != nullptr && std::string(name) == "openshut";
    }
};

// The widget a press comes from: it answers the painter that measures the markers.
class PaintedWidget final : public IGPWidgetImpl
{
public:
    explicit PaintedWidget(IGPPainter* painter) : IGPWidgetImpl(1), m_painter(painter) {}
    IGPPainter* GetPainter(int, IGPPainterManager*) override { return m_painter; }

private:
    IGPPainter* m_painter; // not owned
};

// A paragraph that opens a section, "ab" on its first row and a longer word wrapped to the
// second: a press on the section's marker, where the marker is drawn, opens or closes the
// section in every alignment of the row and beside a gutter on either side; a press just
// before the marker or just after it does nothing.
TEST(LayoutEdgesTest, APressOnASectionsMarkerTogglesItWhereverTheRowStands)
{
    struct Case
    {
        const char* name;
        int32_t align;
        bool gutter;
        bool gutterLeft;
    };
    const Case cases[] = {
        {"left", 1, false, false},
        {"centred", 2, false, false},
        {"right", 3, false, false},
        {"left, beside a gutter on the left", 1, true, true},
        {"right, beside a gutter on the left", 3, true, true},
        {"centred, a gutter on the right", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the fixture, whose request points to it, so it is destroyed after the
        // fixture.
        MarkerPainter painter;
        LayoutFixture fixture;
        fixture.request.painter = &painter;
        auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(fixture.Header());
        ASSERT_NE(header, nullptr);
        header->SetScanMode(7);
        header->SetAlign(1, c.align);
        // A press flips the bit 8 and leaves the bit 1 alone: 9 becomes 1, and the next press
        // makes it 9 again.
        constexpr int32_t kOpensExpanded = 1 | 8;
        header->SetOpenshut(kOpensExpanded);
        CExParagraphFormat* gutter = fixture.Texter().GetParagraphFormat();
        ASSERT_NE(gutter, nullptr);
        if (c.gutter) {
            gutter->SetGap(4);
            gutter->SetWidth(20);
            gutter->SetFlags(CExParagraphFormat::kLeft, c.gutterLeft);
        }
        fixture.Append("ab cccccccccccc");
        // The marker's 16 pixels, "ab " with 21 and the long word with 84 make 121, one more than
        // 120, so the word wraps. Without the marker the 105 would fit on one row, and the check
        // for two rows would fail in the cases without a gutter.
        fixture.Layout(120);
        ASSERT_EQ(fixture.RowTexts().size(), 2U) << ::testing::PrintToString(fixture.RowTexts());

        // Drawn in a rectangle as wide as the text and its gutter, so the text's points are the
        // drawing's.
        int32_t width = 0;
        fixture.Engine()->GetExtent(&width, nullptr);
        // The record is built here so that it carries the painter, whose Draw notes where the
        // marker lands.
        CEtDrawInfo record(CGPRect(0, 0, width + gutter->GetTakenWidth(), 100), &painter, nullptr, nullptr, 0,
                           0);
        record.m_font = &fixture.drawFont;
        fixture.Engine()->Draw(&fixture.Texter(), &fixture.surface, &record);
        ASSERT_EQ(painter.markersAt.size(), 1U);
        const int32_t marker = painter.markersAt[0];
        // A left row without a gutter on its left may start at 0; in the other cases the marker
        // must have moved, or the presses below would prove nothing about shifted rows.
        if (c.align != 1 || c.gutterLeft) {
            EXPECT_GT(marker, 0) << "the row stands shifted";
        }

        PaintedWidget widget(&painter);
        struct Press
        {
            const char* name;
            int32_t x;
            bool toggles;
        };
        // The marker covers its left edge up to, but not including, left + 16. Drawn at 40, it
        // takes presses at 40 and 55, and those at 39 and 56 miss.
        const Press presses[] = {
            {"just before the marker", marker - 1, false},
            {"on the marker's first pixel", marker, true},
            {"on the marker's last pixel", marker + MarkerPainter::kMarkerWidth - 1, true},
            {"just after the marker", marker + MarkerPainter::kMarkerWidth, false},
        };
        for (const Press& press : presses) {
            SCOPED_TRACE(press.name);
            // Read again before each press, because the state carries over from one press to the
            // next. The test does not lay out in between, so the place drawn once serves all four.
            const int32_t before = header->GetOpenshut();
            const CGPPoint at(press.x, 6);
            // The result must agree with the toggle: a press that changes nothing is also reported
            // as not handled.
            EXPECT_EQ(fixture.Texter().DispatchAction(&widget, 2, nullptr, &at, nullptr, 0), press.toggles);
            EXPECT_EQ(header->GetOpenshut(), press.toggles ? before ^ 8 : before);
        }
        EXPECT_EQ(header->GetOpenshut(), kOpensExpanded) << "two presses on the marker: open again";
    }
}

// Keeps the seat objects a texter hands out.
class RecordingSink final : public IExSeatObjectSink
{
public:
    // Keeps the bare pointer without taking a reference, which is enough for comparing it while
    // the test still holds the object.
    void TakeSeatObject(IQXVObject* object) override { objects.push_back(object); }

    std::vector<IQXVObject*> objects;
};

TEST(LayoutEdgesTest, ActionsReachTheElementUnderThePointOrTheSeatObjects)
{
    // Rows of 13: "cc"; then, inside an open link, "aaaa" and "bbbb" and a widget. The text
    // stands at (10, 100) in the widget.
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool handled;
        size_t linkActions;
        size_t seatObjects;
    };
    // Less the origin (10, 100), the points are (3, 30) in the third row, (3, 17) in the second,
    // (3, 5) in the first, (3, 60) below the 39 pixels of the three rows, and (-60, -10). An
    // action is either handled by the link or makes the texter hand its one seat object to the
    // sink.
    const Case cases[] = {
        {"a word inside the link, on the row a laster continues", CGPPoint(13, 130), true, 1, 0},
        {"a word inside the link, on the link's first row", CGPPoint(13, 117), true, 1, 0},
        {"a word outside the link declines", CGPPoint(13, 105), false, 0, 1},
        {"below every row", CGPPoint(13, 160), false, 0, 1},
        {"above the text, left of every row", CGPPoint(-50, 90), false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(7);
        fixture.Append("cc\n");
        auto* link = new OpenLinkDouble();
        fixture.Texter().AddTail(link);
        fixture.Append("aaaa bbbb");
        auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
        fixture.Texter().AddWidget(seat.Get(), false, 0);
        // In 40 pixels "aaaa " takes 35, so "bbbb" wraps and the link covers the second and third
        // rows.
        fixture.Layout(40);
        ASSERT_EQ(fixture.RowTexts().size(), 3U) << ::testing::PrintToString(fixture.RowTexts());
        RecordingSink sink;
        const CGPPoint origin(10, 100);
        EXPECT_EQ(fixture.Texter().DispatchAction(nullptr, 2, &origin, &c.point, &sink, 0), c.handled);
        EXPECT_EQ(link->actions.size(), c.linkActions);
        // Stops the test on a wrong count, so that reading objects[0] below can't go past the end.
        ASSERT_EQ(sink.objects.size(), c.seatObjects);
        if (c.seatObjects != 0) {
            EXPECT_EQ(sink.objects[0], static_cast<IQXVObject*>(seat.Get()));
        }
        // Without an origin the point is the text's own; without a sink nothing is handed out.
        const CGPPoint inText(c.point.x - origin.x, c.point.y - origin.y);
        EXPECT_EQ(fixture.Texter().DispatchAction(nullptr, 2, nullptr, &inText, nullptr, 0), c.handled);
        // Twice the count, since the same point was dispatched once with the origin and once in
        // the text's own coordinates.
        EXPECT_EQ(link->actions.size(), 2 * c.linkActions);
        // Without a point the action is not handled, and even with a sink given no seat object is
        // added.
        EXPECT_FALSE(fixture.Texter().DispatchAction(nullptr, 2, &origin, nullptr, &sink, 0));
        EXPECT_EQ(sink.objects.size(), c.seatObjects);
        // Without a sink the call has nowhere to put the objects and must simply return.
        fixture.Texter().CollectSeatObjects(nullptr);
    }
}

TEST(LayoutEdgesTest, ScanModeTwoClipsANarrowRectangle)
{
    struct Case
    {
        int32_t width;
        size_t clips;
    };
    // The six letters take 42 pixels, yet a rectangle of 54 is still clipped and one of 55 is not,
    // so the limit lies 13 above the letters' own width.
    const Case cases[] = {{50, 1}, {54, 1}, {55, 0}, {200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        LayoutFixture fixture;
        fixture.Header()->SetScanMode(2);
        fixture.Append("abcdef");
        fixture.Layout(200);
        // Drops the calls recorded during the layout, so that just those of the drawing are
        // counted.
        fixture.surface.calls.clear();
        fixture.Draw(CGPRect(0, 0, c.width, 20));
        EXPECT_EQ(CountCalls(fixture.surface.calls, "BeginClipRegion"), c.clips);
        // As many ends as beginnings: a clip left open would go on cutting whatever is drawn next.
        EXPECT_EQ(CountCalls(fixture.surface.calls, "EndClip"), c.clips);
    }
}

TEST(LayoutEdgesTest, HiddenRowsStillCarryTheirAttributes)
{
    LayoutFixture fixture;
    fixture.Append("a\nb");
    CSGPEntity* afterB = fixture.Texter().GetTail();
    // Puts the bold just before the text's tail, after the line feed, so it belongs to the second
    // row, the one hidden below.
    fixture.Texter().InsertAfter(afterB->GetPrevious(), new CExFontBold(1));
    fixture.Append("\nc");
    fixture.Layout(200);
    std::vector<CExTextRowNormal*> rows = fixture.RowList();
    ASSERT_EQ(rows.size(), 3U);
    rows[1]->SetDisplay(0);
    // "c" stands at 26 and not at 39: the hidden row takes no room when drawn.
    EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 200, 100)), (Texts{"0,13 a", "0,26 c"}));
    // The bold of the hidden row was still applied to the drawing font; skipping it would draw the
    // rows below in the wrong font.
    EXPECT_TRUE(fixture.drawFont.IsBold());
}

TEST(LayoutEdgesTest, AnUnwrappedLongLineHoldsTheWidestWidth)
{
    LayoutFixture fixture;
    fixture.Append(std::string(200000, 'a').c_str());
    // With the widest possible width nothing wraps, and 200000 letters of 7 pixels would need
    // 1400000, which is above the most a row can hold.
    fixture.Layout(INT32_MAX);
    const std::vector<CExTextRowNormal*> rows = fixture.RowList();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0]->GetWidth(), CExTextRowNormal::kMaxWidth);
    int32_t width = 0;
    int32_t height = 0;
    fixture.Texter().GetEngine()->GetExtent(&width, &height);
    // The extent is capped like the row, at 1048575, or 2^20 - 1.
    EXPECT_EQ(width, 1048575);
    EXPECT_EQ(height, 13);
}

TEST(LayoutEdgesTest, BadSizesAndLimitsLayOutWithoutHarm)
{
    struct Case
    {
        const char* name;
        int32_t width;
        uint32_t height;
        uint16_t maxRows;
        int nibble;
    };
    const Case cases[] = {
        {"no width", 0, CExTextLayoutRequest::kUnlimitedHeight, 0, 1},
        {"one pixel", 1, CExTextLayoutRequest::kUnlimitedHeight, 0, 1},
        {"negative width", -50, CExTextLayoutRequest::kUnlimitedHeight, 0, 1},
        {"widest", INT32_MAX, CExTextLayoutRequest::kUnlimitedHeight, 0, 1},
        {"no height, clip", 100, 0, 0, 1},
        {"no height, back", 100, 0, 0, 5},
        {"no height, front", 100, 0, 0, 3},
        {"no height, middle", 100, 0, 0, 4},
        {"one row", 100, CExTextLayoutRequest::kUnlimitedHeight, 1, 1},
        {"most rows", 100, CExTextLayoutRequest::kUnlimitedHeight, 65535, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const uint8_t scanMode : {0, 5, 6, 7}) {
            // Cast to int, since a uint8_t would be printed as a character.
            SCOPED_TRACE(static_cast<int>(scanMode));
            LayoutFixture fixture;
            fixture.Header()->SetScanMode(scanMode);
            fixture.Texter().SetMaxRows(c.maxRows, true);
            fixture.Texter().SetOptionNibble(c.nibble);
            fixture.Append("one two\nthree four five\n\nsix");
            fixture.Layout(c.width, c.height);
            const size_t count = fixture.CountElements();
            fixture.Layout(c.width, c.height);
            // A second layout must take out the elements the first one added before it adds its
            // own, or the count would grow with each layout.
            EXPECT_EQ(fixture.CountElements(), count);
            fixture.Draw(CGPRect(0, 0, 100, 100));
            // Starting at -1 makes the checks below fail if GetExtent leaves a value unwritten.
            int32_t width = -1;
            int32_t height = -1;
            fixture.Texter().GetEngine()->GetExtent(&width, &height);
            EXPECT_GE(width, 0);
            EXPECT_GE(height, 0);
        }
    }
}

TEST(LayoutEdgesTest, ManyEmptyParagraphsAndManyRowsToThePool)
{
    LayoutFixture fixture;
    fixture.Append(std::string(100000, '\n').c_str());
    fixture.Layout(100);
    // A text of n line feeds has n + 1 rows, as the last feed opens one more.
    EXPECT_EQ(fixture.RowList().size(), 100001U);
    // A thousand rows go back to the pool at once; those it does not keep are deleted.
    LayoutFixture thousand;
    thousand.Append(std::string(999, '\n').c_str());
    thousand.Layout(100);
    EXPECT_EQ(thousand.RowList().size(), 1000U);
    thousand.Texter().ResetElements();
    thousand.Layout(100);
    // A text emptied of its elements still lays out as one row.
    EXPECT_EQ(thousand.RowList().size(), 1U);
    // An upper bound and not an exact count, since the pool belongs to the text instance and not
    // to this fixture.
    EXPECT_LE(GetTextInstance()->GetSpareCount(CExTextInstance::kRow), 256);
    // A laid-out texter destroyed before it is drawn gives its rows back.
    thousand.texter.reset();
}

TEST(LayoutEdgesTest, PagesOfNoSizeAndNegativePositions)
{
    LayoutFixture fixture;
    FixedPages pages;
    pages.pageWidth = 0;
    pages.pageHeight = 0;
    // A negative step makes the positions of the pages run below zero.
    pages.step = -100;
    fixture.scale.pages = &pages;
    // The layout reaches the provider through the request's scale, so both pointers have to be set
    // before Layout.
    fixture.request.scale = &fixture.scale;
    fixture.Texter().SetOptionNibble(7);
    fixture.Header()->SetScanMode(7);
    fixture.Append("ab cd\nef");
    fixture.Layout(0);
    // Every row is alone on a page of its own.
    size_t pageCount = 0;
    CExTextRows* rows = fixture.Rows();
    // Walks the list itself because page markers stand in it among the rows, while RowList gives
    // just the rows.
    for (CSGPEntity* e = rows->GetTerminator()->GetNext(); !rows->IsTerminator(e); e = e->GetNext())
        pageCount += e->GetKind() == kExKindPageAuto ? 1 : 0;
    // A marker stands between two pages, so with one row to a page there is one marker fewer than
    // rows.
    EXPECT_EQ(pageCount + 1, fixture.RowList().size());
    EXPECT_EQ(pages.calls.back(), "end");
    fixture.Draw(CGPRect(0, 0, 100, 100));
}

} // namespace layout_edges_test

// An empty paragraph takes a row of its font's height, as the caret standing in it does,
// rich or plain, at the start of the text or between paragraphs.
TEST(LayoutEdgesTest, AnEmptyParagraphIsARowHigh)
{
    struct Case
    {
        const char* text;
        // The expected top of each row; comparing the whole list also checks the number of rows.
        std::vector<int32_t> tops;
        int32_t height;
    };
    // In the first case the rows are "ab", "cd", an empty one and "e": tops 0, 13, 26 and 39, and
    // a height of 4 * 13 = 52. In the last the empty row comes first and pushes "ab" down to 13.
    const Case cases[] = {
        {"ab\ncd\n\ne", {0, 13, 26, 39}, 52},
        {"ab\n\n\ncd", {0, 13, 26, 39}, 52},
        {"\nab", {0, 13}, 26},
    };
    for (const Case& c : cases) {
        for (const bool rich : {true, false}) {
            SCOPED_TRACE(std::string(c.text) + (rich ? ", rich" : ", plain"));
            LayoutFixture fixture(rich);
            fixture.Append(c.text);
            fixture.Layout(200);
            std::vector<int32_t> tops;
            for (CExTextRowNormal* row : fixture.RowList()) {
                tops.push_back(row->GetTop());
                EXPECT_EQ(row->GetHeight(), 13) << fixture.RowText(row);
            }
            EXPECT_EQ(tops, c.tops);
            int32_t width = -1;
            int32_t height = -1;
            fixture.Texter().GetEngine()->GetExtent(&width, &height);
            EXPECT_EQ(height, c.height);
        }
    }
}
