/*
 * Checks the free functions that work on a widget tree through its seats: seat rectangles, hit
 * tests, clipping, path splitting, preparing an arrange context, measuring children and finding
 * one by kind. WidgetTreeOpsTest lays out nested boxes and shares one input event among its calls,
 * so fields left over from one search have to be reset before the next. MeasureChildSizesTest
 * chains boxes to painter managers, painters and adjusters, and follows which sizes are measured
 * and which come from the cache.
 */
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/WidgetStateRecord.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/SeatStackRecord.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/support/TestPainters.h"
#include "gui/widgets/support/TestSeats.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A seat whose hit test first sets the event's stop bytes and leaves a floating seat.
class StoppingSeat final : public IGPWidgetSeatImpl
{
public:
    // A stop of 0 sets nothing; 1 and 2 set the first and the second stop byte.
    StoppingSeat(IGPWidget2* owner, uint8_t stop, IGPWidgetSeatImpl* floating)
        : IGPWidgetSeatImpl(owner, 1), m_stop(stop), m_floating(floating)
    {
    }
    // The bytes are set before the base class tests the point, so they take effect even when the
    // seat is missed.
    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out) override
    {
        if (m_stop != 0)
            event->stop[m_stop - 1] = 1;
        event->floatingSeat = m_floating;
        return IGPWidgetSeatImpl::HitTest(point, event, out);
    }

    uint8_t m_stop;
    // Not owned: the test must keep the floating seat alive while the event lists it.
    IGPWidgetSeatImpl* m_floating;
};

// A box of two boxes side by side, the second holding a leaf, all 0-based in their owner:
//   top (0,0,100,50): left (0,0,50,50), right (50,0,100,50) holding leaf (10,10,30,30).
class WidgetTreeOpsTest : public WidgetTest
{
protected:
    // Rectangles are relative to the owner, so the leaf covers (60,10,80,30) when seen from top.
    // The seat of right is kept for comparing it with the hit seat.
    void SetUp() override
    {
        m_top->Add(m_left.Get(), CGPRect(0, 0, 50, 50));
        m_rightSeat = m_top->Add(m_right.Get(), CGPRect(50, 0, 100, 50));
        m_right->Add(m_leaf.Get(), CGPRect(10, 10, 30, 30));
        m_event.surface = &m_spy;
    }

    SpySurface m_spy;
    RefPtr<PaintedBox> m_top = MakeRef<PaintedBox>("top", nullptr);
    RefPtr<PaintedBox> m_left = MakeRef<PaintedBox>("left", nullptr);
    RefPtr<PaintedBox> m_right = MakeRef<PaintedBox>("right", nullptr);
    RefPtr<PaintedBox> m_leaf = MakeRef<PaintedBox>("leaf", nullptr);
    IGPWidgetSeatImpl* m_rightSeat = nullptr;
    // Shared by the calls of a test; a search writes its results into it.
    CWidgetInputEvent m_event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(WidgetTreeOpsTest, SeatRectanglesAreMovedByTheRecordOrigin)
{
    SeatStackRecord record;
    record.origin = CGPPoint(5, 7);
    // Starts with a value that is none of the expected ones, so a function that writes nothing
    // would be noticed.
    CGPRect rect(1, 1, 1, 1);
    ComputeSeatRect(m_right.Get(), &record, &rect, nullptr);
    // The seat (50,0,100,50) moved by (5,7). The local variant below leaves the origin out and
    // gives the seat's own rectangle.
    EXPECT_EQ(rect, CGPRect(55, 7, 105, 57));
    ComputeSeatRectLocal(m_right.Get(), &record, &rect, nullptr);
    EXPECT_EQ(rect, CGPRect(50, 0, 100, 50));
    GetWidgetSeatRect(m_leaf.Get(), &rect);
    EXPECT_EQ(rect, CGPRect(10, 10, 30, 30));
    // Without a seat, or without a widget, the rectangle is empty.
    ComputeSeatRect(m_top.Get(), &record, &rect, nullptr);
    EXPECT_TRUE(rect.IsNull());
    GetWidgetSeatRect(nullptr, &rect);
    EXPECT_TRUE(rect.IsNull());
}

TEST_F(WidgetTreeOpsTest, FindDeepestChildAt)
{
    // In right this is (20,20), which lies inside the leaf. Without the deep flag the starting
    // widget itself is the answer.
    const CGPPoint point(70, 20);
    EXPECT_EQ(FindDeepestChildAt(m_top.Get(), &point, false, &m_event), m_top.Get());
    EXPECT_EQ(FindDeepestChildAt(m_top.Get(), &point, true, &m_event), m_leaf.Get());
    // In right this is (20,45), below the leaf's lower edge at 30, so the descent ends at right.
    const CGPPoint outside(70, 45);
    m_event.origin = CGPPoint();
    EXPECT_EQ(FindDeepestChildAt(m_top.Get(), &outside, true, &m_event), m_right.Get());
}

TEST_F(WidgetTreeOpsTest, HitTestChildSeatsRecordsTheHitSeatAndDescendsWhenDeep)
{
    struct Case
    {
        const char* name;
        CGPPoint point;
        bool deep;
        IGPWidgetImpl* expected;
        bool hitsRight;
    };
    // The hit seat is compared just for the shallow hit on right. The extreme points guard the
    // arithmetic: INT_MIN minus a seat's left edge of 50 does not fit an int, and a wrapped value
    // must not count as a hit.
    const Case cases[] = {
        {"left, not deep", CGPPoint(10, 10), false, m_left.Get(), false},
        {"right, not deep", CGPPoint(70, 20), false, m_right.Get(), true},
        {"right, deep", CGPPoint(70, 20), true, m_leaf.Get(), false},
        {"outside", CGPPoint(150, 20), false, nullptr, false},
        {"INT_MIN", CGPPoint(INT_MIN, INT_MIN), true, nullptr, false},
        {"INT_MAX", CGPPoint(INT_MAX, INT_MAX), true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The origin goes back to zero so that a descent in one case cannot shift the point of the
        // next.
        m_event.origin = CGPPoint();
        // The walk uses the iterator up, so each case takes a new one.
        IteratorGuard seats(m_top->NewSeatIterator(1));
        EXPECT_EQ(HitTestChildSeats(seats.Get(), &c.point, c.deep, &m_event), c.expected);
        if (c.hitsRight) {
            EXPECT_EQ(m_event.hitSeat, m_rightSeat);
        }
    }
    EXPECT_EQ(HitTestChildSeats(nullptr, &cases[0].point, false, &m_event), nullptr);
}

TEST_F(WidgetTreeOpsTest, StopBytesEndTheWalk)
{
    RefPtr<PaintedBox> box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<PaintedBox> a = MakeRef<PaintedBox>("a", nullptr);
    RefPtr<PaintedBox> b = MakeRef<PaintedBox>("b", nullptr);
    RefPtr<IGPWidgetSeatImpl> floating = MakeRef<IGPWidgetSeatImpl>(box.Get(), 1u);
    struct Case
    {
        const char* name;
        uint8_t stop;
        size_t asked; // how many seats were walked: the floating seats gathered
    };
    // Byte 1 ends the walk and reports the first seat as stoppingSeat, with lastSeat null. Byte 2
    // also ends it there but reports the seat as lastSeat. Without a stop both seats are asked and
    // the second is the last. The cases share the event, so a stop byte or stoppingSeat surviving
    // from one walk would spoil the next.
    const Case cases[] = {{"stop byte 1", 1, 1}, {"stop byte 2", 2, 1}, {"no stop", 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->m_seats.clear();
        RefPtr<StoppingSeat> first = MakeRef<StoppingSeat>(box.Get(), c.stop, floating.Get());
        RefPtr<StoppingSeat> second = MakeRef<StoppingSeat>(box.Get(), 0, floating.Get());
        first->SetWidget(a.Get());
        first->SetOwnRect(CGPRect(0, 0, 10, 10));
        second->SetWidget(b.Get());
        second->SetOwnRect(CGPRect(10, 0, 20, 10));
        box->m_seats = {first, second};
        // Floating seats add up in the event, so the list is emptied to count this walk alone.
        m_event.floatingSeats.clear();
        // Outside both seats: a hit would end the walk too and hide the effect of the stop bytes.
        const CGPPoint point(50, 50);
        IteratorGuard seats(box->NewSeatIterator(1));
        EXPECT_EQ(HitTestChildSeats(seats.Get(), &point, false, &m_event), nullptr);
        EXPECT_EQ(m_event.floatingSeats.size(), c.asked);
        EXPECT_EQ(m_event.stoppingSeat, c.stop == 1 ? first.Get() : nullptr);
        EXPECT_EQ(m_event.lastSeat, c.stop == 1 ? nullptr : (c.stop == 2 ? first.Get() : second.Get()));
        EXPECT_EQ(m_event.hitSeat, nullptr);
        // The widgets a and b outlive the seats of this round, so the seats are taken out and
        // untied from them before the next round makes new ones.
        box->m_seats.clear();
        first->SetWidget(nullptr);
        second->SetWidget(nullptr);
    }
}

TEST_F(WidgetTreeOpsTest, PushSurfaceClipOnlyWhenAsked)
{
    const CGPRect rect(1, 2, 3, 4);
    // When not asked, the surface is left alone and the null token says that there is no clip to
    // end.
    EXPECT_EQ(PushSurfaceClip(&m_spy, &rect, false), nullptr);
    EXPECT_TRUE(m_spy.calls.empty());
    GPClipToken* token = PushSurfaceClip(&m_spy, &rect, true);
    EXPECT_NE(token, nullptr);
    EXPECT_EQ(m_spy.calls, (SpySurface::Calls{"BeginClipRegion {(1,2,3,4)},1"}));
}

TEST(WidgetPathPartTest, SplitsAtTheFirstSeparatorAfterTheFirstCharacter)
{
    struct Case
    {
        const char* text;
        const char* part;
        const char* rest;
    };
    // The search for a separator starts at the second character, so a leading one belongs to the
    // part: "/x/y" gives "/x" and "y", and "//" gives "/" with nothing left. The separator that
    // splits is in neither half.
    const Case cases[] = {
        {"a/b/c", "a", "b/c"}, {"abc", "abc", ""}, {"a\\b", "a", "b"}, {"/", "/", ""},
        {"//", "/", ""},       {"a/", "a", ""},    {"", "", ""},       {"/x/y", "/x", "y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The function moves this pointer past the part and its separator; the part comes back as
        // a buffer of its own. Empty text gives an empty part, while null gives null, so a caller
        // can tell them apart.
        const char* text = c.text;
        std::unique_ptr<char[]> part = GetWidgetPathPart(&text);
        ASSERT_NE(part, nullptr);
        EXPECT_STREQ(part.get(), c.part);
        EXPECT_STREQ(text, c.rest);
    }
    const char* none = nullptr;
    EXPECT_EQ(GetWidgetPathPart(&none), nullptr);
    EXPECT_EQ(GetWidgetPathPart(nullptr), nullptr);
}

TEST_F(WidgetTest, InitArrangeContextClimbsWithNotice255AndKeepsOnlyItsFields)
{
    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
    RecordingSeat* seat = layout->AddSeat(leaf.Get());
    // Lets the adjuster of the layout through to the leaf, where it is expected as the inherited
    // adjuster.
    seat->SetPassAdjuster(true);
    RefPtr<TestWidget> adjuster = MakeRef<TestWidget>();
    layout->m_adjuster = adjuster.Get();
    WidgetStateRecord state;
    auto* styles = reinterpret_cast<IGPStyleSheetStack*>(0x40);
    ArrangeContext context;
    // Leftovers of an earlier use: 77 and 9 must both be back at 0 afterwards, which shows that
    // the context is reset and not just added to.
    context.availableWidth = 77;
    context.flag2 = 9;
    InitArrangeContext(leaf.Get(), &state, styles, &context);
    // Exactly one notice reaches the layout, although it is the leaf that is passed in.
    EXPECT_EQ(layout->m_notices, std::vector<uint32_t>{255});
    EXPECT_EQ(state.styleSheets, styles);
    EXPECT_EQ(context.scale[0], 100);
    EXPECT_EQ(context.scale[1], 100);
    EXPECT_EQ(context.state, &state);
    EXPECT_EQ(context.inheritedAdjuster, adjuster.Get());
    EXPECT_EQ(context.availableWidth, 0);
    EXPECT_EQ(context.passResult[0], 0);
    EXPECT_EQ(context.passResult[1], 0);
    EXPECT_EQ(context.flag2, 0);
    EXPECT_EQ(context.windowContext, nullptr);
    EXPECT_EQ(context.recorders.horizontal, nullptr);
    EXPECT_EQ(context.measured[0], 0);
    // The first part alone, and for no widget.
    layout->m_notices.clear();
    NotifyArrangeSettings(leaf.Get(), &state, nullptr);
    EXPECT_EQ(layout->m_notices, std::vector<uint32_t>{255});
    // Null style sheets are written too, replacing those from the call above. The state is also
    // filled in when there is no widget to notify.
    EXPECT_EQ(state.styleSheets, nullptr);
    NotifyArrangeSettings(nullptr, &state, styles);
    EXPECT_EQ(state.styleSheets, styles);
}

// Two children measured by their painters' adjusters at 30 x 10 and 20 x 40.
class MeasureChildSizesTest : public WidgetTest
{
protected:
    // The seats get empty rectangles, so the totals can come from the adjusters alone. The third
    // box has no painter manager and must add nothing.
    void SetUp() override
    {
        m_painters[0].m_adjuster = &m_adjusters[0];
        m_painters[1].m_adjuster = &m_adjusters[1];
        m_box->Add(m_children[0].Get(), CGPRect());
        m_box->Add(m_children[1].Get(), CGPRect());
        m_box->Add(m_unpainted.Get(), CGPRect());
    }
    void Measure(bool addUp, int32_t expectedWidth, int32_t expectedHeight)
    {
        int32_t width = 0;
        int32_t height = 0;
        IteratorGuard seats(m_box->NewSeatIterator(1));
        MeasureChildSizes(seats.Get(), nullptr, addUp, &width, &height);
        EXPECT_EQ(width, expectedWidth);
        EXPECT_EQ(height, expectedHeight);
    }

    // The order of the members matters: managers point to painters and boxes to managers, so each
    // is declared before what refers to it and is destroyed after it.
    TestAdjuster m_adjusters[2] = {{30, 10}, {20, 40}};
    TestPainter m_painters[2];
    TestPainterManager m_managers[2] = {TestPainterManager(&m_painters[0]),
                                        TestPainterManager(&m_painters[1])};
    RefPtr<PaintedBox> m_box = MakeRef<PaintedBox>("box", nullptr);
    RefPtr<PaintedBox> m_children[2] = {MakeRef<PaintedBox>("a", &m_managers[0]),
                                        MakeRef<PaintedBox>("b", &m_managers[1])};
    RefPtr<PaintedBox> m_unpainted = MakeRef<PaintedBox>("c", nullptr);
};

TEST_F(MeasureChildSizesTest, AddsUpOrTakesTheLargestAndCachesEachSize)
{
    // Added up, the widths give 30 + 20 = 50 and the heights 10 + 40 = 50. The largest values,
    // used further down, are 30 and 40, which come from different children.
    Measure(true, 50, 50);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Values no adjuster gives, so a size that was not written would show.
        int32_t size[2] = {-7, -7};
        m_children[i]->GetCachedSize(&size[0], &size[1], false);
        EXPECT_EQ(size[0], m_adjusters[i].m_size[0]);
        EXPECT_EQ(size[1], m_adjusters[i].m_size[1]);
        EXPECT_TRUE(m_children[i]->IsSizeCached());
        EXPECT_EQ(m_adjusters[i].m_log, std::vector<std::string>{"preferred 0x0"});
    }
    // Again without dropping the caches: the cached sizes count, nothing is measured.
    Measure(true, 50, 50);
    // Changing the way of combining does not need new measuring, since the cache holds the size of
    // each child and not the total.
    Measure(false, 30, 40);
    EXPECT_EQ(m_adjusters[0].m_log.size(), 1u);
    // A dropped cache measures again.
    m_children[0]->DropSizeCache(false);
    Measure(false, 30, 40);
    // The second entry comes from the dropped cache; the totals stay the same because the adjuster
    // still gives 30 x 10.
    EXPECT_EQ(m_adjusters[0].m_log.size(), 2u);
}

// The chain breaks at a different link for each child: one painter has no adjuster, one manager
// has no painter. Neither may be cached, or a size of 0 would stay in force once the link exists.
TEST_F(MeasureChildSizesTest, PaintersWithoutAdjustersAndManagersWithoutPaintersCountNothing)
{
    m_painters[0].m_adjuster = nullptr;
    m_managers[1].m_painter = nullptr;
    Measure(true, 0, 0);
    EXPECT_FALSE(m_children[0]->IsSizeCached());
    EXPECT_FALSE(m_children[1]->IsSizeCached());
}

TEST_F(WidgetTest, ListSelfOrChild)
{
    // The list and one child share kind 12, so the last argument decides: with true the list
    // itself answers first, with false the search starts at the children and passes over other,
    // which was adopted first but is of kind 3.
    RefPtr<TestContainer> list = MakeRef<TestContainer>(12);
    RefPtr<TestWidget> child = MakeRef<TestWidget>(12);
    RefPtr<TestWidget> other = MakeRef<TestWidget>(3);
    list->Adopt(other.Get());
    list->Adopt(child.Get());
    EXPECT_EQ(ListSelfOrChild(list.Get(), 12, true), list.Get());
    EXPECT_EQ(ListSelfOrChild(list.Get(), 12, false), child.Get());
    EXPECT_EQ(ListSelfOrChild(list.Get(), 3, true), other.Get());
    EXPECT_EQ(ListSelfOrChild(list.Get(), 4, true), nullptr);
    EXPECT_EQ(ListSelfOrChild(nullptr, 12, true), nullptr);
    list->Drop(other.Get());
    list->Drop(child.Get());
}

} // namespace
