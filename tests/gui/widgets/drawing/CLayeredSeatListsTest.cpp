#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/drawing/CLayeredSeatLists.h"
#include "gui/widgets/support/TestSeats.h"

namespace {

// The order in which the widgets drew, by tag.
std::vector<int>& DrawOrder()
{
    static std::vector<int> order;
    return order;
}

class TaggedWidget final : public TestWidget
{
public:
    explicit TaggedWidget(int tag) : m_tag(tag) {}

    bool Draw(IGPSurface*, WidgetDrawContext*) override
    {
        DrawOrder().push_back(m_tag);
        return true;
    }

    int m_tag;
};

// The tags of the seats whose hit test ran, in order.
std::vector<int>& Asked()
{
    static std::vector<int> asked;
    return asked;
}

// A seat that records its hit tests and may run a step before testing.
class ProbeSeat final : public IGPWidgetSeatImpl
{
public:
    ProbeSeat(IGPWidget2* owner, int tag) : IGPWidgetSeatImpl(owner, 1u), m_tag(tag) {}

    bool HitTest(const CGPPoint* point, CWidgetInputEvent* event, CGPRect* out) override
    {
        Asked().push_back(m_tag);
        if (m_beforeTest)
            m_beforeTest();
        return IGPWidgetSeatImpl::HitTest(point, event, out);
    }

    int m_tag;
    std::function<void()> m_beforeTest;
};

class CLayeredSeatListsTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        DrawOrder().clear();
        Asked().clear();
        event.surface = &spy;
    }

    // A seat of the layout holding a widget with the tag, placed where the hit point (5, 5)
    // misses it unless hit is set.
    ProbeSeat* Seat(int tag, bool hit = false)
    {
        RefPtr<TaggedWidget> widget = MakeRef<TaggedWidget>(tag);
        RefPtr<ProbeSeat> seat = MakeRef<ProbeSeat>(layout.Get(), tag);
        seat->SetOwnRect(hit ? CGPRect(0, 0, 10, 10) : CGPRect(20, 20, 30, 30));
        seat->SetWidget(widget.Get());
        layout->Keep(seat.Get());
        return seat.Get();
    }
    static int TagOf(IGPWidgetSeatImpl* seat)
    {
        return seat != nullptr ? static_cast<TaggedWidget*>(seat->GetWidget())->m_tag : -1;
    }
    IGPWidgetSeatImpl* HitTest(bool throughWidget = false)
    {
        const CGPPoint point(5, 5);
        return lists.HitTest(&point, &event, throughWidget);
    }
    // The tags in hit-test order when nothing is hit.
    std::vector<int> AskedByAMiss()
    {
        Asked().clear();
        EXPECT_EQ(HitTest(), nullptr);
        return Asked();
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    CLayeredSeatLists lists;
    WidgetDrawContext context;
    SpySurface spy;
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
};

TEST_F(CLayeredSeatListsTest, LevelsDrawAndTestInOrderWithTheLastLevelLast)
{
    lists.Add(127, Seat(1270));
    lists.Add(5, Seat(50));
    lists.Add(0, Seat(0));
    lists.Add(5, Seat(51));
    lists.Add(0, nullptr);
    EXPECT_EQ(lists.GetHighestLevel(), 5);
    lists.Draw(nullptr, nullptr, &context, false);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{0, 50, 51, 1270}));
    EXPECT_EQ(AskedByAMiss(), (std::vector<int>{0, 50, 51, 1270}));
    // The first seat that hits answers, with the event naming it; the later ones are not asked.
    lists.Add(5, Seat(52, true));
    lists.Add(127, Seat(1271, true));
    Asked().clear();
    IGPWidgetSeatImpl* hit = HitTest();
    EXPECT_EQ(TagOf(hit), 52);
    EXPECT_EQ(event.testedSeat, hit);
    EXPECT_EQ(event.rect, CGPRect(0, 0, 10, 10));
    EXPECT_EQ(Asked(), (std::vector<int>{0, 50, 51, 52}));
}

// Through the widget, each seat tests its seated widget directly: the seat's own hit test
// (and so anything put in the widget's place) is not consulted, the geometry decides.
TEST_F(CLayeredSeatListsTest, ThroughTheWidgetTheSeatedWidgetIsTested)
{
    lists.Add(0, Seat(0));
    lists.Add(0, Seat(1, true));
    IGPWidgetSeatImpl* hit = HitTest(true);
    EXPECT_EQ(TagOf(hit), 1);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(event.rect, CGPRect(0, 0, 10, 10));
    event.surface = nullptr;
    EXPECT_EQ(HitTest(true), nullptr);
}

TEST_F(CLayeredSeatListsTest, SeatsOnlyAtTheLastLevelComeAfterAnEmptyPassOverLevelZero)
{
    lists.Add(127, Seat(1));
    lists.Add(127, Seat(2));
    EXPECT_EQ(lists.GetHighestLevel(), 0);
    lists.Draw(nullptr, nullptr, &context, false);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{1, 2}));
    EXPECT_EQ(AskedByAMiss(), (std::vector<int>{1, 2}));
}

TEST_F(CLayeredSeatListsTest, LevelsAbove127AreFiledAtTheLastLevel)
{
    struct Case
    {
        const char* name;
        uint8_t level;
    };
    constexpr Case kCases[] = {{"128", 128}, {"200", 200}, {"255", 255}};
    int tag = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        lists.Add(c.level, Seat(++tag));
        EXPECT_EQ(lists.GetLevel(127).size(), static_cast<size_t>(tag));
        EXPECT_EQ(lists.GetHighestLevel(), 0);
    }
    lists.Add(126, Seat(126));
    EXPECT_EQ(lists.GetHighestLevel(), 126);
    lists.Draw(nullptr, nullptr, &context, false);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{126, 1, 2, 3}));
}

TEST_F(CLayeredSeatListsTest, ClearReleasesEverySeat)
{
    IGPWidgetSeatImpl* seats[] = {Seat(0, true), Seat(1, true), Seat(2, true)};
    lists.Add(0, seats[0]);
    lists.Add(9, seats[1]);
    lists.Add(127, seats[2]);
    for (IGPWidgetSeatImpl* seat : seats) {
        seat->AddRef();
        EXPECT_EQ(seat->Release(), 2);
    }
    lists.Clear();
    EXPECT_EQ(lists.GetHighestLevel(), 0);
    for (IGPWidgetSeatImpl* seat : seats) {
        seat->AddRef();
        EXPECT_EQ(seat->Release(), 1);
    }
    lists.Draw(nullptr, nullptr, &context, false);
    EXPECT_TRUE(DrawOrder().empty());
    EXPECT_EQ(HitTest(), nullptr);
    EXPECT_TRUE(Asked().empty());
}

TEST_F(CLayeredSeatListsTest, ASeatThatClearsTheListsWhileTheyDrawEndsTheWalk)
{
    ProbeSeat* first = Seat(0);
    lists.Add(0, first);
    lists.Add(0, Seat(1, true));
    lists.Add(127, Seat(2, true));
    first->m_beforeTest = [&] { lists.Clear(); };
    EXPECT_EQ(HitTest(), nullptr);
    EXPECT_EQ(Asked(), (std::vector<int>{0}));
}

} // namespace
