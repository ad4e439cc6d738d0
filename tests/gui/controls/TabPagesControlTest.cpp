/*
 * Drives a tab-pages control and an outbar control through their interfaces and checks the effect
 * on the CLQNotebook widget behind them. A fixture makes a fresh control in SetUp and keeps the
 * interface and the notebook as two raw views of it. Tabs, faces and the seats answered by AddPage
 * go into parallel vectors, so one index names a tab, its page and its seat. Tests about
 * rectangles seat the control in a rectangle and redraw before they read a seat, because the
 * geometry comes from that pass.
 */
#include <algorithm>
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiOutBar.h"
#include "QUI/IQuiTabPages.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/composite/CQuiTabPages.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/composites/CLQNotebook.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

class TabPagesTest : public ControlKitTest
{
protected:
    // The control is made with the kit, so the base SetUp has to run first. A failed assertion
    // here keeps the test body from running, so tests may use pages and book without checking them
    // for null.
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("tabpages", "t");
        pages = KitAs<IQuiTabPages>(control);
        book = dynamic_cast<CLQNotebook*>(WidgetFromControl(control.Get()));
        ASSERT_NE(pages, nullptr);
        ASSERT_NE(book, nullptr);
    }

    // Two tabs and their pages.
    void AddTwoPages()
    {
        // The shift gives the controls distinct colours: the tabs become 0xFF000080 and
        // 0xFF008000, the faces 0xFF8080FF and 0xFF80FF80.
        for (int i = 0; i < 2; ++i) {
            tabs.push_back(MakeKitFace(0xFF000000 | (0x80 << (8 * i))));
            faces.push_back(MakeKitFace(0xFF808080 | (0x7F << (8 * i))));
            seats.push_back(pages->AddPage(tabs.back().Get(), faces.back().Get(), false));
            // A fatal assertion in a helper leaves the helper, not the test that called it; the
            // caller would go on with fewer entries in the vectors.
            ASSERT_NE(seats.back(), nullptr);
        }
    }

    std::vector<int> Margins()
    {
        // The 9s are a marker: a byte that GetMargins left unwritten would show up in the
        // comparison. The type is signed because an overlap is a margin of -1, and the values are
        // widened to int so that a failure prints numbers instead of characters. The order is
        // left, top, right, bottom.
        int8_t margins[4] = {9, 9, 9, 9};
        book->GetTabs()->GetMargins(margins);
        return {margins[0], margins[1], margins[2], margins[3]};
    }

    // Holds the reference that keeps pages and book valid; both point into this one control.
    RefPtr<IQuiControl> control;
    IQuiTabPages* pages = nullptr;
    CLQNotebook* book = nullptr;
    std::vector<RefPtr<IQuiControl>> tabs;
    std::vector<RefPtr<IQuiControl>> faces;
    std::vector<IGPWidgetSeat*> seats;
};

TEST_F(TabPagesTest, RemovingAPageRemovesItsTabAndItsPage)
{
    AddTwoPages();
    EXPECT_EQ(pages->GetTabSeat(0), seats[0]);
    EXPECT_EQ(SeatControlOf(pages->GetPageSeat(seats[1])), faces[1].Get());
    // A null seat names no page, so both pages must still be there on the next line.
    pages->RemovePage(nullptr);
    EXPECT_EQ(book->GetPages()->GetSeatCount(), 2);
    pages->RemovePage(seats[0]);
    EXPECT_EQ(book->GetPages()->GetSeatCount(), 1);
    // The indexes close up after a removal: seats[1] moves from index 1 to index 0, and index 1
    // then answers null.
    EXPECT_EQ(pages->GetTabSeat(0), seats[1]);
    EXPECT_EQ(pages->GetTabSeat(1), nullptr);
    EXPECT_EQ(book->GetPages()->GetWidgetAt(0), WidgetFromControl(faces[1].Get()));
    for (int32_t index : {-1, 1, INT_MAX})
        EXPECT_EQ(pages->GetTabSeat(index), nullptr) << index;
    EXPECT_EQ(pages->GetPageSeat(nullptr), nullptr);
    // A page needs both a tab and a face; with either one null nothing is added and no seat comes
    // back.
    EXPECT_EQ(pages->AddPage(nullptr, faces[0].Get(), false), nullptr);
    EXPECT_EQ(pages->AddPage(tabs[0].Get(), nullptr, false), nullptr);
}

TEST_F(TabPagesTest, SelectingATabMakesItCurrentAndShowsItsPage)
{
    AddTwoPages();
    pages->SelectTab(seats[1]);
    EXPECT_EQ(pages->GetCurrentTab(), seats[1]);
    // The page shown follows the tab: the second seat selected means index 1 in the flip layout.
    EXPECT_EQ(book->GetPages()->GetIndex(), 1);
    // Selecting null does not clear the selection; the current tab stays the one chosen before.
    pages->SelectTab(nullptr);
    EXPECT_EQ(pages->GetCurrentTab(), seats[1]);
    pages->SelectTab(seats[0]);
    EXPECT_EQ(pages->GetCurrentTab(), seats[0]);
    EXPECT_EQ(book->GetPages()->GetIndex(), 0);
    IQuiControlIterator* items = pages->CreateTabIterator(0, 0);
    ASSERT_NE(items, nullptr);
    std::vector<IQuiControl*> walked;
    // The iterator stands nowhere useful until Begin, and it is given back with Destroy instead of
    // delete.
    for (items->Begin(); !items->IsAtEnd(); items->Next())
        walked.push_back(items->GetCurrent());
    items->Destroy();
    // Two entries, with both tabs found among them, mean that neither was skipped or repeated. The
    // order of the walk is left open.
    EXPECT_EQ(walked.size(), 2u);
    EXPECT_NE(std::find(walked.begin(), walked.end(), tabs[0].Get()), walked.end());
    EXPECT_NE(std::find(walked.begin(), walked.end(), tabs[1].Get()), walked.end());
}

// The tab strip overlaps the pages by one pixel on the side that faces them.
TEST_F(TabPagesTest, EachTabPositionGivesTheListItsMargins)
{
    // A position past 3 is kept as 3, so 200 reads back as 3 and gives the same margins. The -1
    // stands on the side towards the pages: position 0 has the strip on the left and so a right
    // margin of -1.
    const struct
    {
        uint8_t position;
        std::vector<int> margins;
        uint8_t kept;
    } cases[] = {
        {0, {0, 0, -1, 0}, 0}, {1, {0, 0, 0, -1}, 1},   {2, {-1, 0, 0, 0}, 2},
        {3, {0, -1, 0, 0}, 3}, {200, {0, -1, 0, 0}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        pages->SetTabPosition(c.position);
        EXPECT_EQ(pages->GetTabPosition(), c.kept);
        EXPECT_EQ(Margins(), c.margins);
    }
    // A notebook with the orientation bit (widget option bit 6) keeps them at 0.
    auto oriented =
        RefPtr<IQuiControl>::Adopt(AttachNewControl<CQuiTabPages>(new CLQNotebook(true, false, 1)));
    // Margins reads through book, so book is turned to the second notebook here. From this point
    // on it no longer belongs to the fixture's control, and it is valid only while oriented lives.
    book = dynamic_cast<CLQNotebook*>(WidgetFromControl(oriented.Get()));
    for (uint8_t position : {0, 2, 3, 1}) {
        KitAs<IQuiTabPages>(oriented)->SetTabPosition(position);
        EXPECT_EQ(Margins(), (std::vector<int>{0, 0, 0, 0})) << int(position);
    }
}

// On every side the strip keeps its tabs' size (10 by 10 faces, less the pixel it
// overlaps the pages by) towards the pages and fills the other way, lining its tabs up
// along its edge; the pages take the rest.
TEST_F(TabPagesTest, EachTabPositionSizesTheStripAndStretchesThePages)
{
    AddTwoPages();
    // Without spacing the strip's thickness comes from the faces and the margin alone, which keeps
    // the numbers below simple.
    pages->SetTabSpacing(0);
    Seat(control.Get(), CGPRect{0, 0, 200, 100});
    // The strip is 10 - 1 = 9 thick. In a 200 by 100 area, position 2 starts it at 200 - 9 = 191
    // and position 3 at 100 - 9 = 91, and the pages end at that same edge. Direction 1 stacks the
    // tabs at the sides; direction 0 puts them in a row above or below.
    const struct
    {
        uint8_t position;
        CGPRect strip;
        CGPRect pageArea;
        uint8_t stripDirection;
    } cases[] = {
        {0, {0, 0, 9, 100}, {9, 0, 200, 100}, 1},
        {2, {191, 0, 200, 100}, {0, 0, 191, 100}, 1},
        {3, {0, 91, 200, 100}, {0, 0, 200, 91}, 0},
        {1, {0, 0, 200, 9}, {0, 9, 200, 100}, 0},
    };
    // One control goes through the positions in turn, so a size or direction left over from the
    // previous side would also fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.position));
        pages->SetTabPosition(c.position);
        Redraw();
        CGPRect strip;
        CGPRect pageArea;
        book->GetTabsSeat()->GetOwnRect(&strip);
        book->GetPagesSeat()->GetOwnRect(&pageArea);
        EXPECT_EQ(strip, c.strip);
        EXPECT_EQ(pageArea, c.pageArea);
        EXPECT_EQ(book->GetTabs()->GetOwnDirection(), c.stripDirection);
    }
}

TEST_F(TabPagesTest, AContainerTakesTheListAndGivesItBack)
{
    AddTwoPages();
    // Position 0 gives the list a margin other than zero, so the last check can tell that it came
    // back after the list's return.
    pages->SetTabPosition(0);
    RefPtr<IQuiControl> container = MakeKitControl("box", "c");
    EXPECT_TRUE(pages->SetTabsContainer(container.Get()));
    EXPECT_EQ(book->GetTabs()->GetParent(), static_cast<IGPWidget2*>(WidgetFromControl(container.Get())));
    EXPECT_FALSE(pages->SetTabsContainer(container.Get())); // it holds the list already
    EXPECT_FALSE(pages->WrapTabs(container.Get(), nullptr));
    RefPtr<IQuiControl> face = MakeKitFace(0xFF000000);
    EXPECT_FALSE(pages->SetTabsContainer(face.Get())); // no layout
    // Null stands for the notebook itself: the list leaves the container and becomes the
    // notebook's child again.
    EXPECT_TRUE(pages->SetTabsContainer(nullptr));
    EXPECT_EQ(book->GetTabs()->GetParent(), static_cast<IGPWidget2*>(book));
    EXPECT_EQ(Margins(), (std::vector<int>{0, 0, -1, 0}));
}

TEST_F(TabPagesTest, WrappingTheListClearsItsMargins)
{
    AddTwoPages();
    RefPtr<IQuiControl> outer = MakeKitControl("box", "outer");
    RefPtr<IQuiControl> inner = MakeKitControl("box", "inner");
    // The inner box is made an item of the outer one before the wrapping, and it is the inner box
    // that receives the list.
    ASSERT_TRUE(KitAs<IQuiBoxBase>(outer)->AddItem(inner.Get(), false) != nullptr);
    EXPECT_TRUE(pages->WrapTabs(outer.Get(), inner.Get()));
    EXPECT_EQ(book->GetTabs()->GetParent(), static_cast<IGPWidget2*>(WidgetFromControl(inner.Get())));
    EXPECT_EQ(Margins(), (std::vector<int>{0, 0, 0, 0}));
    // The outer box holds the list through the inner one, and that is enough for a refusal.
    EXPECT_FALSE(pages->WrapTabs(outer.Get(), nullptr)); // already holding the list
}

} // namespace

namespace {

TEST_F(TabPagesTest, AClickOnATabButtonSelectsItsPage)
{
    // Sized in advance because the addresses of its elements are handed out in the loop; a vector
    // that grew there could move them.
    std::vector<RefPtr<IQuiControl>> buttonFaces(2);
    for (int i = 0; i < 2; ++i) {
        tabs.push_back(MakeKitWrapping("button", 0xFF404040, &buttonFaces[i]));
        // A tab button picks its own seat when clicked.
        dynamic_cast<CLQButton*>(WidgetFromControl(tabs.back().Get()))->SetSelectOnClick(true);
        faces.push_back(MakeKitFace(0xFF00FFFF));
        seats.push_back(pages->AddPage(tabs.back().Get(), faces.back().Get(), false));
    }
    // Starting on the first tab makes the click a real change: without it the test could pass on a
    // tab that was current already.
    pages->SelectTab(seats[0]);
    Seat(control.Get(), CGPRect{0, 0, 100, 100});
    Redraw();
    CGPRect tab;
    // The click point is taken from the rectangle the redraw gave the second tab, two pixels
    // inside its corner, so the test does not depend on the size of the button.
    SeatImplOf(seats[1])->GetOwnRect(&tab);
    Click(CGPPoint{tab.left + 2, tab.top + 2});
    EXPECT_EQ(pages->GetCurrentTab(), seats[1]);
    EXPECT_EQ(book->GetPages()->GetIndex(), 1);
}

} // namespace

namespace {

class OutBarTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("outbar", "o");
        bar = KitAs<IQuiOutBar>(control);
        // Checked before bar is used to add the four pages below.
        ASSERT_NE(bar, nullptr);
        book = dynamic_cast<CLQNotebook*>(WidgetFromControl(control.Get()));
        for (int i = 0; i < 4; ++i) {
            tabs.push_back(MakeKitFace(0xFF404040));
            faces.push_back(MakeKitFace(0xFF00FFFF));
            seats.push_back(bar->AddPage(tabs.back().Get(), faces.back().Get(), false));
        }
    }

    // Which tabs are folded on the tab list's axis, from the first.
    std::vector<bool> Folded()
    {
        // Direction 0 is a row, whose axis is horizontal; a stacked list is asked about the
        // vertical axis instead. A tab hidden across the list therefore does not count as folded
        // here.
        const bool horizontal = book->GetTabs()->GetOwnDirection() == 0;
        std::vector<bool> folded;
        for (IGPWidgetSeat* seat : seats)
            folded.push_back(SeatImplOf(seat)->IsHidden(horizontal));
        return folded;
    }

    RefPtr<IQuiControl> control;
    IQuiOutBar* bar = nullptr;
    CLQNotebook* book = nullptr;
    std::vector<RefPtr<IQuiControl>> tabs;
    std::vector<RefPtr<IQuiControl>> faces;
    std::vector<IGPWidgetSeat*> seats;
};

TEST_F(OutBarTest, TabsFoldFromTheFirstAndUnfoldFromTheLastFolded)
{
    EXPECT_EQ(book->GetTabSide(), 3);
    // Folding 2 of 4 hides tabs 0 and 1; unfolding 1 then brings back tab 1, the last one folded,
    // and leaves tab 0 hidden.
    EXPECT_TRUE(bar->FoldTabs(2));
    EXPECT_EQ(Folded(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(bar->UnfoldTabs(1));
    EXPECT_EQ(Folded(), (std::vector<bool>{true, false, false, false}));
    // A count of zero or less is refused and leaves the folding as it was.
    for (int32_t count : {0, -1, INT_MIN}) {
        EXPECT_FALSE(bar->FoldTabs(count)) << count;
        EXPECT_FALSE(bar->UnfoldTabs(count)) << count;
    }
    EXPECT_EQ(Folded(), (std::vector<bool>{true, false, false, false}));
    // A count beyond what is left takes the rest: three tabs were still open, and the call
    // succeeds because it folded at least one.
    EXPECT_TRUE(bar->FoldTabs(INT_MAX));
    EXPECT_EQ(Folded(), (std::vector<bool>{true, true, true, true}));
    EXPECT_FALSE(bar->FoldTabs(1)); // nothing left to fold
    EXPECT_TRUE(bar->UnfoldTabs(INT_MAX));
    EXPECT_EQ(Folded(), (std::vector<bool>{false, false, false, false}));
}

// The outbar stacks its tab buttons (10 by 10 faces) under the pages; with another box mode
// the next side change lets the strip stretch and the pages keep their own length.
TEST_F(OutBarTest, TheTabsStackUnderThePagesUnlessTheBoxModeLetsTheStripStretch)
{
    bar->SetTabSpacing(0);
    // Four tabs of 10 need 40 of the 200 pixels in height, so the strip starts at 160 and the
    // pages end there.
    Seat(control.Get(), CGPRect{0, 0, 100, 200});
    Redraw();
    EXPECT_EQ(book->GetTabs()->GetOwnDirection(), 1) << "stacked";
    CGPRect strip;
    CGPRect pageArea;
    book->GetTabsSeat()->GetOwnRect(&strip);
    book->GetPagesSeat()->GetOwnRect(&pageArea);
    EXPECT_EQ(strip, (CGPRect{0, 160, 100, 200})) << "four tabs at the bottom, the whole width";
    EXPECT_EQ(pageArea, (CGPRect{0, 0, 100, 160}));

    bar->SetBoxMode(0);
    // The side change is what applies the new mode. The pages keep their 10 pixels, from 190 to
    // 200, the strip takes the 190 above them, and its row is 4 * 10 = 40 wide.
    book->SetTabSide(1);
    Redraw();
    EXPECT_EQ(book->GetTabs()->GetOwnDirection(), 0) << "a row";
    book->GetTabsSeat()->GetOwnRect(&strip);
    book->GetPagesSeat()->GetOwnRect(&pageArea);
    EXPECT_EQ(pageArea, (CGPRect{0, 190, 100, 200})) << "the pages keep their own length";
    EXPECT_EQ(strip, (CGPRect{0, 0, 40, 190})) << "the strip stretches, as wide as its row";
}

// A sash in the extra seat gives the tab list a new length; the tabs folded for the old
// one come back, and only a live step of a sash of this notebook does that.
TEST_F(OutBarTest, ASashMoveOfTheTabListUnfoldsEveryTab)
{
    RefPtr<IQuiControl> sash = MakeKitFace(0xFF000000);
    bar->SetExtraControl(sash.Get());
    // Seated beside the notebook, not in it, so its move must not touch the notebook's tabs.
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFF000000);
    Seat(control.Get(), CGPRect{0, 0, 100, 200});
    Seat(stranger.Get(), CGPRect{100, 0, 200, 200});
    Redraw();
    const CGPRect dragged{0, 150, 100, 154};
    const struct
    {
        const char* what;
        IQuiControl* mover;
        bool final;
        bool unfolded;
    } cases[] = {
        {"a final step", sash.Get(), true, false},
        {"a widget of another layout", stranger.Get(), false, false},
        {"a live step of the sash", sash.Get(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // FoldTabs has to find open tabs, so this relies on the previous case having been undone
        // at the end of the loop.
        ASSERT_TRUE(bar->FoldTabs(3));
        // The first argument picks the horizontal axis, which lies across the stacked list. Folded
        // does not see this tab, hence the separate IsHidden check below.
        SeatImplOf(seats[3])->SetHidden(true, true); // folded across too
        (void)book->MoveChildSeat(nullptr, &dragged, WidgetFromControl(c.mover), false, c.final);
        EXPECT_EQ(Folded(), (std::vector<bool>{!c.unfolded, !c.unfolded, !c.unfolded, false}));
        EXPECT_EQ(SeatImplOf(seats[3])->IsHidden(true), !c.unfolded);
        bar->UnfoldTabs(INT_MAX);
        // Clears the fold across the list that was set by hand above, so the next case starts with
        // nothing hidden.
        SeatImplOf(seats[3])->SetHidden(true, false);
    }
}

TEST_F(OutBarTest, TheExtraSeatIsMadeAfterTheFirstPartOnce)
{
    // Two seats exist at first. The first GetExtraSeat call inserts an empty third one at index 1,
    // between them; later calls answer the same seat, and SetExtraControl fills that one too.
    ASSERT_EQ(book->GetSeatCount(), 2);
    IGPWidgetSeat* extra = bar->GetExtraSeat();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(book->GetSeatCount(), 3);
    EXPECT_EQ(SeatImplOf(extra), book->GetSeatAt(1));
    EXPECT_EQ(SeatImplOf(extra)->GetWidget(), nullptr);
    EXPECT_EQ(bar->GetExtraSeat(), extra);
    EXPECT_EQ(book->GetSeatCount(), 3);
    RefPtr<IQuiControl> face = MakeKitFace(0xFF0000FF);
    bar->SetExtraControl(face.Get());
    EXPECT_EQ(bar->GetExtraControl(), face.Get());
    EXPECT_EQ(face->GetSeat(), extra);
}

TEST_F(OutBarTest, TheOutbarNotebookResizesWithItsOwnOptions)
{
    // Filled with 9 so that an option the notebook did not write cannot pass for a 0 or a 1.
    uint8_t options[4] = {9, 9, 9, 9};
    book->GetResizeOptions(kBoxResizeMove, options);
    EXPECT_EQ(std::vector<int>(options, options + 4), (std::vector<int>{0, 1, 1, 1}));
    book->GetResizeOptions(kBoxResizeAdjust, options);
    EXPECT_EQ(std::vector<int>(options, options + 4), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(book->GetSizeModeSelector(), 1);
}

// The pages carry the value a search tells them by: the outbar's own, not the notebook's.
TEST_F(OutBarTest, ThePartsCarryTheOutbarsValues)
{
    RefPtr<IQuiControl> tabPages = MakeKitControl("tabpages", "t");
    // A raw pointer into tabPages, which therefore has to stay referenced until the loop is done.
    CLKLayoutFlip* bookPages = dynamic_cast<CLQNotebook*>(WidgetFromControl(tabPages.Get()))->GetPages();
    const struct
    {
        const char* what;
        CLKLayoutFlip* pages;
        uint8_t value;
    } cases[] = {{"outbar", book->GetPages(), 1}, {"tab pages", bookPages, 5}};
    for (const auto& c : cases) {
        // Trying the values 0 to 15 shows that the expected one is accepted and the others in that
        // range are refused: 1 for the outbar, 5 for the tab pages.
        for (uint8_t value = 0; value < 16; ++value)
            EXPECT_EQ(c.pages->IsPlayValue(value), value == c.value) << c.what << " " << int(value);
    }
}

} // namespace
