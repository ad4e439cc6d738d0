#include "gui/toolkit/ToolkitSingletons.h"

#include <gtest/gtest.h>

#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A detached tree kept alive by the registry only: the clean-up frees it once, and running
// it again changes nothing.
TEST(ToolkitSingletonsTest, TheCleanUpFreesTheRegistryOnce)
{
    const int destroyed = WidgetTally::Destroyed();
    const int made = MakeTreeKeptByTheRegistry();
    ASSERT_NE(GetWidgetRegistry()->GetEventers(), nullptr);
    ReleaseToolkitSingletons();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
    ReleaseToolkitSingletons();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
}

} // namespace
