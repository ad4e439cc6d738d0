#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiControlX.h"
#include "common_dialog/support/QcdTestKit.h"

// The hover tracking switch the running panel turns on for its scroll frame.

namespace {

using HoverTrackingTest = QcdFactoryTest;

TEST_F(HoverTrackingTest, LayoutsEnterAndLeaveTheRegistry)
{
    RefPtr<IQuiControl> box = QcdAdopt(gui->CreateBox("box", 0));
    auto* control = dynamic_cast<IQuiControlX*>(box.Get());
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->GetListed());
    control->SetHoverTracking(true);
    EXPECT_TRUE(control->GetListed());
    control->SetHoverTracking(true); // unchanged: still entered once
    EXPECT_TRUE(control->GetListed());
    control->SetHoverTracking(false);
    EXPECT_FALSE(control->GetListed());
    control->SetHoverTracking(false);
    EXPECT_FALSE(control->GetListed());
}

} // namespace
