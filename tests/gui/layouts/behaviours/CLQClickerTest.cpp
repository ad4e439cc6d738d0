/*
 * Checks CLQClicker, which raises a click straight from button input, without the tracking run
 * that a CLQButton goes through. The fixture seats a clicker around a leaf and subscribes a
 * listener; tests send input and read the codes, senders and property bags it heard. An area
 * supplier can name the part that was hit, and a button placed inside takes the press for itself.
 */
#include "gui/layouts/behaviours/CLQClicker.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/CLQObjectImpl.h"
#include "common/object/MakeRef.h"
#include "gui/layouts/behaviours/CLQButton.h"
#include "gui/layouts/support/BehaviourDoubles.h"

namespace {

// Answers its area and logs what it was asked; a stack object.
class ClickerAreaSupplier final : public CLQObjectImpl<IGPAreaSupplier>
{
public:
    void AddRef() override { ++m_count; }
    // Never deletes: the supplier is on the stack, and the count only shows who still refers to
    // it.
    int Release() override { return --m_count; }
    int32_t GetAreaAt(const CGPPoint& point, int32_t width, int32_t height, uint32_t) override
    {
        m_asked.push_back(std::to_string(point.x) + "," + std::to_string(point.y) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
        return m_area;
    }

    int m_count = 1;
    int32_t m_area = 4;
    std::vector<std::string> m_asked;
};

// A clicker around a quiet leaf at (10,10)-(110,30), heard by a subscriber.
class CLQClickerTest : public BehaviourRootTest
{
protected:
    void SetUp() override
    {
        BehaviourRootTest::SetUp();
        leaf = MakeRef<QuietLeaf>(&log, "leaf");
        clicker = MakeRef<CLQClicker>(leaf.Get(), 1u);
        clicker->AddEventer(&heard, 0, false);
        Seat(clicker.Get(), CGPRect(10, 10, 110, 30));
        Start();
    }
    void TearDown() override
    {
        clicker->SetAreaSupplier(nullptr);
        clicker->RemoveEventer(&heard);
        BehaviourRootTest::TearDown();
    }

    RefPtr<QuietLeaf> leaf;
    RefPtr<CLQClicker> clicker;
    HearingEventer heard;
};

TEST_F(CLQClickerTest, EveryButtonEventRaisesAClick)
{
    EXPECT_TRUE(Press(CGPPoint(20, 15)));
    EXPECT_TRUE(Release(CGPPoint(20, 15)));
    // The press and the release each raise a click of their own, so one physical click is heard
    // twice.
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{2, 2}));
    EXPECT_TRUE(Input(2, 1, 2, CGPPoint(21, 16)));
    EXPECT_TRUE(Press(CGPPoint(22, 17), 3));
    EXPECT_EQ(heard.Codes(), (std::vector<uint32_t>{2, 2, 2, 2}));
    IBDPropBag* bag = heard.m_heard[2].bag.Get();
    // The bag gives the origin, point and rect in window coordinates. Without a supplier the area
    // is 0.
    EXPECT_EQ(BagPoint(bag, "origin"), "10,10");
    EXPECT_EQ(BagPoint(bag, "point"), "21,16");
    EXPECT_EQ(BagRect(bag, "rect"), "10,10,110,30");
    EXPECT_EQ(bag->GetInt("area"), 0);
    EXPECT_EQ(heard.m_heard[2].sender, clicker.Get());
    // No tracking was started, which is why this test needs no script.
    EXPECT_EQ(window.m_tracks, 0);
    // Pointer input is not a click.
    EXPECT_FALSE(Enter(CGPPoint(20, 15)));
    EXPECT_EQ(heard.m_heard.size(), 4u);
}

TEST_F(CLQClickerTest, AnAreaSupplierNamesTheArea)
{
    ClickerAreaSupplier areas;
    clicker->SetAreaSupplier(&areas);
    EXPECT_EQ(areas.m_count, 2);
    Press(CGPPoint(25, 17));
    ASSERT_EQ(heard.Codes(), (std::vector<uint32_t>{2}));
    EXPECT_EQ(heard.m_heard[0].bag->GetInt("area"), 4);
    // The supplier is asked in the clicker's own coordinates: (25, 17) less the corner (10, 10) is
    // 15,7, within a size of 100x20.
    EXPECT_EQ(areas.m_asked, (std::vector<std::string>{"15,7 100x20"}));
    // The clicker outlives this local supplier, so its reference has to be given back here.
    clicker->SetAreaSupplier(nullptr);
    EXPECT_EQ(areas.m_count, 1);
}

TEST_F(CLQClickerTest, AButtonInsideTakesThePress)
{
    RefPtr<QuietLeaf> inner = MakeRef<QuietLeaf>(&log, "inner");
    RefPtr<CLQButton> button = MakeRef<CLQButton>(inner.Get(), 1u);
    // Replaces the leaf from SetUp, so the press now meets a widget that handles it before the
    // clicker does.
    clicker->SetInnerWidget(button.Get());
    // The inner button tracks the mouse, so unlike the clicker it needs a scripted end.
    window.m_script = {TrackEnd(20, 15)};
    EXPECT_TRUE(Press(CGPPoint(20, 15)));
    EXPECT_EQ(window.m_tracks, 1);
    // The button's own events climb through the clicker; none is the clicker's.
    for (const HeardEvent& event : heard.m_heard)
        EXPECT_NE(event.sender, clicker.Get());
}

} // namespace
