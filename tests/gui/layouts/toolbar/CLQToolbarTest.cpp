#include "gui/layouts/toolbar/CLQToolbar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../combo/DropPopupDoubles.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/support/LayoutDoubles.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/layouters/SeatEllipsis.h"

namespace {

using ToolNames = std::vector<std::string>;

// The names of the tools the toolbar's overflow iterator yields, in order.
ToolNames OverflowNames(CLQToolbar* toolbar)
{
    ToolNames names;
    IQXVObjectIterator* tools = toolbar->NewOverflowIterator();
    if (tools == nullptr)
        return {"(no iterator)"};
    for (tools->First(0); !tools->IsEnd(0); tools->Next()) {
        auto* leaf = dynamic_cast<DrawnLeaf*>(static_cast<IGPWidgetImpl*>(tools->GetCurrent()));
        names.push_back(leaf != nullptr ? leaf->m_name : "?");
    }
    tools->Destroy();
    return names;
}

// The toolbar's tools, each "T<n>", of the given width and 20 high; its overflow button
// shows a 10 x 20 arrow. The toolbar is a child of a top that records the requests.
RefPtr<CLQToolbar> MakeToolbar(int count, int32_t width, std::vector<IGPWidgetSeatImpl*>* seats)
{
    RefPtr<CLQToolbar> toolbar = RefPtr<CLQToolbar>::Adopt(new CLQToolbar());
    toolbar->GetOverflowButton()->SetInnerWidget(MakeRef<DrawnLeaf>(nullptr, "more", 10, 20).Get());
    for (int index = 1; index <= count; ++index) {
        IGPWidgetSeatImpl* seat = toolbar->InsertChild(
            MakeRef<DrawnLeaf>(nullptr, "T" + std::to_string(index), width, 20).Get(), false);
        if (seats != nullptr)
            seats->push_back(seat);
    }
    return toolbar;
}

void ArrangeToolbar(CLQToolbar* toolbar, int32_t width)
{
    const CGPRect rect(0, 0, width, 20);
    ArrangeWidget(toolbar, &rect, 0, nullptr);
}

class CLQToolbarTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        toolbar = MakeToolbar(5, 30, &seats);
        top->Adopt(toolbar.Get());
        toolbar->AddEventer(&eventer, 0, false);
    }
    void TearDown() override { toolbar->RemoveEventer(&eventer); }
    // Arranges in the width and answers the arrangement requests that reached the top.
    int ArrangeCountingRequests(int32_t width)
    {
        top->m_reached.clear();
        ArrangeToolbar(toolbar.Get(), width);
        int requests = 0;
        for (const TestTop::Reached& reached : top->m_reached)
            requests += reached.code == kRequestArrange ? 1 : 0;
        return requests;
    }
    std::vector<bool> HiddenTools()
    {
        std::vector<bool> hidden;
        for (IGPWidgetSeatImpl* seat : seats)
            hidden.push_back(seat->IsHidden(true));
        return hidden;
    }

    std::vector<IGPWidgetSeatImpl*> seats;
    RefPtr<CLQToolbar> toolbar;
    RefPtr<TestTop> top = MakeRef<TestTop>();
    RecordingEventer eventer;
};

TEST_F(CLQToolbarTest, ANewToolbarIsARowWithItsOverflowButtonAtTheEnd)
{
    EXPECT_EQ(toolbar->GetOwnDirection(), 0);
    EXPECT_EQ(toolbar->GetEllipsisMode(true), kEllipsisBack);
    ASSERT_NE(toolbar->GetOverflowSeat(), nullptr);
    EXPECT_EQ(toolbar->GetOverflowSeat(), toolbar->GetEllipsisSeat(true));
    EXPECT_EQ(toolbar->GetOverflowPopup(), toolbar->GetEllipsisWidget(true));
    ASSERT_NE(toolbar->GetOverflowButton(), nullptr);
    EXPECT_EQ(toolbar->GetOverflowButton()->GetPopupService(), nullptr);
    EXPECT_EQ(toolbar->GetEllipsisSeat(false), nullptr);
    CSeatsArrangeSetting* setting = toolbar->GetArrangeSetting(false);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->GetAlignment(true), 1);
    EXPECT_EQ(toolbar->GetSeatCount(), 5) << "the overflow button is no tool";
}

TEST_F(CLQToolbarTest, ToolsThatDoNotFitHideBehindTheOverflowButtonAndComeBack)
{
    struct Case
    {
        int32_t width;
        std::vector<bool> hidden;
        ToolNames overflow;
        // The span of the overflow button; (0, 0) when it is not shown.
        std::pair<int32_t, int32_t> button;
        int requests;
    };
    // Arranged in this order: the cut changes, stays, goes, comes back smaller. The room
    // for the tools is always the width less the button's (the box's mode 4), so five
    // tools of 150 px need 160.
    const Case cases[] = {
        {100, {false, false, false, true, true}, {"T4", "T5"}, {90, 100}, 1},
        {100, {false, false, false, true, true}, {"T4", "T5"}, {90, 100}, 0},
        {99, {false, false, true, true, true}, {"T3", "T4", "T5"}, {60, 70}, 0},
        {150, {false, false, false, false, true}, {"T5"}, {120, 130}, 0},
        {160, {false, false, false, false, false}, {}, {0, 0}, 1},
        {149, {false, false, false, false, true}, {"T5"}, {120, 130}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ArrangeCountingRequests(c.width), c.requests) << "event 22 asks once per change";
        EXPECT_EQ(HiddenTools(), c.hidden);
        EXPECT_EQ(OverflowNames(toolbar.Get()), c.overflow);
        EXPECT_EQ(toolbar->IsOut(), !c.overflow.empty());
        IGPWidgetSeatImpl* button = toolbar->GetOverflowSeat();
        if (c.overflow.empty()) {
            EXPECT_EQ(button->GetPrevSeat(false), nullptr) << "not in the row";
            continue;
        }
        EXPECT_EQ(SpanOf(button, 0), c.button);
        const size_t shown = 5 - c.overflow.size();
        EXPECT_EQ(button->GetPrevSeat(false), seats[shown - 1]) << "right after the last tool shown";
        EXPECT_EQ(SpanOf(seats[shown - 1], 0).second, c.button.first);
    }
    EXPECT_TRUE(eventer.m_events.empty()) << "event 22 is taken by the toolbar";
}

TEST_F(CLQToolbarTest, OtherEventsGoOnAndHiddenToolsStayOutOfTheOverflow)
{
    // A tool hidden by its own display is neither in the row nor behind the button.
    seats[3]->SetDisplay(kDisplayHidden);
    EXPECT_EQ(ArrangeCountingRequests(100), 1);
    EXPECT_EQ(OverflowNames(toolbar.Get()), (ToolNames{"T5"}));
    EXPECT_EQ(SpanOf(toolbar->GetOverflowSeat(), 0), (std::make_pair(90, 100)));

    eventer.m_codes.clear();
    toolbar->FireEvent(toolbar.Get(), 20, nullptr, true);
    EXPECT_EQ(eventer.m_codes, (std::vector<uint32_t>{20}));
}

TEST_F(CLQToolbarTest, ACopyKeepsItsOwnButtonAndCutsTheSameTools)
{
    RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(toolbar->Clone(0));
    auto* copy = dynamic_cast<CLQToolbar*>(made.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetOverflowButton(), nullptr);
    EXPECT_NE(copy->GetOverflowPopup(), toolbar->GetOverflowPopup());
    EXPECT_EQ(copy->GetEllipsisMode(true), kEllipsisBack);
    EXPECT_EQ(copy->GetArrangeSetting(false)->GetAlignment(true), 1);
    EXPECT_EQ(copy->GetSeatCount(), 5);
    ArrangeToolbar(copy, 100);
    EXPECT_EQ(OverflowNames(copy), (ToolNames{"T4", "T5"}));
}

TEST(CLQToolbarBadInputTest, NoToolsOrTenThousandTools)
{
    RefPtr<CLQToolbar> empty = MakeToolbar(0, 30, nullptr);
    ArrangeToolbar(empty.Get(), 100);
    EXPECT_FALSE(empty->IsOut());
    EXPECT_TRUE(OverflowNames(empty.Get()).empty());
    EXPECT_EQ(empty->GetOverflowSeat()->GetPrevSeat(false), nullptr);
    ArrangeToolbar(empty.Get(), 0);
    EXPECT_TRUE(OverflowNames(empty.Get()).empty());

    std::vector<IGPWidgetSeatImpl*> seats;
    RefPtr<CLQToolbar> many = MakeToolbar(10000, 30, &seats);
    ArrangeToolbar(many.Get(), 100);
    const ToolNames overflow = OverflowNames(many.Get());
    ASSERT_EQ(overflow.size(), 9997u);
    EXPECT_EQ(overflow.front(), "T4");
    EXPECT_EQ(overflow.back(), "T10000");
    EXPECT_EQ(SpanOf(many->GetOverflowSeat(), 0), (std::make_pair(90, 100)));
    // Wide enough for all of them and the button's room: the button goes and nothing is cut.
    ArrangeToolbar(many.Get(), 300010);
    EXPECT_TRUE(OverflowNames(many.Get()).empty());
    EXPECT_EQ(SpanOf(seats.back(), 0), (std::make_pair(299970, 300000)));
    many->RemoveAllChildren(false);
    ArrangeToolbar(many.Get(), 100);
    EXPECT_TRUE(OverflowNames(many.Get()).empty());
}

const CGPRect kToolbarSeat{10, 10, 110, 30};

// A toolbar of five 30-px tools at (10,10)-(110,30) of the window, whose overflow button
// asks a popup service that, like the public control's popupper, fills its popup from the
// toolbar's overflow tools before it shows it.
class CLQToolbarRootTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        toolbar = MakeToolbar(5, 30, nullptr);
        toolbar->GetOverflowButton()->SetPopupper(service.Get());
        service->m_onAsk = [this](IGPWidgetImpl* anchor) {
            auto* owner = dynamic_cast<CLQToolbar*>(anchor->GetParent());
            offered.push_back(owner != nullptr ? OverflowNames(owner) : ToolNames{});
        };
        Seat(toolbar.Get(), kToolbarSeat);
        Start();
        ArrangeToolbar(toolbar.Get(), 100);
    }

    RefPtr<CLQToolbar> toolbar;
    RefPtr<DropPopupService> service = RefPtr<DropPopupService>::Adopt(new DropPopupService());
    std::vector<ToolNames> offered;
};

TEST_F(CLQToolbarRootTest, AClickOnTheOverflowButtonOffersTheHiddenToolsInOrder)
{
    CGPRect button;
    toolbar->GetOverflowPopup()->GetRectInWindow(nullptr, &button);
    EXPECT_EQ(button, CGPRect(100, 10, 110, 30));
    window.m_script = {TrackEnd(105, 20)};
    Press(CGPPoint(105, 20));
    EXPECT_EQ(service->m_popupper->m_calls, (std::vector<std::string>{"Start"}));
    EXPECT_EQ(offered, (std::vector<ToolNames>{{"T4", "T5"}}));
    ASSERT_EQ(service->m_anchors.size(), 1u);
    EXPECT_EQ(service->m_anchors[0], toolbar->GetOverflowPopup());

    // A click on a tool that is shown opens nothing.
    window.m_script = {TrackEnd(25, 20)};
    Press(CGPPoint(25, 20));
    EXPECT_EQ(service->m_popupper->m_calls.size(), 1u);
    EXPECT_TRUE(toolbar->GetOverflowButton()->ClosePopup());
    EXPECT_EQ(service->m_popupper->m_calls, (std::vector<std::string>{"Start", "Close 0"}));
}

} // namespace
