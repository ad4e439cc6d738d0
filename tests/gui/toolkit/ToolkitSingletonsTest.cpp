#include "gui/toolkit/ToolkitSingletons.h"

#include <gtest/gtest.h>

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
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

TEST(ToolkitSingletonsTest, TheCleanUpEmptiesTheSharedColourTable)
{
    const int32_t colour = 0x123456;
    (void)GetPainterColorTable()->GetIndex(&colour, 1, 0);
    ReleaseToolkitSingletons();
    const int32_t none = -1;
    for (uint16_t index = 1; index < GetPainterColorTable()->GetCapacity(); ++index)
        EXPECT_EQ(GetPainterColorTable()->GetValue(index, &none, 1, 0), none) << index;
}

} // namespace
