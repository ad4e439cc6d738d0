/*
 * Tests the small state objects that a layout pass carries from element to element and row to row:
 * tab stops, collapsible sections, line numbers, waiting objects, paragraph frames, open parents
 * and element widths. Some are driven directly, others through CEtCalcInfo, whose EndOfRow passes
 * each finished row on to the numbering and the placement queue. PassSurface answers with fixed
 * text sizes and RecordingPlacer logs what it is asked, so the results can be compared as exact
 * numbers and call lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/graphics/CGPBrush.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/states/CExLineNumbering.h"
#include "gui/richtext/states/CExParagraphFrames.h"
#include "gui/richtext/states/CExPlacementQueue.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/CExTextFewInfo.h"
#include "gui/richtext/states/OpenParents.h"
#include "gui/richtext/states/OpenshutState.h"
#include "gui/richtext/support/PassDoubles.h"

namespace {

// An object that counts its references without ever deleting itself.
class CountedObject final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++references; }
    // Only counts down, since the objects live on the stack and must not be deleted at zero.
    int Release() override { return --references; }
    // The one initial reference belongs to the test. A queue holding the object makes it 2, and a
    // return to 1 shows that the queue let go.
    int references = 1;
};

} // namespace

// A left tab reaches the next multiple of the tab width that lies beyond the run: with width 40, a
// run of 25 gets 15, and a run of exactly 40 gets a full 40. Centre and right tabs take the whole
// width and leave it pending for the text that follows; the centre tab also moves the pen back by
// half. An unknown mode takes the whole width with nothing pending.
TEST(CExTabStateTest, StopsByMode)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t width;
        int32_t averageWidth;
        int32_t runWidth;
        int32_t elementWidth;
        int32_t penMove;
        int32_t pending;
    };
    const Case cases[] = {
        {"left at 25", CExTabState::kLeft, 40, 7, 25, 15, 0, 0},
        {"left at 40", CExTabState::kLeft, 40, 7, 40, 40, 0, 0},
        {"left at 0", CExTabState::kLeft, 40, 7, 0, 40, 0, 0},
        {"left, negative run", CExTabState::kLeft, 40, 7, -25, 25, 0, 0},
        {"six average widths", CExTabState::kLeft, 0, 7, 25, 17, 0, 0},
        {"centre", CExTabState::kCentre, 100, 7, 0, 100, -50, 100},
        {"right", CExTabState::kRight, 100, 7, 0, 100, 0, 100},
        {"unknown mode", 3, 100, 7, 7, 100, 0, 0},
        {"no width, no average width", CExTabState::kLeft, 0, 0, 25, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTabState tabs;
        tabs.PushSetting(static_cast<uint8_t>(c.width), c.mode, 0);
        CExTextWordTab tab;
        // Starting away from zero lets the backward move of a centre tab, 200 to 150, show as a
        // plain difference of -50.
        int32_t pen = 200;
        // GetWidthFor returns the set width, or six average widths when it is 0: 6 * 7 = 42, so a
        // run of 25 needs 17 more. If both are 0, the tab gets no width at all.
        EXPECT_EQ(tabs.NextStop(&tab, tabs.GetWidthFor(c.averageWidth), c.runWidth, &pen), c.elementWidth);
        EXPECT_EQ(pen - 200, c.penMove);
        EXPECT_EQ(tabs.GetPending(), c.pending);
        EXPECT_EQ(tabs.GetCurrentTab(), &tab);
    }
}

// Text after a right tab is paid for out of the tab, so its right end stays at the stop until the
// tab is used up. What no longer fits is added to the run width.
TEST(CExTabStateTest, RightTabShrinksUnderTheFollowingText)
{
    CExTabState tabs;
    tabs.PushSetting(100, CExTabState::kRight, 0);
    CExTextWordTab tab;
    int32_t pen = 0;
    // The width has to be stored in the tab first, because TakeFollowing shrinks that same element
    // later.
    tab.SetWidth(tabs.NextStop(&tab, 100, 0, &pen));
    // The row already includes the new text when TakeFollowing is called: 100 for the tab plus 30
    // for the text.
    int32_t rowWidth = 130;
    int32_t runWidth = 0;
    pen = 130;
    tabs.TakeFollowing(30, &rowWidth, &pen, &runWidth);
    EXPECT_EQ(tab.GetBoxWidth(), 70);
    EXPECT_EQ(tabs.GetPending(), 70);
    EXPECT_EQ(rowWidth, 100);
    EXPECT_EQ(pen, 100);
    // Only 70 is left to absorb 90, so the tab ends at 0 and the remaining 20 goes to the run.
    tabs.TakeFollowing(90, &rowWidth, &pen, &runWidth);
    EXPECT_EQ(tab.GetBoxWidth(), 0);
    EXPECT_EQ(tabs.GetPending(), 0);
    EXPECT_EQ(runWidth, 20);
    // Nothing is pending any more, so the whole width is added: 20 + 5 = 25.
    tabs.TakeFollowing(5, &rowWidth, &pen, &runWidth);
    EXPECT_EQ(runWidth, 25);
}

// The paragraph's own tab lies at the bottom of the stack, and pushed settings cover it until they
// are popped. Without any setting, the width falls back on six average widths, 6 * 7 = 42.
TEST(CExTabStateTest, SettingsStackAndTheParagraphTab)
{
    CExTabState tabs;
    EXPECT_EQ(tabs.GetWidthFor(7), 42);
    EXPECT_EQ(tabs.GetWidthFor(0), 0);
    tabs.SetParagraphTab(30, CExTabState::kCentre, 1);
    tabs.PushSetting(50, CExTabState::kRight, 2);
    EXPECT_EQ(tabs.GetWidth(), 50);
    tabs.PopSetting();
    EXPECT_EQ(tabs.GetWidth(), 30);
    EXPECT_EQ(tabs.GetMode(), CExTabState::kCentre);
    tabs.PopSetting(); // only the paragraph's own is left: unchanged
    EXPECT_EQ(tabs.GetWidth(), 30);
    // A paragraph tab of width 0 takes the paragraph's setting away instead of storing an empty
    // one.
    tabs.SetParagraphTab(0, 0, 0);
    EXPECT_FALSE(tabs.HasParagraphSetting());
}

// EnterSection returns the state in force before the call, not the new one. Inside a hidden
// section, a nested one marked shown becomes visible only with its own flag; otherwise it stays
// hidden like its parent.
TEST(OpenshutStateTest, NestedSectionsFollowTheEnclosingState)
{
    struct Case
    {
        const char* name;
        bool ownFlag;
        bool nestedShown;
    };
    for (const Case& c :
         {Case{"without its own flag", false, false}, Case{"with its own flag", true, true}}) {
        SCOPED_TRACE(c.name);
        OpenshutState state;
        EXPECT_EQ(state.EnterSection(nullptr, OpenshutState::kHidden, false), OpenshutState::kShown);
        EXPECT_FALSE(state.IsShown());
        EXPECT_EQ(state.EnterSection(nullptr, OpenshutState::kShown, c.ownFlag), OpenshutState::kHidden);
        EXPECT_EQ(state.IsShown(), c.nestedShown);
        // Leaving the nested section brings back the hidden state of the outer one, whatever the
        // nested one showed.
        state.LeaveSection();
        EXPECT_FALSE(state.IsShown());
        state.LeaveSection();
        EXPECT_TRUE(state.IsShown());
        state.LeaveSection(); // an end with nothing open
        EXPECT_TRUE(state.IsShown());
    }
}

// A collapsed header keeps its own row visible and hides what comes after it, so the change waits
// for EndRow. A closing paragraph works the other way round: it takes effect in BeginParagraph, so
// its own row is already shown.
TEST(OpenshutStateTest, ClosingParagraphRowFollowsTheEnclosingState)
{
    CExTextRowHeaderRichEx opening;
    opening.SetOpenshut(1); // mode 1, collapsed
    CExTextRowHeaderRichEx inside;
    CExTextRowHeaderRichEx closing;
    closing.SetOpenshut(2);
    OpenshutState state;
    state.BeginParagraph(&opening);
    EXPECT_TRUE(state.IsShown()); // the header's own row
    state.EndRow();
    EXPECT_FALSE(state.IsShown());
    // A paragraph without a mode of its own changes nothing and stays hidden.
    state.BeginParagraph(&inside);
    state.EndRow();
    EXPECT_FALSE(state.IsShown());
    state.BeginParagraph(&closing);
    EXPECT_TRUE(state.IsShown());
    state.EndRow();
    EXPECT_TRUE(state.IsShown());

    CExTextRowHeaderRichEx expanded;
    // With 8 added to mode 1, the rows after the header stay visible once its row has ended.
    expanded.SetOpenshut(1 | 8);
    state.BeginParagraph(&expanded);
    state.EndRow();
    EXPECT_TRUE(state.IsShown());
}

// The width of a number is measured on a string of eights, one for each digit: three digits give
// "888", or 3 * 7 = 21. No digits give 0, and a count of 500 is cut to kMaxDigits.
TEST(CExLineNumberingTest, MeasuresRunsOfEights)
{
    PassSurface surface;
    CGPFont font;
    EXPECT_EQ(CExLineNumbering::MeasureDigits(&font, &surface, 3), 21);
    // The surface logs the text and the font size joined by "@", so this also checks which font
    // was measured.
    EXPECT_EQ(surface.measured, (std::vector<std::string>{"888@9"}));
    EXPECT_EQ(CExLineNumbering::MeasureDigits(&font, &surface, 0), 0);
    EXPECT_EQ(CExLineNumbering::MeasureDigits(&font, &surface, 500), 7 * CExLineNumbering::kMaxDigits);
}

// The automatic width depends on how many digits the last number has: nine rows need one digit, 7
// wide, and ten rows need two, 14 wide.
TEST(CExLineNumberingTest, AutomaticGutterIsAsWideAsTheWidestNumber)
{
    struct Case
    {
        int rows;
        int32_t width;
    };
    for (const Case& c : {Case{9, 7}, Case{10, 14}}) {
        SCOPED_TRACE(c.rows);
        PassSurface surface;
        CExTexter texter(false, true, '&');
        CExParagraphFormat settings;
        settings.SetWidth(CExParagraphFormat::kAutomaticWidth);
        CEtCalcInfo pass(nullptr, false, nullptr, 100, &texter, false, false);
        // The measured width is written back into these settings, so they are declared before the
        // pass and outlive it.
        pass.SetNumberSettings(&settings);
        CExLineNumbering* numbering = pass.GetLineNumbering();
        ASSERT_NE(numbering, nullptr);
        for (int row = 0; row < c.rows; ++row)
            pass.EndOfRow(&texter, nullptr, &surface, row * 13, 50, (row + 1) * 13);
        // The gutter width is read only after this call, when the number of rows is known. The
        // count then stands at 1 again.
        numbering->Finish();
        EXPECT_EQ(settings.GetWidth(), c.width);
        EXPECT_EQ(numbering->GetNumber(), 1);
    }
}

TEST(CExLineNumberingTest, MarkStaysOnTheFirstSizedElementWithTheGutterLeft)
{
    PassSurface surface;
    CExParagraphFormat settings;
    settings.SetNumberMode(1, nullptr);
    CExLineNumbering numbering(&settings);
    CExTextWord a("a", 1);
    CExTextWord b("b", 1);
    // Only the first word gets a size. The second, seen later and without one, must not take the
    // mark over.
    a.SetSize(7, 13, 0);
    CGPFont font;
    numbering.SeeElement(&surface, &font, false, &a);
    EXPECT_EQ(numbering.GetMark(), &a); // gutter left: the first element
    numbering.SeeElement(&surface, &font, false, &b);
    EXPECT_EQ(numbering.GetMark(), &a);
    EXPECT_EQ(numbering.GetCurrentWidth(), 7);
}

// An object the placer refuses stays queued and is offered again at the next row end. A row that
// ends at a line feed places the waiting objects without asking, in the order they were added.
TEST(CExPlacementQueueTest, ObjectsWaitForTheirRow)
{
    CountedObject first;
    CountedObject second;
    RecordingPlacer placer;
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    pass.m_placer = &placer;
    pass.GetPlacementQueue()->Add(&first);
    pass.GetPlacementQueue()->Add(&second);
    // The queue holds a reference of its own for as long as the object waits.
    EXPECT_EQ(first.references, 2);

    pass.EndOfRow(nullptr, nullptr, nullptr, 13, 50, 26);
    EXPECT_EQ(placer.calls, (std::vector<std::string>{"accepts", "accepts"}));
    EXPECT_EQ(pass.GetPlacementQueue()->GetCount(), 2U);

    placer.calls.clear();
    pass.EndOfRow(nullptr, nullptr, nullptr, 26, 50, 39);
    EXPECT_EQ(placer.calls, (std::vector<std::string>{"accepts", "accepts"})); // offered again

    placer.calls.clear();
    // The objects go directly below the last line feed, so y is 13 rather than the row's own top,
    // 39; the 52 is the bottom of the finished row.
    pass.m_lastLineFeedBottom = 13;
    pass.m_rowEndsAtLineFeed = 1;
    pass.EndOfRow(nullptr, nullptr, nullptr, 39, 50, 52);
    EXPECT_EQ(placer.calls, (std::vector<std::string>{"place 0,13,52", "place 0,13,52"}));
    EXPECT_EQ(placer.placed, (std::vector<IQXVObject*>{&first, &second}));
    EXPECT_EQ(pass.GetPlacementQueue()->GetCount(), 0U);
    EXPECT_EQ(first.references, 1);
}

// An object the placer accepts is placed at the top of the row that just ended, 26. The null entry
// leaves no trace: the placer is asked only once.
TEST(CExPlacementQueueTest, AcceptedObjectGoesAtTheRowTop)
{
    CountedObject object;
    RecordingPlacer placer;
    placer.accepts = true;
    CExPlacementQueue queue;
    queue.Add(&object);
    queue.Add(nullptr);
    queue.EndOfRow(&placer, false, 26, 39);
    EXPECT_EQ(placer.calls, (std::vector<std::string>{"accepts", "place 0,26,39"}));
}

// Even a line feed places nothing when there is no placer. The object keeps its queue reference
// until the pass goes out of scope at the end of the inner block.
TEST(CExPlacementQueueTest, WithoutAPlacerTheQueueEmptiesWithThePass)
{
    CountedObject object;
    {
        CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
        pass.GetPlacementQueue()->Add(&object);
        pass.m_rowEndsAtLineFeed = 1;
        pass.EndOfRow(nullptr, nullptr, nullptr, 0, 50, 13);
        EXPECT_EQ(object.references, 2);
    }
    EXPECT_EQ(object.references, 1);
}

// The external seat that anchors a queued object hears at each row end whether its object
// was placed or still waits; a seat whose object never reaches a row end hears nothing.
TEST(CExPlacementQueueTest, TheAnchoringSeatIsToldWhetherItsObjectWasPlaced)
{
    CountedObject object;
    CExTextExternalSeat anchor(&object);
    CExTextExternalSeat unplaced(&object);
    RecordingPlacer placer;
    CExPlacementQueue queue;
    queue.Add(&object, &anchor);
    EXPECT_EQ(anchor.GetPlacement(), ExPlacement::None);
    // The placer refuses, so the seat changes from None to Pending; the next call ends at a line
    // feed and turns it into Placed.
    queue.EndOfRow(&placer, false, 13, 26);
    EXPECT_EQ(anchor.GetPlacement(), ExPlacement::Pending);
    queue.EndOfRow(&placer, true, 13, 39);
    EXPECT_EQ(anchor.GetPlacement(), ExPlacement::Placed);
    EXPECT_EQ(queue.GetCount(), 0U);

    queue.Add(&object, &unplaced);
    queue.EndOfRow(nullptr, true, 0, 13);
    EXPECT_EQ(unplaced.GetPlacement(), ExPlacement::None) << "no placer: nothing is placed";
    queue.Clear();

    // The clone is taken from a seat that is already Placed, so a state copied along with it would
    // show.
    const std::unique_ptr<CExTextExternalSeat> copy(
        dynamic_cast<CExTextExternalSeat*>(static_cast<IQXVObject*>(anchor.Clone(0))));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPlacement(), ExPlacement::None) << "a copy is not laid out yet";
}

// For a band from 10 to 20 that is taken out: a rectangle above it stays, one spanning it shrinks
// from 40 to 30, and one below it moves up from 30-40 to 20-30. One ending inside is cut at 11,
// one lying wholly inside becomes empty at its own top, 12, and one starting inside ends up empty
// at 20, since 30 - 10 = 20.
TEST(CExParagraphFramesTest, MovesPlacedObjectsOutOfABand)
{
    RecordingPlacer placer;
    placer.rects = {CGPRect(0, 0, 10, 5),   CGPRect(0, 5, 10, 40),  CGPRect(0, 5, 10, 15),
                    CGPRect(0, 30, 10, 40), CGPRect(0, 12, 10, 18), CGPRect(0, 15, 10, 30)};
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    pass.m_placer = &placer;
    CExParagraphFrames* frames = pass.GetParagraphFrames();
    frames->MoveOutOfBand({10, 20, 10}, &pass);
    const std::vector<CGPRect> expected = {CGPRect(0, 0, 10, 5),   CGPRect(0, 5, 10, 30),
                                           CGPRect(0, 5, 10, 11),  CGPRect(0, 20, 10, 30),
                                           CGPRect(0, 12, 10, 12), CGPRect(0, 20, 10, 20)};
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placer.rects[i].top, expected[i].top);
        EXPECT_EQ(placer.rects[i].bottom, expected[i].bottom);
    }
    // A shift goes to the placer as one move of everything, not rectangle by rectangle.
    frames->ShiftPlaced({-7}, &pass);
    EXPECT_EQ(placer.calls, (std::vector<std::string>{"move 0,-7"}));
}

// The shading is as wide as the widest row so far, so a later row of 30 does not narrow the 40.
// Once the pass has a right edge of 90, that wins over both.
TEST(CExParagraphFramesTest, RowsWidenTheFillAreas)
{
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    CExParagraphFrames frames;
    frames.EndRow(40, 13, &pass);
    frames.EndRow(30, 26, &pass);
    EXPECT_EQ(frames.GetShadingWidth(), 40);
    EXPECT_EQ(frames.GetRowsBottom(), 26);
    pass.m_rightEdge = 90;
    frames.EndRow(30, 39, &pass);
    EXPECT_EQ(frames.GetShadingWidth(), 90);
}

TEST(OpenParentsTest, NestedParentsLeaveBackToTheOuter)
{
    CExTextWord outer("a", 1);
    CExTextWord inner("b", 1);
    OpenParents parents;
    parents.Enter(OpenParents::kHyperlink, &outer, false);
    EXPECT_EQ(parents.Get(OpenParents::kHyperlink), &outer);
    // Put replaces the open parent without nesting it, so leaving afterwards asks the inner word,
    // not the outer one, what to go back to.
    parents.Put(OpenParents::kHyperlink, &inner);
    parents.Leave(OpenParents::kHyperlink);
    EXPECT_EQ(parents.Get(OpenParents::kHyperlink), nullptr); // a word remembers no outer parent
    EXPECT_EQ(parents.Get(5), nullptr);
    // With no parent open, nobody can handle the action and the answer is false.
    EXPECT_FALSE(parents.ForwardAction(2, nullptr, 0, nullptr, nullptr));
}

// An element that was never stored reads as 0, the same as one stored with width 0; only FindOrAdd
// tells them apart. Its flag decides whether a missing entry is created.
TEST(CExTextFewInfoTest, StoresWidthsByElement)
{
    CExTextWord a("a", 1);
    CExTextWord b("b", 1);
    CExTextWord unknown("c", 1);
    CExTextFewInfo widths;
    EXPECT_EQ(widths.Get(&unknown), 0);
    EXPECT_EQ(widths.FindOrAdd(&unknown, false), nullptr);
    widths.Set(&b, 5);
    widths.Set(&a, 3);
    // A second Set overwrites the first, and the width keeps only twelve bits: 0x1fff comes back
    // as 0xfff.
    widths.Set(&b, 0x1fff);
    EXPECT_EQ(widths.Get(&a), 3);
    EXPECT_EQ(widths.Get(&b), 0xfff);
    EXPECT_EQ(widths.Get(&unknown), 0);
    CFewInfoNode* node = widths.FindOrAdd(&unknown, true);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->element, &unknown);
    EXPECT_EQ(widths.Get(&unknown), 0);
    widths.Forget(&a);
    EXPECT_EQ(widths.Get(&a), 0);
    EXPECT_EQ(widths.Get(&b), 0xfff);
}

// A border adds its space when it starts, between rows and when it ends. BeginParagraph returns
// the part owed to the border that was open before and adds the full amount to the pending
// spacing.
TEST(CExParagraphFramesTest, BordersAddTheirSpacingBetweenParagraphs)
{
    // The tables hold one reference each, released at the end.
    const auto release = [](CGPBorderPens* pens) { pens->Release(); };
    std::unique_ptr<CGPBorderPens, decltype(release)> firstPens(new CGPBorderPens(1), release);
    std::unique_ptr<CGPBorderPens, decltype(release)> secondPens(new CGPBorderPens(1), release);
    CGPBorderPens& first = *firstPens;
    CGPBorderPens& second = *secondPens;
    first.Ensure(1)->width = 2; // top
    first.Ensure(3)->width = 4; // bottom
    first.Ensure(5)->width = 1; // between rows
    second.Ensure(1)->width = 3;
    second.Ensure(4)->width = 6; // between paragraphs
    CGPBrush shading;
    CEtCalcInfo pass(nullptr, false, nullptr, 100, nullptr, false, false);
    CExParagraphFrames frames;

    EXPECT_EQ(frames.BeginParagraph(nullptr, &pass, &shading, &first, nullptr), 0);
    EXPECT_EQ(pass.m_paragraph.pendingSpacing, 2); // the new border's top
    // The line between rows is 1 wide and is added to the top already pending: 2 + 1 = 3.
    frames.AddRowSeparator(&pass);
    EXPECT_EQ(pass.m_paragraph.pendingSpacing, 3);
    frames.EndRow(60, 26, &pass);

    // The pending spacing is reset between steps so that each sum starts from zero.
    pass.m_paragraph.pendingSpacing = 0;
    EXPECT_EQ(frames.BeginParagraph(nullptr, &pass, nullptr, &second, nullptr), 4); // the old bottom
    EXPECT_EQ(pass.m_paragraph.pendingSpacing, 4 + 3);
    EXPECT_EQ(frames.GetShadingRect().top, 26); // no shading now: an empty area from here
    EXPECT_EQ(frames.GetShadingRect().right, 0);
    EXPECT_EQ(frames.GetShadingWidth(), 0);

    pass.m_paragraph.pendingSpacing = 0;
    // The border continues, so neither its bottom nor its top is added, only the line between
    // paragraphs, 6.
    EXPECT_EQ(frames.BeginParagraph(nullptr, &pass, nullptr, &second, nullptr), 6); // same border
    EXPECT_EQ(pass.m_paragraph.pendingSpacing, 6);
}
