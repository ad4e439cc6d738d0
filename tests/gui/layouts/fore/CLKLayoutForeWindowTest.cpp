/*
 * Drives a fore layout through the root of a window, to see which floating child gets the keys and
 * the wheel. The fixture seats two leaves, puts the layout under a root and arranges it; the
 * leaves write the calls they get to one shared log. A test shows seats, clears the log, sends
 * input through the root and reads the log back.
 */
#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/RootDoubles.h"

namespace {

const CGPRect kForeWindow{0, 0, 300, 200};

// A window whose content stands in a fore layout made without arguments, as the window
// side makes it: two floating children a and b.
class CLKLayoutForeWindowTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        a = MakeRef<RootLeaf>(&log, "a");
        b = MakeRef<RootLeaf>(&log, "b");
        a->m_handlesKey = true;
        seatA = fore->InsertChild(a.Get(), false);
        seatB = fore->InsertChild(b.Get(), false);
        fore->SetSeatRect(seatA, 10, 10, 50, 30);
        fore->SetSeatRect(seatB, 100, 10, 50, 30);
        root = RefPtr<CLKLayoutRooter>::Adopt(new CLKLayoutRooter(fore.Get(), tooltip.Get(), nullptr));
        root->SetGPWindow(&window);
        root->Arrange(&window.m_surface, &kForeWindow);
        // Entries written while the root was set up are dropped, so a test that sends input at
        // once can expect an empty log.
        log.clear();
    }
    void TearDown() override
    {
        root->Close();
        root = nullptr;
        WidgetTest::TearDown();
    }

    RootLog log;
    RootWindow window;
    RefPtr<TestWidget> tooltip = MakeRef<TestWidget>();
    RefPtr<CLKLayoutFore> fore = MakeRef<CLKLayoutFore>();
    RefPtr<RootLeaf> a;
    RefPtr<RootLeaf> b;
    IGPWidgetSeatImpl* seatA = nullptr;
    IGPWidgetSeatImpl* seatB = nullptr;
    RefPtr<CLKLayoutRooter> root;
};

TEST_F(CLKLayoutForeWindowTest, KeysGoToTheActiveChildOnly)
{
    EXPECT_FALSE(root->OnKey(&window, 0x41, 0, 0));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(fore->OnKey(0x41, 0, 0, nullptr));

    fore->ShowSeat(seatB, true, true);
    // Shown last, a takes the active state from b. The key code 0x41 is 65 in decimal, hence
    // "a.key65" below.
    fore->ShowSeat(seatA, true, true);
    log.clear();
    (void)root->OnKey(&window, 0x41, 0, 0);
    EXPECT_EQ(log, (RootLog{"a.key65"}));

    // The window's deactivation deactivates every child: keys find no target then.
    (void)root->SetActive(false);
    EXPECT_FALSE(fore->IsSeatActive(seatA));
    log.clear();
    EXPECT_FALSE(root->OnKey(&window, 0x41, 0, 0));
    EXPECT_TRUE(log.empty());
}

TEST_F(CLKLayoutForeWindowTest, TheWheelReachesTheTopSeatsWidget)
{
    EXPECT_EQ(fore->GetTopWidget(), nullptr);
    fore->ShowSeat(seatA, true, true);
    fore->ShowSeat(seatB, true, true);
    ASSERT_EQ(fore->GetTopWidget(), b.Get());
    log.clear();
    // The point lies over a, whose seat starts at (10, 10), yet b gets the wheel: the target
    // passed in decides, not the position.
    const CGPPoint point(20, 20);
    EXPECT_TRUE(root->OnWheel(fore->GetTopWidget(), &window, &point, 120, 0));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "b.mouse4");

    fore->MinimizeSeat(seatB);
    EXPECT_EQ(fore->GetTopWidget(), a.Get());
}

} // namespace
