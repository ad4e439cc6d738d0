#include "gui/widgets/decorations/CLQEmerger.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/NullSurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/registry/CGPEmergerManager.h"
#include "gui/widgets/seats/ArrangeSeatAlone.h"
#include "gui/widgets/seats/CWidgetSeatEmerger.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A 30 x 10 leaf that records where each draw put it.
class DrawnLeaf final : public FixedLeaf
{
public:
    DrawnLeaf() : FixedLeaf(nullptr, "leaf", 30, 10) {}

    bool Draw(IGPSurface*, WidgetDrawContext* context) override
    {
        CGPRect placed = context->seatRect;
        placed.Offset(context->origin.x, context->origin.y);
        m_draws.push_back(placed);
        return true;
    }

    std::vector<CGPRect> m_draws;
};

// A leaf that takes the pointer input offered to it when told to.
class MouseLeaf final : public TestWidget
{
public:
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) override { return m_takes; }

    bool m_takes = false;
};

// A layout that takes the pointer input bubbled to it and counts it.
class BubbleLayout final : public TestLayout
{
public:
    bool OnMouseBubble(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent*) override
    {
        ++m_bubbled;
        return true;
    }

    int m_bubbled = 0;
};

int Count(const std::vector<uint8_t>& codes, uint8_t code)
{
    return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// A layout whose first seat holds the reference widget, and an emerger of a drawn leaf
// placed by it with margins (5, 6, 7, 8), aligned to the end of its grown place.
class CLQEmergerTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        m_layout = MakeRef<TestLayout>();
        m_reference = MakeRef<TestWidget>();
        m_seat = m_layout->AddSeat(m_reference.Get());
        m_leaf = MakeRef<DrawnLeaf>();
        m_emerger = MakeRef<CLQEmerger>(m_leaf.Get(), 1u);
        m_emerger->SetPlaceWidget(0, m_reference.Get());
        m_emerger->SetPlaceMargins(5, 6, 7, 8);
        m_emerger->GetEmergerSeat()->SetAligns(3, 3);
    }
    void TearDown() override
    {
        m_emerger->SetPlaceRect(CGPRect());
        WidgetTest::TearDown();
    }

    // The reference seat's passes at (10, 20, 110, 70) arrange the emerging leaf.
    void ArrangeReference()
    {
        const CGPRect rect(10, 20, 110, 70);
        ArrangeSeatAlone(m_seat, &m_horizontal, &m_vertical, &rect);
    }

    bool Draw()
    {
        const CGPRect atReference(10, 20, 110, 70);
        WidgetDrawContext context;
        return m_emerger->DrawEmerging(&m_surface, &atReference, &context);
    }

    RefPtr<TestLayout> m_layout;
    RefPtr<TestWidget> m_reference;
    RecordingSeat* m_seat = nullptr;
    RefPtr<DrawnLeaf> m_leaf;
    RefPtr<CLQEmerger> m_emerger;
    CSeatRecorderNormal m_horizontal{true};
    CSeatRecorderNormal m_vertical{false};
    NullSurface m_surface;
};

TEST_F(CLQEmergerTest, IsListedUnderTheReferenceWidgetsSeat)
{
    IGPWidgetImpl* reference = nullptr;
    EXPECT_EQ(m_emerger->GetPlace(&reference), 0);
    EXPECT_EQ(reference, m_reference.Get());
    EXPECT_EQ(m_emerger->GetListedSeat(), m_seat);
    CGPEmergerManager* manager = GetWidgetRegistry()->GetEmergerManager();
    EXPECT_EQ(manager->CountOf(m_seat), 1);

    m_emerger->SetPlaceWidget(3, m_reference.Get());
    EXPECT_EQ(m_emerger->GetPlace(&reference), 3);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(manager->CountOf(m_seat), 0);
    EXPECT_EQ(m_emerger->GetListedSeat(), nullptr);

    m_emerger->SetPlaceWidget(0, m_reference.Get());
    m_emerger->SetPlaceRect(CGPRect(1, 2, 3, 4));
    EXPECT_EQ(m_emerger->GetPlace(&reference), 7);
    EXPECT_EQ(manager->CountOf(m_seat), 0);

    // A widget without a seat gives the place, but no list to stand in.
    auto loose = MakeRef<TestWidget>();
    m_emerger->SetPlaceWidget(0, loose.Get());
    EXPECT_EQ(m_emerger->GetPlace(&reference), 0);
    EXPECT_EQ(reference, loose.Get());
    EXPECT_EQ(m_emerger->GetListedSeat(), nullptr);
}

// The space is the reference seat's rectangle grown by the margins (112 x 64), at (0, 0);
// the leaf's seat is aligned to its end.
TEST_F(CLQEmergerTest, ArrangesInTheReferenceSeatsPassesAtTheGrownPlace)
{
    ArrangeReference();
    CGPRect placed;
    m_emerger->GetEmergerSeat()->GetOwnRect(&placed);
    EXPECT_EQ(placed, CGPRect(82, 54, 112, 64));
    CGPRect reference;
    m_seat->GetOwnRect(&reference);
    EXPECT_EQ(reference, CGPRect(10, 20, 110, 70)) << "the reference seat keeps its place";
}

// See note [emerging] in CLQEmerger.cpp: drawn at the grown place only while shown and not
// hidden by its seat, and hit-tested where it was drawn.
TEST_F(CLQEmergerTest, DrawsAndTakesTheMouseOnlyWhileShown)
{
    ArrangeReference();
    EXPECT_FALSE(Draw()) << "not shown";
    EXPECT_TRUE(m_leaf->m_draws.empty());

    m_emerger->SetShown(true);
    EXPECT_TRUE(Draw());
    ASSERT_EQ(m_leaf->m_draws.size(), 1u);
    // The grown place starts at (5, 14); the leaf's seat at (82, 54) in it.
    EXPECT_EQ(m_leaf->m_draws[0], CGPRect(87, 68, 117, 78));

    CSeatRecorderNormal outerH(true);
    CSeatRecorderNormal outerV(false);
    CWidgetInputEvent event(kInputPointer, 1, 0, 0, nullptr, &outerH, &outerV, 0, 0, nullptr, nullptr, 0);
    event.surface = &m_surface;
    event.origin = CGPPoint(3, 4);
    const CGPPoint outside(50, 50);
    EXPECT_FALSE(m_emerger->HitTestEmerging(&outside, &event));
    EXPECT_EQ(event.origin, CGPPoint(3, 4));
    EXPECT_EQ(event.recorders.horizontal, &outerH);
    EXPECT_EQ(event.recorders.vertical, &outerV);
    const CGPPoint inside(90, 70);
    EXPECT_TRUE(m_emerger->HitTestEmerging(&inside, &event));
    EXPECT_EQ(event.savedHitRect, CGPRect(87, 68, 117, 78));
    EXPECT_EQ(event.testedSeat, m_emerger->GetEmergerSeat());

    struct Case
    {
        const char* name;
        bool shown;
        uint32_t display;
        bool drawn;
    };
    constexpr Case kCases[] = {
        {"hidden by its seat", true, 2, false},
        {"shown again by its seat", true, 0, true},
        {"shown bit cleared", false, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        m_emerger->SetShown(c.shown);
        m_emerger->OnStateChanged(8, 0, c.display);
        m_leaf->m_draws.clear();
        EXPECT_EQ(Draw(), c.drawn);
        EXPECT_EQ(m_leaf->m_draws.size(), c.drawn ? 1u : 0u);
        CWidgetInputEvent probe(kInputPointer, 1, 0, 0, nullptr, &outerH, &outerV, 0, 0, nullptr, nullptr, 0);
        probe.surface = &m_surface;
        EXPECT_EQ(m_emerger->HitTestEmerging(&inside, &probe), c.drawn);
    }
    // Other state codes leave the hidden bit alone.
    m_emerger->OnStateChanged(8, 0, 1);
    m_emerger->OnStateChanged(1, 1, 0);
    EXPECT_TRUE(m_emerger->IsHiddenBySeat());
}

// The reference seat hands the emerger to the window's emerger drawer as it draws; the
// drawer draws it afterwards at the grown place and hit-tests it there, the emerger being
// the input's target and the emerging widget the answer.
TEST_F(CLQEmergerTest, IsHandedToTheWindowsEmergerDrawer)
{
    ArrangeReference();
    m_emerger->SetShown(true);
    WindowWidgetContext window;
    window.emergerDrawer = std::make_unique<CGPEmergerDrawer>();
    CGPEmergerDrawer& drawer = *window.emergerDrawer;
    WidgetDrawContext context;
    context.windowContext = &window;
    context.recorders.horizontal = &m_horizontal;
    context.recorders.vertical = &m_vertical;
    context.clip = CGPRect(0, 0, 400, 300);
    m_seat->Draw(&m_surface, &context.clip, &context, false);
    EXPECT_EQ(drawer.GetCount(), 1);
    EXPECT_TRUE(m_leaf->m_draws.empty()) << "not in the tree's pass";

    drawer.DrawAll(&m_surface, &context);
    ASSERT_EQ(m_leaf->m_draws.size(), 1u);
    EXPECT_EQ(m_leaf->m_draws[0], CGPRect(87, 68, 117, 78));

    CWidgetInputEvent event(kInputPointer, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    event.surface = &m_surface;
    const CGPPoint inside(100, 75);
    EXPECT_EQ(drawer.HitTest(&inside, &event), m_leaf.Get());
    EXPECT_EQ(event.targetWidget, m_emerger.Get());
    const CGPPoint outside(20, 30);
    EXPECT_EQ(drawer.HitTest(&outside, &event), nullptr);

    // Drawn again in the same pass, the entry only takes the new rectangle; without a
    // drawer the seat hands nothing on.
    m_seat->Draw(&m_surface, &context.clip, &context, false);
    EXPECT_EQ(drawer.GetCount(), 1);
    std::unique_ptr<CGPEmergerDrawer> taken = std::move(window.emergerDrawer);
    taken->Clear();
    m_seat->Draw(&m_surface, &context.clip, &context, false);
    EXPECT_EQ(taken->GetCount(), 0);
}

// See note [emerger requests] in CLQEmerger.cpp.
TEST_F(CLQEmergerTest, RequestsFromInsideGoToTheCommonAncestor)
{
    auto top = MakeRef<TestTop>();
    top->Adopt(m_layout.Get());
    auto holder = MakeRef<TestContainer>();
    RecordingSeat* holderSeat = m_layout->AddSeat(holder.Get());
    holder->Adopt(m_emerger.Get());

    top->m_reached.clear();
    m_layout->m_requests.clear();
    m_seat->m_bubbled.clear();
    m_leaf->RequestArrange();
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached[0].code, kRequestArrange);
    EXPECT_EQ(Count(m_layout->m_requests, kRequestArrange), 1) << "the ancestor takes it once";
    EXPECT_EQ(Count(holder->m_requests, kRequestArrange), 1) << "the emerger's own chain";
    ASSERT_FALSE(m_seat->m_bubbled.empty()) << "the reference widget's seat sees it";
    EXPECT_EQ(m_seat->m_bubbled[0].code, kRequestArrange);
    EXPECT_FALSE(holderSeat->m_bubbled.empty());

    // Rectangle requests and location requests end at the emerger.
    top->m_reached.clear();
    for (uint8_t code : {kRequestRectByPath, kRequestRectInWindow, kRequestRectInRoot, kRequestFindRect,
                         kRequestDescribeLocation}) {
        CWidgetRequest request(m_leaf.Get(), nullptr, 1);
        m_leaf->BubbleRequest(code, &request);
        request.Finish();
    }
    EXPECT_TRUE(top->m_reached.empty());

    // A redraw goes straight to the ancestor; the emerger's own chain does not see it.
    holder->m_requests.clear();
    m_leaf->Redraw(false);
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(top->m_reached[0].code, kRequestRedraw);
    EXPECT_EQ(Count(holder->m_requests, kRequestRedraw), 0);
    EXPECT_EQ(Count(m_layout->m_requests, kRequestRedraw), 1);

    // Without a reference widget a request climbs the emerger's own chain.
    m_emerger->SetPlaceRect(CGPRect(0, 0, 5, 5));
    top->m_reached.clear();
    m_leaf->RequestArrange();
    ASSERT_EQ(top->m_reached.size(), 1u);
    EXPECT_EQ(Count(holder->m_requests, kRequestArrange), 1);
    holder->Drop(m_emerger.Get());
    top->Drop(m_layout.Get());
}

// Input the emerging widget leaves goes on to the reference widget's owner when the
// event's seat path stands at the reference widget's seat, and the path steps on.
TEST_F(CLQEmergerTest, InputTheInnerWidgetLeavesBubblesFromTheReferenceSeat)
{
    struct Case
    {
        const char* name;
        bool innerTakes;
        bool pathAtReference;
        bool answer;
        int bubbled;
    };
    constexpr Case kCases[] = {
        {"taken by the inner widget", true, true, true, 0},
        {"path at the reference seat", false, true, true, 1},
        {"path elsewhere", false, false, false, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto layout = MakeRef<BubbleLayout>();
        auto reference = MakeRef<TestWidget>();
        RecordingSeat* seat = layout->AddSeat(reference.Get());
        RecordingSeat* other = layout->AddSeat(nullptr);
        auto inner = MakeRef<MouseLeaf>();
        inner->m_takes = c.innerTakes;
        auto emerger = MakeRef<CLQEmerger>(inner.Get(), 1u);
        emerger->SetPlaceWidget(0, reference.Get());
        auto path = MakeRef<IGPWidgetSeatPathImpl>();
        path->Add(c.pathAtReference ? seat : other);
        path->Add(other);
        path->First();
        CWidgetInputEvent event(kInputPointer, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, path.Get(),
                                0);
        const CGPPoint point(1, 1);
        EXPECT_EQ(emerger->OnMouse(&point, nullptr, &event), c.answer);
        EXPECT_EQ(layout->m_bubbled, c.bubbled);
        EXPECT_EQ(path->GetCurrent(), c.bubbled != 0 ? static_cast<IQXVObject*>(other) : path->GetAt(0));
        emerger->SetPlaceRect(CGPRect());
    }
}

// The application lets go of the reference widget and its layout drops the seat: the
// emerger is no longer listed, and nothing it does afterwards reaches the seat.
TEST_F(CLQEmergerTest, SurvivesItsReferenceWidgetAndSeatGoing)
{
    CGPEmergerManager* manager = GetWidgetRegistry()->GetEmergerManager();
    IGPWidgetSeatBase* seat = m_seat;
    m_reference.Reset();
    m_layout->RemoveSeat(m_seat);
    EXPECT_EQ(manager->CountOf(seat), 0);
    IGPWidgetImpl* reference = nullptr;
    EXPECT_EQ(m_emerger->GetPlace(&reference), 0);
    EXPECT_NE(reference, nullptr) << "the place still holds it";
    m_emerger->SetShown(true);
    Draw();
    m_leaf->RequestArrange();
    m_emerger->SetPlaceWidget(3, nullptr);
}

} // namespace
