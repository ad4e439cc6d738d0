/*
 * Checks a drawer that keeps entries of an object, a seat and a rectangle, draws them oldest first
 * and hit-tests them newest first. Stub seats write each draw and hit test into one shared log, so
 * its order shows the order of the walk. Reference counts show what the drawer holds, and the
 * event's target shows which object a hit test was run for.
 */
#include "gui/widgets/drawing/CGPEmergerDrawer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

using DrawLog = std::vector<std::string>;

// An emerging seat that shows a widget, is hit inside its area and logs its draws.
class StubEmergingSeat final : public IGPWidgetSeatImpl
{
public:
    StubEmergingSeat(DrawLog& log, const char* name, IGPWidgetImpl* shown, CGPRect area)
        : IGPWidgetSeatImpl(nullptr, 1), m_log(log), m_name(name), m_shown(shown), m_area(area)
    {
    }
    IGPWidgetImpl* GetWidget() override { return m_shown.Get(); }
    bool Draw(IGPSurface*, const CGPRect* clip, WidgetDrawContext*, bool) override
    {
        // Logs the corner of the clip it is handed and not of its own area, so the log tells which
        // rectangle the drawer has stored for the entry.
        m_log.push_back(m_name + " " + std::to_string(clip->left) + "," + std::to_string(clip->top));
        return true;
    }
    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect*) override
    {
        // Written before the answer is known, so seats that miss appear in the log as well.
        m_log.push_back(m_name + " hit-tested");
        // Keeps the target as it stood during the test. The drawer may put it back after a miss,
        // so the event alone could not show it later.
        seenTarget = event->targetWidget;
        return m_area.PtInRect(point->x, point->y, CGPRect::Edges::Exclusive);
    }

    IGPWidgetImpl* seenTarget = nullptr;

private:
    DrawLog& m_log;
    std::string m_name;
    RefPtr<IGPWidgetImpl> m_shown;
    CGPRect m_area;
};

CWidgetInputEvent MakeEvent()
{
    // The event starts without a target widget, so a target found after a hit test was put there
    // by the drawer.
    return CWidgetInputEvent(3, 1, 0, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
}

class CGPEmergerDrawerTest : public WidgetTest
{
protected:
    // Declared before the seats, which keep a reference to it, so that it is destroyed after them.
    DrawLog log;
    RefPtr<TestWidget> emerger1 = MakeRef<TestWidget>();
    RefPtr<TestWidget> emerger2 = MakeRef<TestWidget>();
    RefPtr<TestWidget> shown1 = MakeRef<TestWidget>();
    RefPtr<TestWidget> shown2 = MakeRef<TestWidget>();
    // The two areas overlap between 20 and 50 on both axes: (30, 30) lies in both, (5, 5) in this
    // one alone and (90, 90) in neither.
    RefPtr<StubEmergingSeat> seat1 =
        MakeRef<StubEmergingSeat>(log, "s1", shown1.Get(), CGPRect(0, 0, 50, 50));
    RefPtr<StubEmergingSeat> seat2 =
        MakeRef<StubEmergingSeat>(log, "s2", shown2.Get(), CGPRect(20, 20, 80, 80));
};

TEST_F(CGPEmergerDrawerTest, AddingTheSameObjectAndSeatAgainOnlyTakesTheNewRectangle)
{
    CGPEmergerDrawer drawer;
    const CGPRect r1(1, 2, 3, 4), r2(5, 6, 7, 8);
    drawer.Add(emerger1.Get(), seat1.Get(), &r1);
    // The same pair again replaces the rectangle, so the draw below logs 5,6 and not 1,2. The
    // three calls after it each lack one argument and change nothing, not even the stored
    // rectangle.
    drawer.Add(emerger1.Get(), seat1.Get(), &r2);
    drawer.Add(nullptr, seat1.Get(), &r1);
    drawer.Add(emerger1.Get(), nullptr, &r1);
    drawer.Add(emerger1.Get(), seat1.Get(), nullptr);
    EXPECT_EQ(drawer.GetCount(), 1);
    // One reference is the fixture's and one the drawer's. A repeated Add that took another would
    // give 3.
    EXPECT_EQ(CountOf(emerger1.Get()), 2);
    EXPECT_EQ(CountOf(seat1.Get()), 2);
    drawer.DrawAll(nullptr, nullptr);
    EXPECT_EQ(log, (DrawLog{"s1 5,6"}));

    drawer.Clear();
    EXPECT_EQ(drawer.GetCount(), 0);
    EXPECT_EQ(CountOf(emerger1.Get()), 1);
    EXPECT_EQ(CountOf(seat1.Get()), 1);
    drawer.Add(emerger1.Get(), seat1.Get(), &r1); // usable after a clear
    EXPECT_EQ(drawer.GetCount(), 1);
}

TEST_F(CGPEmergerDrawerTest, DrawsOldestFirstAndHitTestsTheTopmostFirst)
{
    CGPEmergerDrawer drawer;
    const CGPRect r1(0, 0, 50, 50), r2(20, 20, 80, 80);
    drawer.Add(emerger1.Get(), seat1.Get(), &r1);
    drawer.Add(emerger2.Get(), seat2.Get(), &r2);
    drawer.DrawAll(nullptr, nullptr);
    EXPECT_EQ(log, (DrawLog{"s1 0,0", "s2 20,20"}));
    log.clear();

    struct Case
    {
        const char* name;
        CGPPoint point;
        IGPWidgetImpl* expected;
        DrawLog tested;
    };
    const Case cases[] = {
        {"overlap: the newer on top", CGPPoint(30, 30), shown2.Get(), {"s2 hit-tested"}},
        {"the older only", CGPPoint(5, 5), shown1.Get(), {"s2 hit-tested", "s1 hit-tested"}},
        {"neither", CGPPoint(90, 90), nullptr, {"s2 hit-tested", "s1 hit-tested"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWidgetInputEvent event = MakeEvent();
        // At (30, 30) the newer seat hits and the older one is not asked. At (5, 5) the newer
        // misses first, so both are logged.
        EXPECT_EQ(drawer.HitTest(&c.point, &event), c.expected);
        EXPECT_EQ(log, c.tested);
        log.clear();
        // The hit entry's object is the event's target; a miss leaves the target alone.
        EXPECT_EQ(event.targetWidget, c.expected == shown2.Get()   ? emerger2.Get()
                                      : c.expected == shown1.Get() ? emerger1.Get()
                                                                   : nullptr);
    }
    // Seat one was last asked at (90, 90), where it missed and the event ended without a target.
    // It still saw its own object, so the drawer sets the target before each test and takes it
    // back after a miss.
    EXPECT_EQ(seat1->seenTarget, emerger1.Get());
    CWidgetInputEvent event = MakeEvent();
    EXPECT_EQ(drawer.HitTest(nullptr, &event), nullptr);
    EXPECT_EQ(drawer.HitTest(&cases[0].point, nullptr), nullptr);
}

// A seat that adds another entry while it is drawn does not disturb the walk.
TEST_F(CGPEmergerDrawerTest, ADrawnSeatMayAddEntries)
{
    CGPEmergerDrawer drawer;
    const CGPRect r1(0, 0, 50, 50), r2(20, 20, 80, 80);
    drawer.Add(emerger1.Get(), seat1.Get(), &r1);
    // Its Draw adds to the drawer that is drawing it. That may move the stored entries, so the
    // walk must not rely on references into them. The object and seat are borrowed from the
    // fixture.
    class AddingSeat final : public IGPWidgetSeatImpl
    {
    public:
        AddingSeat(CGPEmergerDrawer& drawer, IGPWidgetImpl* object, IGPWidgetSeatBase* seat, CGPRect rect)
            : IGPWidgetSeatImpl(nullptr, 1), m_drawer(drawer), m_object(object), m_seat(seat), m_rect(rect)
        {
        }
        bool Draw(IGPSurface*, const CGPRect*, WidgetDrawContext*, bool) override
        {
            m_drawer.Add(m_object, m_seat, &m_rect);
            return true;
        }

    private:
        CGPEmergerDrawer& m_drawer;
        IGPWidgetImpl* m_object;
        IGPWidgetSeatBase* m_seat;
        CGPRect m_rect;
    };
    auto adding = MakeRef<AddingSeat>(drawer, emerger2.Get(), seat2.Get(), r2);
    drawer.Add(emerger2.Get(), adding.Get(), &r2);
    drawer.DrawAll(nullptr, nullptr);
    // The adding seat logs nothing itself. The entry it adds would have logged "s2 20,20", so its
    // absence shows that a pass draws just the entries present when it began.
    EXPECT_EQ(log, (DrawLog{"s1 0,0"}));
    // The second and third entries share an object but have different seats, so they count as
    // separate entries.
    EXPECT_EQ(drawer.GetCount(), 3);
}

} // namespace
