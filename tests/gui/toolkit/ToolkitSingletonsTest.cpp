#include "gui/toolkit/ToolkitSingletons.h"

#include <gtest/gtest.h>

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/richtext/registry/CExTextInstance.h"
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

// The texters' pool goes with the clean-up, its spare rows with it (LeakSanitizer watches).
TEST(ToolkitSingletonsTest, TheCleanUpFreesTheTexterPool)
{
    CExTextInstance* pool = GetTextInstance();
    ASSERT_NE(pool, nullptr);
    pool->Give(CExTextInstance::kRow, pool->Take(CExTextInstance::kRow));
    ASSERT_EQ(pool->GetSpareCount(CExTextInstance::kRow), 1);
    ReleaseToolkitSingletons();
    EXPECT_EQ(GetTextInstance()->GetSpareCount(CExTextInstance::kRow), 0);
    ReleaseToolkitSingletons();
}

} // namespace
