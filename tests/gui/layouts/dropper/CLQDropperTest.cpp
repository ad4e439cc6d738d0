/*
 * Drives a dropper through drag enter, over, leave and drop, and checks the events 24 and 25 with
 * their bags, the effect written into the drag data, the root's capture slot and the pixels of the
 * marker. Most tests call Build, send phases through the root with Drag, then compare the events
 * heard, the painter's marks and the surface. Build keeps a snapshot of the pixels before any
 * drag, so an erased marker must give back exactly that picture. The subscriber and the painter's
 * provider belong to the fixture and have to be unhooked before the dropper is let go.
 */
#include "gui/layouts/dropper/CLQDropper.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDragData.h"
#include "GP/GPDragRecord.h"
#include "GP/IGPSurface.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/support/BehaviourDoubles.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"
#include "gui/widgets/root/CRootInputEvent.h"
#include "gui/widgets/support/TestPieces.h"

namespace {

// The four colours differ, so one sampled pixel tells whether the background, a leaf, the outer
// marker or the inner marker was painted there last.
constexpr uint32_t kDropBack = 0xFF808080;
constexpr uint32_t kLeafInk = 0xFF0000C0;
constexpr uint32_t kOuterMark = 0xFFFF0000;
constexpr uint32_t kInnerMark = 0xFF00FF00;

// A leaf that fills its rectangle; with margins its content keeps 3 pixels off the top and
// bottom of its seat.
class FilledLeaf final : public CLQWidgetRect
{
public:
    explicit FilledLeaf(bool margins) : CLQWidgetRect(1), m_margins(margins) {}

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override
    {
        *width = 10;
        *height = 20;
        return true;
    }
    // A seat from 0 to 20 keeps its content from 3 to 17, so a point at y 18 is in the seat but
    // off the content. The test for points between seats depends on that strip.
    void ApplyMargins(CGPRect* rect) override
    {
        if (m_margins)
            rect->DeflateSides(0, 3, 0, 3);
    }
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override
    {
        // The cast does not check its argument: this leaf must only be drawn on a MemorySurface.
        auto* memory = static_cast<MemorySurface*>(surface);
        memory->ink = kLeafInk;
        memory->FillRect(rect->left, rect->top, rect->right, rect->bottom, nullptr);
        return true;
    }

private:
    ~FilledLeaf() override = default;

    bool m_margins;
};

// The dropper's painter: fills the rectangle it is given and logs "<name> (l,t,r,b)"; a
// hook runs before it draws.
class MarkerPainter final : public CLQObjectImpl<IGPPainter>
{
public:
    MarkerPainter(const char* name, uint32_t color, PieceLog& log) : m_name(name), m_color(color), m_log(log)
    {
    }

    // The painters are fixture members or locals of a test, so references do not govern their
    // lifetime.
    void AddRef() override {}
    int Release() override { return 1; }
    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override { return this; }
    const char* GetTypeName() override { return ""; }
    void PrepareChild(IGPWidget*, CGPFont*, void*) override {}
    bool ReservedQuery(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) override { return false; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*) override
    {
        // The hook sees the pixels as they were before this fill, which is how the nested test
        // learns whether the outer marker has already been erased.
        if (beforeDraw)
            beforeDraw();
        m_log.push_back(m_name + " " + RectText(*rect));
        auto* memory = static_cast<MemorySurface*>(surface);
        memory->ink = m_color;
        memory->FillRect(rect->left, rect->top, rect->right, rect->bottom, nullptr);
    }
    void Measure(IGPSurface*, int*, int*, PainterContext*) override {}
    void AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect*, int, PainterContext*) override {}
    bool HitTest(IGPWidget*, const CGPRect*, int, int) override { return true; }
    bool IsOpaque(IGPWidget*) override { return false; }
    IGPArrangeAdjuster* GetArrangeAdjuster() override { return nullptr; }

    std::function<void()> beforeDraw;

private:
    std::string m_name;
    uint32_t m_color;
    PieceLog& m_log;
};

// A window that counts the calls making it a drop target.
class DropWindow final : public TrackingWindow
{
public:
    void EnableDropTarget() override { ++dropTargets; }
    int dropTargets = 0;
};

// A vertical box of 20-px leaves with the given spacing.
RefPtr<CLKLayoutBox> MakeColumn(int leaves, bool margins, int16_t spacing)
{
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    column->SetSpacing(spacing);
    // The fixed height puts leaf i at i * (20 + spacing). With spacing 0 the leaves start at 0, 20
    // and 40; with spacing 4 they start at 0, 24 and 48, leaving a first gap from 20 to 24.
    for (int i = 0; i < leaves; ++i) {
        IGPWidgetSeatImpl* seat = column->InsertChild(MakeRef<FilledLeaf>(margins).Get(), false);
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(1, 20);
    }
    return column;
}

// Counts the seats from 0 and answers null for an index past the last one, so a wrong index shows
// up as a failed comparison with the seat in the bag.
IGPWidgetSeatImpl* NthSeat(IGPWidgetImpl* widget, int index)
{
    IteratorGuard seats(widget->NewSeatIteratorFor(1));
    int at = 0;
    for (seats->First(0); !seats->IsEnd(0); seats->Next(), ++at) {
        if (at == index)
            return static_cast<IGPWidgetSeatImpl*>(seats->GetCurrent());
    }
    return nullptr;
}

// A window root over a vertical top box whose first seat holds the dropper (a column of
// three 20-px leaves, 100 x 60 at the window's corner); the window draws on a 100 x 80
// memory surface with the root's piece manager.
class CLQDropperTest : public WidgetTest
{
protected:
    CLQDropperTest() : surface(100, 80, kDropBack, log)
    {
        window.m_surfaceAnswer = &surface;
        data = MakeRef<CLQBDDragData>(0u);
        // The text is what makes this data accept a drop; data without any is refused, as the drop
        // effect test shows.
        data->AddText("dragged", BDTextKind::Multibyte);
    }
    ~CLQDropperTest() override
    {
        // Closing comes before the references go, so that a drag still in the slot can be ended
        // while the dropper exists. A test may have closed the same root already, so Close has to
        // bear a second call.
        if (root)
            root->Close();
        root = nullptr;
        top = nullptr;
    }

    // A test may build more than once. Each call replaces the dropper, the top box and the root,
    // so the old dropper must be unhooked and the old root closed first.
    void Build(IGPWidgetImpl* content, bool withPainter = true)
    {
        dropper = MakeRef<CLQDropper>(content, 1u);
        dropperSender = dropper.Get();
        if (withPainter) {
            provider.answer = &painter;
            dropper->SetFirstProvider(&provider);
        }
        dropper->AddEventer(&heard, 0, false);
        top = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
        IGPWidgetSeatImpl* seat = top->InsertChild(dropper.Get(), false);
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(1, 60);
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(top.Get(), nullptr, nullptr));
        root->SetWindowObject(&windowObject);
        // The window has to be set before Arrange, because the horizontal pass is what makes it a
        // drop target.
        root->SetGPWindow(&window);
        const CGPRect area(0, 0, 100, 80);
        root->Arrange(&surface, &area);
        root->Draw(&surface, &area);
        // Taken after the first draw and before any drag, so it contains no marker.
        snapshot = surface.pixels;
    }
    void TearDownDropper()
    {
        // A test may have released the dropper itself, in which case it has already done the
        // unhooking.
        if (dropper) {
            dropper->RemoveEventer(&heard);
            dropper->SetFirstProvider(nullptr);
        }
    }
    // Drag input as the window side hands a drag record on: the record's button as the
    // detail, its phase as the second detail, its modifiers as the key state and the drag
    // data as the extra value.
    bool Drag(uint8_t phase, CGPPoint point, IBDDragData* dragData)
    {
        GPDragRecord record{phase, 1, 0x20, dragData};
        CRootInputEvent input(kInputDragDrop, record.button, record.phase, record.modifiers,
                              reinterpret_cast<uintptr_t>(record.data));
        // The result is the root's answer, not proof that the dropper did nothing: a leave that
        // clears the slot and erases the marker still answers false here.
        return root->OnInput(&window, &point, &input);
    }
    bool Drag(uint8_t phase, CGPPoint point) { return Drag(phase, point, data.Get()); }
    // The drop events heard (the dropper also hears what its children raise), in order.
    static std::vector<HeardEvent> DropEvents(const HearingEventer& eventer, IGPWidget2* sender)
    {
        // Matching the sender as well as the code keeps a nested dropper's events out of the outer
        // dropper's list, and the other way round.
        std::vector<HeardEvent> events;
        for (const HeardEvent& event : eventer.m_heard)
            if ((event.code == kEventDragOver || event.code == kEventDrop) && event.sender == sender)
                events.push_back(event);
        return events;
    }
    static std::vector<uint32_t> DropCodesOf(const HearingEventer& eventer, IGPWidget2* sender)
    {
        std::vector<uint32_t> codes;
        for (const HeardEvent& event : DropEvents(eventer, sender))
            codes.push_back(event.code);
        return codes;
    }
    // Goes by the remembered address rather than the reference, so it still finds the events after
    // a subscriber has let the dropper go.
    std::vector<uint32_t> DropCodes() { return DropCodesOf(heard, dropperSender); }
    // An index past the drop events throws from at() and fails the test. The list is a temporary,
    // but the eventer's own record still holds the bag, so the pointer stays good until m_heard is
    // cleared.
    IBDPropBag* Bag(size_t index) { return DropEvents(heard, dropperSender).at(index).bag.Get(); }
    IQXVObject* Object(size_t index, const char* name) { return Bag(index)->GetObject(name); }
    bool SameAsSnapshot() { return surface.pixels == snapshot; }

    // The order of these members matters, as they are destroyed in reverse: the root, the top box
    // and the dropper go before the subscriber, provider, painter, window and surface they may
    // point to, and the logs go last.
    PieceLog log;
    PieceLog marks;
    PieceSurface surface;
    DropWindow window;
    RootWindowObject windowObject;
    MarkerPainter painter{"outer", kOuterMark, marks};
    LoggingProvider provider;
    HearingEventer heard;
    RefPtr<CLQBDDragData> data;
    RefPtr<CLQDropper> dropper;
    IGPWidget2* dropperSender = nullptr; // compared only
    RefPtr<CLKLayoutBox> top;
    RefPtr<CLKLayoutRooter> root;
    std::vector<uint32_t> snapshot;
};

TEST_F(CLQDropperTest, EnterOverAndDropRaiseTheOverEventsThenTheDropWithTheSameSeats)
{
    RefPtr<CLKLayoutBox> column = MakeColumn(3, false, 0);
    Build(column.Get());
    EXPECT_EQ(dropper->GetDropEffect(), 1);
    EXPECT_GE(window.dropTargets, 1) << "the horizontal pass makes the window a drop target";

    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 25)));
    EXPECT_EQ(*root->GetDragCaptureSlot(), dropper.Get());
    EXPECT_EQ(data->GetKind(), 1);
    // The marker: the middle seat (0,20)-(100,40) inflated by 1, clipped to the dropper's
    // seat, drawn deflated by 1 again.
    EXPECT_EQ(marks.back(), "outer (1,20,99,40)");
    EXPECT_EQ(surface.At(50, 30), kOuterMark);
    EXPECT_EQ(surface.At(50, 10), kLeafInk);

    marks.clear();
    EXPECT_TRUE(Drag(GPDragRecord::kOver, CGPPoint(50, 35)));
    EXPECT_TRUE(marks.empty()) << "the marker already shows that rectangle";
    EXPECT_TRUE(Drag(GPDragRecord::kOver, CGPPoint(50, 45)));
    // The third seat (0,40)-(100,60) inflated by 1 is (-1,39)-(101,61); clipped to the dropper it
    // is (0,39)-(100,60), and deflated again (1,40)-(99,59). The clip costs the bottom row that
    // the middle seat kept.
    EXPECT_EQ(marks.back(), "outer (1,40,99,59)");
    EXPECT_EQ(surface.At(50, 30), kLeafInk) << "the previous marker was restored";
    EXPECT_EQ(surface.At(50, 50), kOuterMark);

    EXPECT_TRUE(Drag(GPDragRecord::kDrop, CGPPoint(50, 45)));
    // The enter, both overs and the drop raise a 24 each, and the drop adds its 25. The over that
    // stayed in the same seat counts too, although it drew nothing. So index 3 is the drop's own
    // 24 and index 4 its 25.
    EXPECT_EQ(DropCodes(), (std::vector<uint32_t>{24, 24, 24, 24, 25}));
    EXPECT_TRUE(SameAsSnapshot()) << "the marker is gone after the drop";
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);

    const size_t last = 3;
    const size_t drop = 4;
    // The point at y 45 is in the third and last leaf, which has a neighbour before it and none
    // after.
    EXPECT_EQ(Object(drop, "seat"), NthSeat(column.Get(), 2));
    EXPECT_EQ(Object(drop, "near_prev"), NthSeat(column.Get(), 1));
    EXPECT_EQ(Object(drop, "near_next"), nullptr);
    EXPECT_EQ(Object(drop, "data"), data.Get());
    for (const char* name : {"data", "seat", "seat_parent", "near_prev", "near_next"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Object(last, name), Object(drop, name));
    }
    EXPECT_EQ(Bag(last), Bag(drop)) << "the drop raises 25 with the bag of its 24";
    EXPECT_EQ(BagPoint(Bag(drop), "point"), "50,45");
    // These three repeat what Drag put into its record: the phase, button 1 and modifiers 0x20.
    EXPECT_EQ(Bag(drop)->GetByte("type"), 3);
    EXPECT_EQ(Bag(drop)->GetByte("button"), 1);
    EXPECT_EQ(Bag(drop)->GetWord("key_states"), 0x20);
    EXPECT_EQ(Bag(0)->GetByte("type"), 0);
    EXPECT_EQ(Object(0, "seat"), NthSeat(column.Get(), 1));
    EXPECT_EQ(Object(0, "near_prev"), NthSeat(column.Get(), 0));
    EXPECT_EQ(Object(0, "near_next"), NthSeat(column.Get(), 2));
    TearDownDropper();
}

TEST_F(CLQDropperTest, TheDropEffectFollowsWhetherTheDataRefusesTheDrop)
{
    RefPtr<CLKLayoutBox> column = MakeColumn(3, false, 0);
    Build(column.Get());
    RefPtr<CLQBDDragData> empty = MakeRef<CLQBDDragData>(0u);
    struct Case
    {
        const char* name;
        CLQBDDragData* dragData;
        uint16_t effect;
        uint16_t expected;
    };
    const Case cases[] = {
        {"refusing (nothing to drop)", empty.Get(), 2, 0},
        {"accepting, default effect", data.Get(), 1, 1},
        {"accepting, effect set", data.Get(), 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.m_heard.clear();
        dropper->SetDropEffect(c.effect);
        // 7 is none of the expected effects, so a dropper that left the kind untouched would fail
        // in every row.
        c.dragData->SetKind(7);
        Drag(GPDragRecord::kEnter, CGPPoint(50, 25), c.dragData);
        EXPECT_EQ(c.dragData->GetKind(), c.expected);
        Drag(GPDragRecord::kOver, CGPPoint(50, 5), c.dragData);
        EXPECT_EQ(c.dragData->GetKind(), c.expected);
        // The events come for refused data as well; a refusal shows only in the effect, which is 0
        // although the dropper is set to 2.
        EXPECT_EQ(DropCodes(), (std::vector<uint32_t>{24, 24}));
        // A leave takes the effect back and the marker away.
        EXPECT_FALSE(Drag(GPDragRecord::kLeave, CGPPoint(50, 5), c.dragData));
        EXPECT_EQ(c.dragData->GetKind(), 0);
        EXPECT_TRUE(SameAsSnapshot());
        EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);
    }
    TearDownDropper();
}

TEST_F(CLQDropperTest, APointBetweenSeatsNamesThePreviousAndNextSeats)
{
    struct Case
    {
        const char* name;
        bool margins;
        int16_t spacing;
        CGPPoint point;
        bool into;
    };
    // With margins a point in the first leaf's bottom margin lies inside that seat; with
    // spacing a point in the gap lies after it.
    const Case cases[] = {
        {"into the previous seat", true, 0, CGPPoint(50, 18), true},
        {"after the previous seat", false, 4, CGPPoint(50, 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLKLayoutBox> column = MakeColumn(3, c.margins, c.spacing);
        Build(column.Get());
        // The subscriber and the marks outlive each Build, so what the previous row left has to be
        // dropped.
        heard.m_heard.clear();
        marks.clear();
        EXPECT_TRUE(Drag(GPDragRecord::kEnter, c.point));
        ASSERT_EQ(DropCodes(), (std::vector<uint32_t>{24}));
        IGPWidgetSeatImpl* first = NthSeat(column.Get(), 0);
        EXPECT_EQ(Object(0, "seat"), nullptr);
        EXPECT_EQ(Object(0, "near_next"), NthSeat(column.Get(), 1));
        // At y 18 the point is inside the first seat, so that seat is the parent and nothing comes
        // before the point. At y 22 it is in the gap, so the parent is the column's own seat and
        // the first leaf is the previous neighbour. The second leaf comes next in both rows.
        if (c.into) {
            EXPECT_EQ(Object(0, "seat_parent"), first);
            EXPECT_EQ(Object(0, "near_prev"), nullptr);
        } else {
            EXPECT_EQ(Object(0, "seat_parent"), column->GetSeat(false));
            EXPECT_EQ(Object(0, "near_prev"), first);
        }
        // The insertion bar over the first seat's bottom edge (20), 2 pixels high.
        EXPECT_EQ(marks, (PieceLog{"outer (1,19,99,21)"}));
        EXPECT_EQ(surface.At(50, 19), kOuterMark);
        EXPECT_EQ(surface.At(50, 20), kOuterMark);
        Drag(GPDragRecord::kLeave, c.point);
        EXPECT_TRUE(SameAsSnapshot());
        TearDownDropper();
        root->Close();
    }
}

TEST_F(CLQDropperTest, MovingIntoANestedDropperErasesTheOuterMarkerBeforeTheInnerMarks)
{
    // The outer column: a leaf, the inner dropper (a column of two leaves, 40 px), a leaf.
    RefPtr<CLKLayoutBox> column = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    MarkerPainter innerPainter("inner", kInnerMark, marks);
    LoggingProvider innerProvider;
    innerProvider.answer = &innerPainter;
    RefPtr<CLQDropper> inner = MakeRef<CLQDropper>(MakeColumn(2, false, 0).Get(), 1u);
    inner->SetFirstProvider(&innerProvider);
    HearingEventer innerHeard;
    inner->AddEventer(&innerHeard, 0, false);
    // The outer leaf spans 0 to 10, the inner dropper 10 to 50 with its leaves at 10 to 30 and 30
    // to 50, and the last leaf 50 to 60. The drags at y 5, 15 and 55 therefore hit the outer, the
    // inner and again the outer dropper.
    const int heights[] = {10, 40, 10};
    for (int i = 0; i < 3; ++i) {
        RefPtr<IGPWidgetImpl> child(i == 1 ? static_cast<IGPWidgetImpl*>(inner.Get())
                                           : static_cast<IGPWidgetImpl*>(MakeRef<FilledLeaf>(false).Get()));
        IGPWidgetSeatImpl* seat = column->InsertChild(child.Get(), false);
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(1, heights[i]);
    }
    Build(column.Get());

    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 5)));
    EXPECT_EQ(surface.At(50, 5), kOuterMark);
    // Only the hook can set this, so the check below also fails when the inner marker is never
    // drawn.
    bool outerGoneFirst = false;
    innerPainter.beforeDraw = [&] { outerGoneFirst = surface.At(50, 5) != kOuterMark; };
    marks.clear();
    EXPECT_TRUE(Drag(GPDragRecord::kOver, CGPPoint(50, 15)));
    EXPECT_TRUE(outerGoneFirst) << "the outer marker is erased before the inner one is drawn";
    // The inner dropper's first leaf (0,10)-(100,30) is inflated, clipped to that dropper's top at
    // 10 and deflated, which leaves 11 as the top and 30 as the bottom.
    EXPECT_EQ(marks, (PieceLog{"inner (1,11,99,30)"}));
    EXPECT_EQ(*root->GetDragCaptureSlot(), inner.Get());
    EXPECT_EQ(data->GetKind(), 1);
    EXPECT_EQ(DropCodes(), (std::vector<uint32_t>{24})) << "the outer dropper located only on enter";
    EXPECT_EQ(DropCodesOf(innerHeard, inner.Get()), (std::vector<uint32_t>{24}));

    // Back out into the outer dropper: the inner one is told the drag left.
    innerPainter.beforeDraw = nullptr;
    EXPECT_TRUE(Drag(GPDragRecord::kOver, CGPPoint(50, 55)));
    EXPECT_EQ(*root->GetDragCaptureSlot(), dropper.Get());
    EXPECT_EQ(surface.At(50, 15), kLeafInk);
    EXPECT_EQ(surface.At(50, 55), kOuterMark);
    Drag(GPDragRecord::kLeave, CGPPoint(50, 55));
    EXPECT_TRUE(SameAsSnapshot());

    // The inner painter, provider and subscriber are locals, while the fixture keeps the inner
    // dropper alive in its tree until after the test body. They must be unhooked before they go
    // out of scope.
    inner->RemoveEventer(&innerHeard);
    inner->SetFirstProvider(nullptr);
    TearDownDropper();
}

TEST_F(CLQDropperTest, ASubscriberThatDestroysTheDropperLeavesNoDanglingSlot)
{
    Build(MakeColumn(3, false, 0).Get());
    heard.m_onEvent = [&](uint32_t code, IBDPropBag*) {
        // The check for null keeps a further 24 from running the removal on a dropper that is
        // already gone.
        if (code != kEventDragOver || !dropper)
            return;
        // Unhooking comes first, since the dropper may be destroyed once the box and the fixture
        // have let go of it. All this happens while the dropper is still raising its event, so it
        // must cope with its own removal when the call returns.
        dropper->RemoveEventer(&heard);
        dropper->SetFirstProvider(nullptr);
        top->RemoveChild(dropper.Get());
        dropper = nullptr;
    };
    Drag(GPDragRecord::kEnter, CGPPoint(50, 25));
    EXPECT_FALSE(dropper);
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr) << "the dropper cleared the slot as it went";
    // The next messages find neither the dropper nor a slot naming it.
    EXPECT_FALSE(Drag(GPDragRecord::kOver, CGPPoint(50, 30)));
    EXPECT_FALSE(Drag(GPDragRecord::kLeave, CGPPoint(50, 30)));
    EXPECT_EQ(DropCodes(), (std::vector<uint32_t>{24}));
}

TEST_F(CLQDropperTest, BadInputAndMissingPartsChangeNothingOrReportNull)
{
    Build(MakeColumn(3, false, 0).Get());
    // An unknown drag detail: not handled, no event, no slot.
    EXPECT_FALSE(Drag(7, CGPPoint(50, 25)));
    EXPECT_TRUE(DropCodes().empty());
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);
    // No drag data: the events come with "data" null.
    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 25), nullptr));
    ASSERT_EQ(DropCodes(), (std::vector<uint32_t>{24}));
    EXPECT_EQ(Object(0, "data"), nullptr);
    // Locating the seat does not depend on the data, so it is still named.
    EXPECT_NE(Object(0, "seat"), nullptr);
    Drag(GPDragRecord::kLeave, CGPPoint(50, 25), nullptr);
    EXPECT_TRUE(SameAsSnapshot());
    // Direct calls without an event or point.
    EXPECT_FALSE(dropper->OnDragLeave(nullptr, nullptr));
    EXPECT_FALSE(dropper->OnMouse(nullptr, nullptr, nullptr));
    TearDownDropper();
}

TEST_F(CLQDropperTest, ADropOnADropperWithoutChildrenNamesNoSeats)
{
    Build(MakeColumn(0, false, 0).Get());
    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 25)));
    EXPECT_TRUE(Drag(GPDragRecord::kDrop, CGPPoint(50, 25)));
    // With no leaf to locate, the enter and the drop still raise their events and the effect is
    // still set; only the seat names stay null.
    EXPECT_EQ(DropCodes(), (std::vector<uint32_t>{24, 24, 25}));
    for (const char* name : {"seat", "seat_parent", "near_prev", "near_next"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Object(2, name), nullptr);
    }
    EXPECT_EQ(data->GetKind(), 1);
    EXPECT_TRUE(SameAsSnapshot()) << "no seat, no marker";
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);
    TearDownDropper();
}

TEST_F(CLQDropperTest, OutsideAWindowTheDropperLocatesButDrawsNoMarker)
{
    // Driven directly, with no window context: the events come, no marker piece is made, and
    // the dropper destroyed while it holds the slot clears it.
    RefPtr<CLQDropper> alone = MakeRef<CLQDropper>(MakeColumn(3, false, 0).Get(), 1u);
    provider.answer = &painter;
    alone->SetFirstProvider(&provider);
    HearingEventer aloneHeard;
    alone->AddEventer(&aloneHeard, 0, false);
    // Takes the place of the root's capture slot. The dropper writes to it again when it is
    // destroyed, so it has to outlive the dropper.
    IGPWidgetImpl* slot = nullptr;
    CWidgetInputEvent event(kInputDragDrop, GPDragRecord::kEnter, 1, 0, nullptr, nullptr, nullptr, 0,
                            reinterpret_cast<uintptr_t>(data.Get()), nullptr, nullptr, 0);
    const CGPPoint point(5, 5);
    EXPECT_TRUE(alone->OnMouse(&point, &slot, &event));
    EXPECT_EQ(slot, alone.Get());
    EXPECT_EQ(DropCodesOf(aloneHeard, alone.Get()), (std::vector<uint32_t>{24}));
    EXPECT_EQ(alone->GetMarkerPiece(), nullptr);
    EXPECT_TRUE(marks.empty());
    alone->RemoveEventer(&aloneHeard);
    alone->SetFirstProvider(nullptr);
    // Drops the last reference while the slot is still in scope, so the clearing can be seen.
    alone = nullptr;
    EXPECT_EQ(slot, nullptr);
}

TEST_F(CLQDropperTest, ALeaveOutsideEveryWidgetStillReachesTheDropperInTheSlot)
{
    Build(MakeColumn(3, false, 0).Get());
    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 25)));
    EXPECT_EQ(surface.At(50, 30), kOuterMark);
    // (500, 500) is outside the 100 x 80 window, so no widget is found under the point and only
    // the slot leads to the dropper.
    EXPECT_FALSE(Drag(GPDragRecord::kLeave, CGPPoint(500, 500)));
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);
    EXPECT_EQ(data->GetKind(), 0);
    EXPECT_TRUE(SameAsSnapshot()) << "the marker went with the drag";
    TearDownDropper();
}

TEST_F(CLQDropperTest, AClosingRootTellsTheDropperInItsSlotThatTheDragLeft)
{
    // The drag entered and never left (the platform's leave found no widget); the dropper
    // outlives the window.
    Build(MakeColumn(3, false, 0).Get());
    EXPECT_TRUE(Drag(GPDragRecord::kEnter, CGPPoint(50, 25)));
    EXPECT_EQ(surface.At(50, 30), kOuterMark);
    root->Close();
    EXPECT_EQ(*root->GetDragCaptureSlot(), nullptr);
    EXPECT_TRUE(SameAsSnapshot()) << "the marker went with the drag";
    // The extra reference makes the dropper the last to go, after the top box and the root. Its
    // destructor then runs with the root and its slot already gone, so closing must have made it
    // forget the slot.
    RefPtr<CLQDropper> kept = dropper;
    TearDownDropper();
    dropper = nullptr;
    top = nullptr;
    root = nullptr;
    kept = nullptr;
}

// A tree's open levels are the tree's too: a drag over a deeper node names that node under
// the node that holds its level. A row takes the dropper's breadth: beside it, or in the
// indent before it, is over it.
TEST_F(CLQDropperTest, OverATreeTheDeepestNodeUnderThePointIsNamed)
{
    RefPtr<CLKLayoutTree> tree = MakeRef<CLKLayoutTree>(1u);
    CWidgetSeatTreeNode* a = tree->AddNode(MakeRef<FilledLeaf>(false).Get(), nullptr, INT_MAX);
    CWidgetSeatTreeNode* a1 = tree->AddNode(MakeRef<FilledLeaf>(false).Get(), a, INT_MAX);
    CWidgetSeatTreeNode* b = tree->AddNode(MakeRef<FilledLeaf>(false).Get(), nullptr, INT_MAX);
    ASSERT_NE(a1, nullptr);
    // Opening the node shows the deeper row at 20 to 40, between its parent at 0 to 20 and the
    // next top node at 40 to 60.
    a->SetFoldOpen(true);
    Build(tree.Get());
    CGPRect nested;
    // The indent is read from the layout rather than assumed, so the points 2 pixels either side
    // of it stay on the intended sides if its width changes.
    a1->GetRectInWindow(nullptr, &nested);
    ASSERT_GT(nested.left, 0) << "the deeper level is indented";
    ASSERT_EQ(nested.top, 20);

    struct Case
    {
        const char* name;
        CGPPoint point;
        IGPWidgetSeatImpl* seat;
        IGPWidgetSeatImpl* parent;
        IGPWidgetSeatImpl* previous;
    };
    // Neighbours come from the node's own level: the last top node names the open node as its
    // previous one, not the deeper node shown directly above it. Top nodes have no parent seat,
    // and the deeper node, alone in its level, has no previous one.
    const Case cases[] = {
        {"the open node's own row", CGPPoint(5, 10), a, nullptr, nullptr},
        {"beside the open node's row", CGPPoint(60, 10), a, nullptr, nullptr},
        {"the deeper node", CGPPoint(nested.left + 2, 30), a1, a, nullptr},
        {"in the indent before the deeper node", CGPPoint(nested.left - 2, 30), a1, a, nullptr},
        {"beside the deeper node", CGPPoint(90, 30), a1, a, nullptr},
        {"the top node below the branch", CGPPoint(5, 50), b, nullptr, a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.m_heard.clear();
        // A drop with no enter before it locates for itself: it raises 24 and then 25, so index 1
        // is the drop's event.
        EXPECT_TRUE(Drag(GPDragRecord::kDrop, c.point));
        ASSERT_EQ(DropCodes(), (std::vector<uint32_t>{24, 25}));
        EXPECT_EQ(Object(1, "seat"), c.seat);
        EXPECT_EQ(Object(1, "seat_parent"), c.parent);
        EXPECT_EQ(Object(1, "near_prev"), c.previous);
    }
    TearDownDropper();
}

} // namespace
