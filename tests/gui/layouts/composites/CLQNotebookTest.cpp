/*
 * Checks a notebook that keeps a strip of tabs and a set of pages in one box and ties each tab to
 * its page. The fixture seats an empty notebook under a container and listens to its events. Add
 * puts in a named tab and page and returns the tab's seat, which the tests use to choose, insert
 * before or remove, reading the shown page back by name. Other tests follow the strip as the box
 * turns, as its one-pixel overlap with the pages moves, and as it is wrapped in a border.
 */
#include "gui/layouts/composites/CLQNotebook.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/group/CLKLayoutGroup.h"
#include "gui/layouts/group/CWidgetSeatGroupNode.h"
#include "gui/layouts/scrolling/CLKLayoutFlipScrollerSupplier.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/choosers/CWidgetSelectionChooser.h"

namespace {

// Returns the margins as left, top, right, bottom. The array starts at 9, a value no test expects,
// so a margin that GetMargins leaves unwritten shows up. The cast is unchecked: the widget passed
// in must be a CLQWidget.
std::vector<int> MarginsOf(IGPWidgetImpl* widget)
{
    int8_t margins[4] = {9, 9, 9, 9};
    static_cast<CLQWidget*>(widget)->GetMargins(margins);
    return {margins[0], margins[1], margins[2], margins[3]};
}

// A notebook under a container that hears its events, with tabs and pages of fixed leaves.
class CLQNotebookTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        notebook = RefPtr<CLQNotebook>::Adopt(new CLQNotebook(false, false, 1));
        parent->Adopt(notebook.Get());
        notebook->AddEventer(&heard, 0, false);
    }
    void TearDown() override
    {
        // The notebook was given the bare address of heard. Members are destroyed in reverse
        // order, so heard goes before notebook and has to be taken off the list first.
        notebook->RemoveEventer(&heard);
        parent->Drop(notebook.Get());
        WidgetTest::TearDown();
    }
    IGPWidgetSeatImpl* Add(const std::string& name)
    {
        // The vector keeps references to both widgets for the whole test. The tab is pushed first,
        // so it is the last but one and the page is the last.
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, "tab " + name, 20, 10));
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, "page " + name, 50, 40));
        return notebook->AddPage(leaves[leaves.size() - 2].Get(), leaves.back().Get(), false);
    }
    std::string CurrentPage() { return NameIn(notebook->GetCurrentPage()); }

    RefPtr<TestContainer> parent = MakeRef<TestContainer>();
    RefPtr<CLQNotebook> notebook;
    std::vector<RefPtr<FixedLeaf>> leaves;
    HearingEventer heard;
};

TEST_F(CLQNotebookTest, ANewNotebookIsAVerticalBoxOfTheStripAboveThePages)
{
    EXPECT_EQ(notebook->GetOwnDirection(), 1);
    EXPECT_EQ(notebook->GetTabSide(), 1);
    EXPECT_FALSE(notebook->GetTabOrientation());
    ASSERT_NE(notebook->GetTabs(), nullptr);
    ASSERT_NE(notebook->GetPages(), nullptr);
    EXPECT_EQ(dynamic_cast<CLKLayoutFlipScrollerSupplier*>(notebook->GetPages()), nullptr);
    EXPECT_TRUE(notebook->GetTabs()->IsAutoSize());
    EXPECT_EQ(notebook->GetFirstWidget(), static_cast<IGPWidgetImpl*>(notebook->GetTabs()));
    EXPECT_EQ(notebook->GetLastWidget(), static_cast<IGPWidgetImpl*>(notebook->GetPages()));
    EXPECT_EQ(notebook->GetTabsSeat(), notebook->GetFirstSeat());
    EXPECT_EQ(notebook->GetPagesSeat(), notebook->GetLastSeat());
    // The strip has the higher draw level of the two, and it is the strip whose margin makes them
    // overlap.
    EXPECT_EQ(notebook->GetSeatDrawLevel(notebook->GetTabsSeat()), 1);
    EXPECT_EQ(notebook->GetSeatDrawLevel(notebook->GetPagesSeat()), 0);
    EXPECT_EQ(notebook->GetTabsSeat()->GetArrangeType(0), 7);
    EXPECT_EQ(notebook->GetPagesSeat()->GetArrangeType(0), 7);
    EXPECT_EQ(notebook->GetPagesSeat()->GetArrangeType(1), 7);
    // The strip stands above the pages, so the overlap of one pixel is on its bottom margin.
    EXPECT_EQ(MarginsOf(notebook->GetTabs()), (std::vector<int>{0, 0, 0, -1}));
    EXPECT_EQ(notebook->GetCurrentPage(), nullptr);

    // With both flags set the pages are held by a CLKLayoutFlipScrollerSupplier, and the strip
    // keeps no overlap.
    auto oriented = RefPtr<CLQNotebook>::Adopt(new CLQNotebook(true, true, 1));
    EXPECT_TRUE(oriented->GetTabOrientation());
    EXPECT_NE(dynamic_cast<CLKLayoutFlipScrollerSupplier*>(oriented->GetPages()), nullptr);
    EXPECT_EQ(MarginsOf(oriented->GetTabs()), (std::vector<int>{0, 0, 0, 0}));
}

// Tab buttons whose seats stand 20 pixels tall around 9-pixel content: the strip is measured
// by their seats, so it is as tall as the buttons it shows.
TEST_F(CLQNotebookTest, TheStripIsAsTallAsItsFixedTabs)
{
    for (const char* name : {"1", "2"}) {
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, std::string("tab ") + name, 30, 9));
        leaves.push_back(MakeRef<FixedLeaf>(nullptr, std::string("page ") + name, 50, 40));
        IGPWidgetSeatImpl* tab =
            notebook->AddPage(leaves[leaves.size() - 2].Get(), leaves.back().Get(), false);
        ASSERT_NE(tab, nullptr);
        // The seat's 20 differs from the leaf's own 9, so the strip's height tells which of the
        // two it was measured by.
        tab->SetVertMode(1, 20);
    }
    const CGPRect area(0, 0, 200, 150);
    ArrangeWidget(notebook.Get(), &area, 0, nullptr);
    const auto strip = SpanOf(notebook->GetTabsSeat(), 1);
    // The bottom margin of -1 takes one pixel off, so the strip's seat spans 19 while the tabs
    // inside it still span 20.
    EXPECT_EQ(strip.second - strip.first, 20 - 1) << "less the pixel the pages overlap";
    for (size_t tab = 0; tab < 2; ++tab) {
        SCOPED_TRACE(tab);
        const auto span = SpanOf(notebook->GetTabs()->GetSeatAt(static_cast<int32_t>(tab)), 1);
        EXPECT_EQ(span.second - span.first, 20);
    }
}

TEST_F(CLQNotebookTest, ChoosingATabShowsItsTiedPageAndTheEventGoesOn)
{
    IGPWidgetSeatImpl* first = Add("1");
    IGPWidgetSeatImpl* second = Add("2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CLKLayoutGroup* tabs = notebook->GetTabs();
    EXPECT_EQ(tabs->GetSeatCount(), 2);
    EXPECT_EQ(notebook->GetPages()->GetSeatCount(), 2);
    EXPECT_EQ(tabs->GroupSeat(first)->GetTiedObject(), notebook->GetPages()->GetSeatAt(0));
    EXPECT_EQ(tabs->GroupSeat(second)->GetTiedObject(), notebook->GetPages()->GetSeatAt(1));
    EXPECT_TRUE(tabs->GroupSeat(second)->IsSelectable());
    // No tab has been chosen yet: the first page added is the one shown, and adding the second
    // does not change that.
    EXPECT_EQ(CurrentPage(), "page 1");
    tabs->ChooseSeat(second);
    EXPECT_EQ(CurrentPage(), "page 2");
    EXPECT_EQ(notebook->GetIndex(), 1);
    bool heardSixteen = false;
    // The list also holds whatever was heard while the pages were added, so the search asks for
    // the second tab as sender. The sender is the tab's widget, not the notebook that passes the
    // event on.
    for (const HeardEvent& event : heard.m_heard)
        heardSixteen =
            heardSixteen || (event.code == kEventSelectionChanged && event.sender == second->GetWidget());
    EXPECT_TRUE(heardSixteen);
    tabs->ChooseSeat(first);
    EXPECT_EQ(CurrentPage(), "page 1");
    // A tab inserted in front keeps its own page.
    leaves.push_back(MakeRef<FixedLeaf>(nullptr, "tab 0", 20, 10));
    leaves.push_back(MakeRef<FixedLeaf>(nullptr, "page 0", 50, 40));
    // Inserting in front shifts the tabs already in the strip. The tied object, not a matching
    // position, leads from a tab to its page.
    IGPWidgetSeatImpl* front =
        notebook->InsertPage(first, leaves[leaves.size() - 2].Get(), leaves.back().Get(), true);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(tabs->GetFirstSeat(), front);
    tabs->ChooseSeat(front);
    EXPECT_EQ(CurrentPage(), "page 0");
    // With either half missing nothing is added and the seat returned is null.
    EXPECT_EQ(notebook->AddPage(nullptr, leaves.back().Get(), false), nullptr);
    EXPECT_EQ(notebook->AddPage(leaves.back().Get(), nullptr, false), nullptr);
}

TEST_F(CLQNotebookTest, RemovingAPageDropsTheTabAndThePageAndBadSeatsChangeNothing)
{
    Add("1");
    IGPWidgetSeatImpl* second = Add("2");
    notebook->GetTabs()->ChooseSeat(second);
    // Bad seats: none, one of another strip, an untied tab.
    auto other = RefPtr<CLQNotebook>::Adopt(new CLQNotebook(false, false, 1));
    auto otherTab = MakeRef<FixedLeaf>(nullptr, "other", 5, 5);
    auto otherPage = MakeRef<FixedLeaf>(nullptr, "other page", 5, 5);
    IGPWidgetSeatImpl* foreign = other->AddPage(otherTab.Get(), otherPage.Get(), false);
    auto loose = MakeRef<FixedLeaf>(nullptr, "loose", 5, 5);
    // A tab put straight into the strip has no page tied to it, so from here on three tabs stand
    // against two pages.
    IGPWidgetSeatImpl* untied = notebook->GetTabs()->InsertSelectable(loose.Get(), true, 99);
    // The foreign seat is tied to a page, but in another notebook. Neither notebook may lose
    // anything by it, which is why the other strip is counted after the loop.
    for (IGPWidgetSeatImpl* bad : {static_cast<IGPWidgetSeatImpl*>(nullptr), foreign, untied}) {
        notebook->RemovePage(bad);
        EXPECT_EQ(notebook->GetTabs()->GetSeatCount(), 3);
        EXPECT_EQ(notebook->GetPages()->GetSeatCount(), 2);
    }
    EXPECT_EQ(other->GetTabs()->GetSeatCount(), 1);
    // This removes the page being shown. The tab of page 1 and the untied one remain in the strip.
    notebook->RemovePage(second);
    EXPECT_EQ(notebook->GetTabs()->GetSeatCount(), 2);
    ASSERT_EQ(notebook->GetPages()->GetSeatCount(), 1);
    EXPECT_EQ(NameIn(notebook->GetPages()->GetSeatAt(0)), "page 1");
    // Where the selection goes is the flip's choice; the current page is what it shows.
    EXPECT_EQ(notebook->GetCurrentPage(), notebook->GetPages()->GetSeatAt(notebook->GetIndex()));
}

TEST_F(CLQNotebookTest, TheTabSideTurnsTheBoxAndMovesTheOverlap)
{
    struct Case
    {
        uint8_t side;
        uint8_t direction;
        bool tabsFirst;
        std::vector<int> margins;
        uint8_t tabHorz;
        uint8_t tabVert;
    };
    // Sides 0 and 2 lay the box out horizontally, 1 and 3 vertically, and 9 gives the same result
    // as 3. The overlap lies on the edge facing the pages: side 0 puts the strip on the left, so
    // its right margin is -1. Arrange type 8 goes with the box's own direction and 7 with the one
    // across it.
    const Case cases[] = {
        {0, 0, true, {0, 0, -1, 0}, 8, 7},  {3, 1, false, {0, -1, 0, 0}, 7, 8},
        {9, 1, false, {0, -1, 0, 0}, 7, 8}, {2, 0, false, {-1, 0, 0, 0}, 8, 7},
        {1, 1, true, {0, 0, 0, -1}, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.side));
        // The same notebook goes through all the sides, so each case also has to undo what the one
        // before it set, the old overlap included.
        notebook->SetTabSide(c.side);
        EXPECT_EQ(notebook->GetOwnDirection(), c.direction);
        EXPECT_EQ(notebook->GetTabsSeat() == notebook->GetFirstSeat(), c.tabsFirst);
        EXPECT_EQ(MarginsOf(notebook->GetTabs()), c.margins);
        EXPECT_EQ(notebook->GetTabsSeat()->GetArrangeType(0), c.tabHorz);
        EXPECT_EQ(notebook->GetTabsSeat()->GetArrangeType(1), c.tabVert);
        EXPECT_EQ(notebook->GetSeatDrawLevel(notebook->GetFirstSeat()), c.tabsFirst ? 1 : 0);
        EXPECT_EQ(notebook->GetSeatDrawLevel(notebook->GetLastSeat()), c.tabsFirst ? 0 : 1);
    }
}

TEST_F(CLQNotebookTest, AWrappedStripIsStillFoundForPageChanges)
{
    Add("1");
    IGPWidgetSeatImpl* second = Add("2");
    // A border around a box that takes the strip.
    auto inner = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
    auto border = RefPtr<CLWBorder>::Adopt(new CLWBorder(inner.Get(), 1));
    // The border takes the strip's seat in the notebook and the strip moves into the inner box.
    // GetTabsSeat still answers the notebook's own seat, and the strip loses its overlap because
    // it no longer touches the pages directly.
    notebook->WrapTabs(border.Get(), inner.Get());
    EXPECT_EQ(notebook->GetFirstWidget(), static_cast<IGPWidgetImpl*>(border.Get()));
    EXPECT_EQ(inner->GetFirstWidget(), static_cast<IGPWidgetImpl*>(notebook->GetTabs()));
    EXPECT_EQ(notebook->GetTabsSeat(), notebook->GetFirstSeat());
    EXPECT_EQ(MarginsOf(notebook->GetTabs()), (std::vector<int>{0, 0, 0, 0}));
    notebook->GetTabs()->ChooseSeat(second);
    EXPECT_EQ(CurrentPage(), "page 2");
    // A side change leaves the wrapped strip's margins alone.
    notebook->SetTabSide(3);
    EXPECT_EQ(MarginsOf(notebook->GetTabs()), (std::vector<int>{0, 0, 0, 0}));
    // Back into its seat, the strip takes its overlap again.
    notebook->PutTabsInto(nullptr);
    EXPECT_EQ(notebook->GetLastWidget(), static_cast<IGPWidgetImpl*>(notebook->GetTabs()));
    EXPECT_EQ(MarginsOf(notebook->GetTabs()), (std::vector<int>{0, -1, 0, 0}));
}

} // namespace
