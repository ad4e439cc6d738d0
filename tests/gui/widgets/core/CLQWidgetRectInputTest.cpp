/*
 * Checks how a rectangular widget passes mouse, wheel, drag, probe and key input on to its
 * children. Each test builds an event, hands it to the box or straight to one of its routing
 * steps, then reads the logs the widgets kept. It also looks at the event fields and the holder
 * slot, which a route may change and has to put back or clear. For mouse input a log entry ends in
 * the first pass byte, so the log shows both the order of calls and the pass. Capture holders are
 * recorded in the registry's mousers, which outlast a loop round, so looping tests forget them.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTempMousers.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

// A widget that records what the routing tells it.
class InputProbe final : public TestWidget
{
public:
    // Log answers false, so these three notices are recorded without counting as taken.
    bool OnMouseLeave(const CGPPoint*, CWidgetInputEvent*) override { return Log("leave"); }
    bool OnDragLeave(const CGPPoint*, CWidgetInputEvent*) override { return Log("drag leave"); }
    bool OnPressTaken(const CGPPoint*, CWidgetInputEvent*) override { return Log("press taken"); }
    bool OnKey(uint32_t, uint32_t, uint32_t, CWidgetKeyEvent*) override
    {
        Log("key");
        return m_takesKeys;
    }
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        // The current widget is copied during the call, because the router puts the event's field
        // back afterwards and a later look would show the old value.
        m_current = event->currentWidget;
        Log("mouse");
        return m_takesMouse;
    }
    // Appends to the log and answers false, which lets the notice handlers use it as their whole
    // body. OnKey and OnMouse drop that answer and return their own switch.
    bool Log(const char* what)
    {
        m_log.push_back(what);
        return false;
    }

    std::vector<std::string> m_log;
    bool m_takesKeys = false;
    bool m_takesMouse = false;
    IGPWidgetImpl* m_current = nullptr;
};

// A box (0,0,100,50) in a top, holding child a (0,0,50,50) and child b (50,0,100,50); the
// event stands at the box's seat.
class CLQWidgetRectInputTest : public WidgetTest
{
protected:
    // Seats the three boxes before each test. They share one log, which gives the order of calls
    // across widgets; the top is left out of it, so calls to the top do not show.
    void SetUp() override
    {
        m_top->Add(m_box.Get(), CGPRect(0, 0, 100, 50));
        m_box->Add(m_a.Get(), CGPRect(0, 0, 50, 50));
        m_box->Add(m_b.Get(), CGPRect(50, 0, 100, 50));
        for (PaintedBox* box : {m_box.Get(), m_a.Get(), m_b.Get()})
            box->m_input = &m_input;
        // The tests call the box directly, with no parent above it to place the event, so the
        // event has to start with the box's own seat rectangle.
        m_event.surface = &m_spy;
        m_event.rect = CGPRect(0, 0, 100, 50);
    }
    // Builds an event of the given kind with the same surface and rectangle as m_event. Each call
    // gives a fresh one, so a field changed in one table row cannot leak into the next.
    CWidgetInputEvent Event(uint8_t kind, uint8_t detail)
    {
        CWidgetInputEvent event(kind, detail, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
        event.surface = &m_spy;
        event.rect = CGPRect(0, 0, 100, 50);
        return event;
    }

    SpySurface m_spy;
    // Declared before the boxes that point to it, so it is destroyed after them.
    std::vector<std::string> m_input;
    RefPtr<PaintedBox> m_top = MakeRef<PaintedBox>("top", nullptr);
    RefPtr<PaintedBox> m_box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<PaintedBox> m_a = MakeRef<PaintedBox>("a", nullptr);
    RefPtr<PaintedBox> m_b = MakeRef<PaintedBox>("b", nullptr);
    CWidgetInputEvent m_event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(CLQWidgetRectInputTest, ChildrenAreOfferedTheInputInTwoPasses)
{
    // x = 70 lies in b (50 to 100), so a is not offered anything. The box logs its own call with
    // byte 0, then offers b the event with byte 1 and once more with byte 0.
    const CGPPoint point(70, 10);
    EXPECT_FALSE(m_box->OnMouse(&point, nullptr, &m_event));
    EXPECT_EQ(m_input, (std::vector<std::string>{"box.mouse 0", "b.mouse 1", "b.mouse 0"}));
    // In both passes the child sees the routing box as the current widget, not itself.
    EXPECT_EQ(m_b->m_currentSeen, (std::vector<IGPWidgetImpl*>{m_box.Get(), m_box.Get()}));
    EXPECT_EQ(m_event.firstPass, 0);
    // The hit test moved the event to the child's seat; it is put back.
    EXPECT_EQ(m_event.rect, CGPRect(0, 0, 100, 50));
    EXPECT_EQ(m_event.origin, CGPPoint());
    // The first taker ends the offer.
    m_input.clear();
    // b now answers in the first pass, so the second pass is not run and the log ends at "b.mouse
    // 1".
    m_b->m_takesMouse = true;
    EXPECT_TRUE(m_box->OnMouse(&point, nullptr, &m_event));
    EXPECT_EQ(m_input, (std::vector<std::string>{"box.mouse 0", "b.mouse 1"}));
}

TEST_F(CLQWidgetRectInputTest, APointerLeaveLetsTheCaptureHolderGo)
{
    // The holder has no seat in the tree. The route can find it only through the slot.
    RefPtr<InputProbe> holder = MakeRef<InputProbe>();
    IGPWidgetImpl* slot = holder.Get();
    CWidgetTempMousers* mousers = GetWidgetRegistry()->GetTemps()->GetMousers();
    ASSERT_TRUE(mousers->Record(holder.Get(), &slot));
    CWidgetInputEvent event = Event(kInputPointer, kPointerLeave);
    // The point misses the box, so the release cannot depend on a child being hit.
    const CGPPoint point(500, 500);
    EXPECT_FALSE(m_box->OnMouse(&point, &slot, &event));
    EXPECT_EQ(holder->m_log, std::vector<std::string>{"leave"});
    // A release has three parts that belong together: the holder is told, the slot is emptied and
    // the record is removed from the mousers.
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(mousers->GetCount(), 0);
}

TEST_F(CLQWidgetRectInputTest, WheelInputOutsideTheWidgetIsNotOffered)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        std::vector<std::string> offered;
    };
    // The box spans x 0 to 100, so 150 misses it. The two extreme points check that shifting
    // coordinates between seats does not wrap a far point back into the box.
    const Case cases[] = {
        {"outside", CGPPoint(150, 10), {"box.mouse 0"}},
        {"INT_MIN", CGPPoint(INT_MIN, INT_MIN), {"box.mouse 0"}},
        {"INT_MAX", CGPPoint(INT_MAX, INT_MAX), {"box.mouse 0"}},
        // The child gets it on a copy, whose first pass byte says which pass it came in.
        {"inside", CGPPoint(10, 10), {"box.mouse 0", "a.mouse 1", "a.mouse 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_input.clear();
        // Cleared in each round so that the check after the loop sees the last row alone, the one
        // row in which a child is reached.
        m_a->m_currentSeen.clear();
        CWidgetInputEvent event = Event(kInputWheel, 0);
        EXPECT_FALSE(m_box->OnMouse(&c.point, nullptr, &event));
        EXPECT_EQ(m_input, c.offered);
    }
    EXPECT_EQ(m_a->m_currentSeen, (std::vector<IGPWidgetImpl*>{m_box.Get(), m_box.Get()}));
}

TEST_F(CLQWidgetRectInputTest, ADragSecondPassTellsAnUnrelatedHolderTheDragLeft)
{
    RefPtr<InputProbe> holder = MakeRef<InputProbe>();
    IGPWidgetImpl* slot = holder.Get();
    CWidgetInputEvent event = Event(kInputDragDrop, 0);
    // The routing step is called by itself with byte 0, so only the second pass is run. Child a
    // lies under (10, 10) but takes nothing, which leaves the unrelated holder to be told and
    // dropped.
    event.firstPass = 0;
    const CGPPoint point(10, 10);
    EXPECT_FALSE(m_box->RouteMouseToChildren(&point, &slot, &event));
    EXPECT_EQ(holder->m_log, std::vector<std::string>{"drag leave"});
    EXPECT_EQ(slot, nullptr);
    // A holder above the widget stays.
    IGPWidgetImpl* above = m_top.Get();
    // The top is an ancestor of the box, so the same event leaves its slot untouched. Input inside
    // the box has not left a widget that contains the box.
    EXPECT_FALSE(m_box->RouteMouseToChildren(&point, &above, &event));
    EXPECT_EQ(above, m_top.Get());
}

TEST_F(CLQWidgetRectInputTest, APointerMoveSecondPassLetsAnUnrelatedHolderGo)
{
    RefPtr<InputProbe> probe = MakeRef<InputProbe>();
    struct Case
    {
        const char* name;
        IGPWidgetImpl* holder;
        uint8_t firstPass;
        uint8_t detail;
        CGPPoint point;
        bool released;
    };
    // The columns after the holder are the pass byte, the event detail and the point; (10, 10)
    // hits child a and (500, 500) hits no child. A release needs the second pass, a detail other
    // than the leave, and a holder that is neither above the box nor the child that was hit.
    const Case cases[] = {
        {"onto a child that takes no mouse", probe.Get(), 0, 1, CGPPoint(10, 10), true},
        {"onto no child", probe.Get(), 0, 1, CGPPoint(500, 500), true},
        {"an enter", probe.Get(), 0, 0, CGPPoint(10, 10), true},
        // Over no child, where no child's own offer lets the holder go.
        {"in the first pass", probe.Get(), 1, 1, CGPPoint(500, 500), false},
        // The OnMouse step tells the holder of a leave.
        {"a leave", probe.Get(), 0, kPointerLeave, CGPPoint(500, 500), false},
        {"the holder above the widget", m_top.Get(), 0, 1, CGPPoint(10, 10), false},
        {"the holder is the child", m_a.Get(), 0, 1, CGPPoint(10, 10), false},
    };
    CWidgetTempMousers* mousers = GetWidgetRegistry()->GetTemps()->GetMousers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        probe->m_log.clear();
        // The route may empty this slot, while c.holder keeps the value to compare with.
        IGPWidgetImpl* slot = c.holder;
        ASSERT_TRUE(mousers->Record(c.holder, &slot));
        CWidgetInputEvent event = Event(kInputPointer, c.detail);
        event.firstPass = c.firstPass;
        EXPECT_FALSE(m_box->RouteMouseToChildren(&c.point, &slot, &event));
        EXPECT_EQ(slot, c.released ? nullptr : c.holder);
        // Only the probe keeps a log of notices. For the rows held by the top or by a, the slot
        // and the count have to show that nothing was released.
        if (c.holder == probe.Get()) {
            const std::vector<std::string> told =
                c.released ? std::vector<std::string>{"leave"} : std::vector<std::string>{};
            EXPECT_EQ(probe->m_log, told);
        }
        EXPECT_EQ(mousers->GetCount(), c.released ? 0 : 1);
        // Rows without a release leave their record behind. Forgetting it here lets the next round
        // start from a count of 0; after a release there is nothing left to forget.
        mousers->Forget(c.holder);
    }
}

// A leaf that records the pass byte of each input it is offered.
class PassRecorder final : public TestWidget
{
public:
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        m_passes.push_back(event->firstPass);
        return m_takesMouse;
    }

    std::vector<int> m_passes;
    bool m_takesMouse = false;
};

// Boxes nested depth deep over one leaf, all at one rectangle: input that nobody
// takes reaches every widget once in each of the walk's two passes, however deep it lies.
TEST_F(CLQWidgetRectInputTest, InputReachesEachWidgetOncePerPassAtAnyDepth)
{
    // One holder outside all the trees serves every round, so its log is cleared before each walk.
    RefPtr<InputProbe> holder = MakeRef<InputProbe>();
    struct Case
    {
        const char* name;
        uint8_t kind;
        uint8_t detail;
        bool leafTakes;
        bool holds;
        std::vector<int> leafPasses;
        std::vector<std::string> holderTold;
    };
    // Input that is not taken gives the leaf {1, 0}; a leaf that takes it ends the walk in the
    // first pass and gives {1}. The holder is to be told once, not once for each box on the way
    // down.
    const Case cases[] = {
        {"a press nobody takes", kInputButton, 0, false, false, {1, 0}, {}},
        {"a press the leaf takes", kInputButton, 0, true, false, {1}, {}},
        {"a wheel turn", kInputWheel, 0, false, false, {1, 0}, {}},
        {"a pointer move leaving a holder elsewhere", kInputPointer, 1, false, true, {1, 0}, {"leave"}},
        {"a drag leaving a holder elsewhere", kInputDragDrop, 1, false, true, {1, 0}, {"drag leave"}},
    };
    CWidgetTempMousers* mousers = GetWidgetRegistry()->GetTemps()->GetMousers();
    const CGPPoint point(10, 10);
    for (const Case& c : cases) {
        // Depth is what could go wrong here. If each box ran both passes for every offer it got,
        // the offers would double at each level, and at depth 6 the leaf would see 2 x 2 x 2 x 2 x
        // 2 x 2 = 64 of them instead of 2.
        for (int depth = 1; depth <= 6; ++depth) {
            SCOPED_TRACE(std::string(c.name) + " at depth " + std::to_string(depth));
            RefPtr<PaintedBox> top = MakeRef<PaintedBox>("top", nullptr);
            std::vector<RefPtr<PaintedBox>> boxes{MakeRef<PaintedBox>("outer", nullptr)};
            top->Add(boxes.front().Get(), CGPRect(0, 0, 100, 50));
            for (int level = 1; level < depth; ++level) {
                boxes.push_back(MakeRef<PaintedBox>("box", nullptr));
                // Each new box goes into the one before it at the full rectangle, so the one point
                // hits every level and no offer is lost to a miss.
                boxes[level - 1]->Add(boxes.back().Get(), CGPRect(0, 0, 100, 50));
            }
            RefPtr<PassRecorder> leaf = MakeRef<PassRecorder>();
            leaf->m_takesMouse = c.leafTakes;
            boxes.back()->Add(leaf.Get(), CGPRect(0, 0, 100, 50));
            holder->m_log.clear();
            IGPWidgetImpl* slot = c.holds ? holder.Get() : nullptr;
            if (c.holds) {
                ASSERT_TRUE(mousers->Record(holder.Get(), &slot));
            }
            CWidgetInputEvent event = Event(c.kind, c.detail);
            // The walk starts at the outermost box, not at the top, and the leaf's answer has to
            // come back up through all the boxes.
            EXPECT_EQ(boxes.front()->OnMouse(&point, &slot, &event), c.leafTakes);
            EXPECT_EQ(leaf->m_passes, c.leafPasses);
            // Starts at 1 because the test itself calls the outermost box; the inner ones are
            // reached by routing and must count the same offers as the leaf.
            for (size_t level = 1; level < boxes.size(); ++level)
                EXPECT_EQ(boxes[level]->m_currentSeen.size(), c.leafPasses.size()) << "box " << level;
            EXPECT_EQ(holder->m_log, c.holderTold);
            EXPECT_EQ(slot, nullptr);
            EXPECT_EQ(event.firstPass, 0);
            // The record was given the address of slot, which ends with this round. In rounds that
            // recorded no holder the call has nothing to remove.
            mousers->Forget(holder.Get());
        }
    }
}

// A widget whose child under every point is itself.
class SelfHitBox final : public PaintedBox
{
public:
    SelfHitBox() : PaintedBox("self", nullptr) {}
    // With this answer, a route that simply offered input to the hit child would hand the widget
    // its own input over and over.
    IGPWidgetImpl* ChildAt(const CGPPoint*, bool, CWidgetInputEvent*) override { return this; }
};

TEST_F(CLQWidgetRectInputTest, ButtonInputHittingTheWidgetItselfIsTaken)
{
    RefPtr<SelfHitBox> self = MakeRef<SelfHitBox>();
    const CGPPoint point(1, 1);
    // Button input that hits the widget itself is answered as taken, without another offer.
    EXPECT_TRUE(self->RouteMouseToChildren(&point, nullptr, &m_event));
    CWidgetInputEvent pointer = Event(kInputPointer, 1);
    RefPtr<InputProbe> probe = MakeRef<InputProbe>();
    // Giving input to no widget is allowed and counts as not taken.
    EXPECT_FALSE(self->GiveMouseTo(nullptr, &point, nullptr, &pointer));
    // A value other than null is put in first, so that the check below can tell a restored field
    // from a cleared one.
    pointer.currentWidget = probe.Get();
    probe->m_takesMouse = true;
    EXPECT_TRUE(self->GiveMouseTo(probe.Get(), &point, nullptr, &pointer));
    // During the call the current widget is the giver, self. Afterwards the field is back to the
    // probe, while the target stays on the widget that was given the input.
    EXPECT_EQ(probe->m_current, self.Get());
    EXPECT_EQ(pointer.targetWidget, probe.Get());
    EXPECT_EQ(pointer.currentWidget, probe.Get());
}

TEST_F(CLQWidgetRectInputTest, AProbeOffersItselfToTheFloatingSeatsItGathered)
{
    RefPtr<InputProbe> first = MakeRef<InputProbe>();
    RefPtr<InputProbe> second = MakeRef<InputProbe>();
    IGPWidgetSeatImpl* firstSeat = m_top->Add(first.Get(), CGPRect(5, 5, 10, 10));
    IGPWidgetSeatImpl* secondSeat = m_top->Add(second.Get(), CGPRect(20, 20, 30, 30));
    CWidgetInputEvent probe = Event(kInputHitProbe, 0);
    // The box answers a hit probe only when inactive widgets are left out and the search root is
    // the box itself; the last checks of this test break these two conditions one at a time.
    probe.includeInactive = 0;
    probe.searchRoot = m_box.Get();
    probe.floatingSeats = {firstSeat, secondSeat};
    probe.origin = CGPPoint(3, 4);
    const CGPPoint point(500, 500);
    // The point lies far outside both seats and neither child takes mouse input, yet each is
    // offered the probe once and the box answers true. The list of gathered seats is used up, and
    // the origin, moved for the seats, is put back to (3, 4).
    EXPECT_TRUE(m_box->OnMouse(&point, nullptr, &probe));
    EXPECT_EQ(first->m_log, std::vector<std::string>{"mouse"});
    EXPECT_EQ(second->m_log, std::vector<std::string>{"mouse"});
    EXPECT_TRUE(probe.floatingSeats.empty());
    EXPECT_EQ(probe.origin, CGPPoint(3, 4));
    // Probes that include inactive widgets, and other input, are not taken.
    probe.includeInactive = 1;
    EXPECT_FALSE(m_box->OnMouse(&point, nullptr, &probe));
    probe.includeInactive = 0;
    // Inactive widgets are left out again, so the foreign search root is now the only reason to
    // refuse.
    probe.searchRoot = m_top.Get();
    EXPECT_FALSE(m_box->OnMouse(&point, nullptr, &probe));
}

TEST_F(CLQWidgetRectInputTest, KeysGoToTheChildrenUntilOneTakesThem)
{
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<InputProbe> children[3] = {MakeRef<InputProbe>(), MakeRef<InputProbe>(), MakeRef<InputProbe>()};
    for (RefPtr<InputProbe>& child : children)
        box->Add(child.Get(), CGPRect());
    // The middle child takes the key: the first is asked and declines, the second ends the walk,
    // the third hears nothing.
    children[1]->m_takesKeys = true;
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    EXPECT_TRUE(box->OnKey(13, 0, 0, &record));
    EXPECT_EQ(children[0]->m_log, std::vector<std::string>{"key"});
    EXPECT_EQ(children[1]->m_log, std::vector<std::string>{"key"});
    EXPECT_TRUE(children[2]->m_log.empty());
    // A record that reads display 2 is offered to nobody.
    record.state.display = 2;
    // This child logs every key it gets, so a size that stays at 1 shows that the offer stopped
    // before OnKey was reached.
    EXPECT_FALSE(children[0]->OfferKey(13, 0, 0, &record));
    EXPECT_FALSE(children[0]->OfferChar("x", &record));
    EXPECT_EQ(children[0]->m_log.size(), 1u);
}

TEST_F(CLQWidgetRectInputTest, AKeyHandlerMayDestroyItsSibling)
{
    // While a handles the key, it empties the last seat of the box, which is b's.
    m_a->m_onKey = [](PaintedBox* self) {
        auto* box = static_cast<PaintedBox*>(static_cast<IGPWidgetImpl*>(self->GetParent()));
        box->m_seats.back()->SetWidget(nullptr);
    };
    // Gives up the fixture's own reference. Otherwise b would stay alive whatever the walk does,
    // and the test would prove nothing.
    m_b = nullptr;
    CWidgetKeyEvent record(nullptr, 1, nullptr, nullptr);
    EXPECT_FALSE(m_box->OnKey(1, 0, 0, &record));
    // The walk holds its children: the sibling is still offered the key, then goes.
    EXPECT_EQ(m_input, (std::vector<std::string>{"box.key 1", "a.key 1", "b.key 1"}));
    // The seat is already empty although b still got the key, so the walk cannot be reading its
    // children from the seats as it goes.
    EXPECT_EQ(m_box->m_seats.back()->GetWidget(), nullptr);
}

TEST_F(CLQWidgetRectInputTest, TheInputOperationsOfTheBase)
{
    CWidgetInputEvent probe = Event(kInputHitProbe, 0);
    // A fresh probe includes inactive widgets and is accepted; with includeInactive at 0 the same
    // probe is refused.
    EXPECT_TRUE(m_a->AcceptsInput(&probe));
    probe.includeInactive = 0;
    EXPECT_FALSE(m_a->AcceptsInput(&probe));
    CWidgetInputEvent button = Event(kInputButton, 0);
    EXPECT_TRUE(m_a->AcceptsInput(&button));
    // The pressed slot: another widget is told first.
    RefPtr<InputProbe> pressed = MakeRef<InputProbe>();
    IGPWidgetImpl* slot = pressed.Get();
    button.pressedSlot = &slot;
    // Taking the press tells the widget in the slot first, then puts the new one there.
    m_a->SetCaptureWidget(nullptr, &button);
    EXPECT_EQ(slot, m_a.Get());
    EXPECT_EQ(pressed->m_log, std::vector<std::string>{"press taken"});
    // The slot already holds this widget, so there is nobody to tell and the log stays at one
    // entry.
    m_a->SetCaptureWidget(nullptr, &button);
    EXPECT_EQ(pressed->m_log.size(), 1u);
    // Wheel input climbs only with the pass-on byte.
    CWidgetInputEvent wheel = Event(kInputWheel, 0);
    EXPECT_FALSE(m_a->OnMouseBubble(nullptr, nullptr, &wheel));
    // The point test takes the seat's rectangle, and the painter's shape.
    SeatStackRecord record;
    record.origin = CGPPoint(0, 0);
    const CGPPoint in(60, 10);
    const CGPPoint out(40, 10);
    // b spans x 50 to 100, so 60 is inside and 40 is outside, over its sibling.
    EXPECT_TRUE(m_b->HitTestPoint(&in, &record));
    EXPECT_FALSE(m_b->HitTestPoint(&out, &record));
    TestPainter painter;
    painter.m_cornerCut = 20;
    TestPainterManager manager(&painter);
    m_b->m_manager = &manager;
    // The point (60, 10) is (10, 10) from the corner of b's seat. It passed by rectangle alone,
    // but the painter's corner cut of 20 now excludes it.
    EXPECT_FALSE(m_b->HitTestPoint(&in, &record));
    // The manager is a local that ends before the fixture's widgets do, so b must not keep
    // pointing to it.
    m_b->m_manager = nullptr;
    // The top was not added to any parent, so it has no seat rectangle that could contain the
    // point.
    EXPECT_FALSE(m_top->HitTestPoint(&in, &record));
}

} // namespace
