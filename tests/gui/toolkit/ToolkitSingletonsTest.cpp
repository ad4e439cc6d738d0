#include "gui/toolkit/ToolkitSingletons.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A detached tree kept alive by its parked names and focuser only; the clean-up frees it
// once, and running it again changes nothing.
TEST(ToolkitSingletonsTest, TheCleanUpFreesTheRegistryOnce)
{
    const int destroyed = WidgetTally::Destroyed();
    {
        RefPtr<TestContainer> top = MakeRef<TestContainer>();
        RefPtr<TestWidget> leaf = MakeRef<TestWidget>();
        top->Adopt(leaf.Get());
        leaf->SetId(3);
        RefPtr<TestFocuser> focuser = MakeRef<TestFocuser>(8);
        top->AddFocuser(focuser.Get());
        ASSERT_NE(GetWidgetRegistry()->GetEventers(), nullptr);
    }
    ReleaseToolkitSingletons();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 3);
    ReleaseToolkitSingletons();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + 3);
}

} // namespace
