#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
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

class CLayeredSeatListsTest : public WidgetTest
{
protected:
    void SetUp() override { DrawOrder().clear(); }

    // A seat of the layout holding a widget with the tag.
    IGPWidgetSeatImpl* Seat(int tag)
    {
        RefPtr<TaggedWidget> widget = MakeRef<TaggedWidget>(tag);
        return layout->AddSeat(widget.Get());
    }
    static int TagOf(IGPWidgetSeatImpl* seat)
    {
        return seat != nullptr ? static_cast<TaggedWidget*>(seat->GetWidget())->m_tag : -1;
    }
    // The tags in hit-test order: a test that hits nothing records every seat asked.
    std::vector<int> Asked()
    {
        std::vector<int> asked;
        lists.HitTest([&](IGPWidgetSeatImpl* seat) {
            asked.push_back(TagOf(seat));
            return false;
        });
        return asked;
    }

    RefPtr<TestLayout> layout = MakeRef<TestLayout>();
    CLayeredSeatLists lists;
    WidgetDrawContext context;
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
    EXPECT_EQ(Asked(), (std::vector<int>{0, 50, 51, 1270}));
    // The first seat that hits answers; the later ones are not asked.
    std::vector<int> asked;
    IGPWidgetSeatImpl* hit = lists.HitTest([&](IGPWidgetSeatImpl* seat) {
        asked.push_back(TagOf(seat));
        return TagOf(seat) == 50;
    });
    EXPECT_EQ(TagOf(hit), 50);
    EXPECT_EQ(asked, (std::vector<int>{0, 50}));
}

TEST_F(CLayeredSeatListsTest, SeatsOnlyAtTheLastLevelComeAfterAnEmptyPassOverLevelZero)
{
    lists.Add(127, Seat(1));
    lists.Add(127, Seat(2));
    EXPECT_EQ(lists.GetHighestLevel(), 0);
    lists.Draw(nullptr, nullptr, &context, false);
    EXPECT_EQ(DrawOrder(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Asked(), (std::vector<int>{1, 2}));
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
    IGPWidgetSeatImpl* seats[] = {Seat(0), Seat(1), Seat(2)};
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
    EXPECT_EQ(lists.HitTest([](IGPWidgetSeatImpl*) { return true; }), nullptr);
}

TEST_F(CLayeredSeatListsTest, ASeatThatClearsTheListsWhileTheyDrawEndsTheWalk)
{
    lists.Add(0, Seat(0));
    lists.Add(0, Seat(1));
    lists.Add(127, Seat(2));
    std::vector<int> asked;
    EXPECT_EQ(lists.HitTest([&](IGPWidgetSeatImpl* seat) {
        asked.push_back(TagOf(seat));
        lists.Clear();
        return false;
    }),
              nullptr);
    EXPECT_EQ(asked, (std::vector<int>{0}));
}

} // namespace
