/*
 * Checks two holders of a single inner widget. CLOAutonomy lends its own map manager to an input
 * event while the widget below handles it, and CLORefrenceClone holds a copy of the widget it is
 * given instead of the widget itself.
 */
#include "gui/layouts/composition/CLOAutonomy.h"

#include <gtest/gtest.h>

#include "CompositionDoubles.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/composition/CLORefrenceClone.h"
#include "gui/painting/maps/IGPMapManagerImpl.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

namespace {

using CLOAutonomyTest = WidgetTest;

TEST_F(CLOAutonomyTest, InputBelowCarriesTheAutonomysMapManagerOnlyWhileItIsHandled)
{
    RefPtr<CLOAutonomy> autonomy = MakeRef<CLOAutonomy>(1u);
    RefPtr<LoggingLeaf> leaf = MakeRef<LoggingLeaf>();
    autonomy->SetInnerWidget(leaf.Get());
    EXPECT_EQ(autonomy->GetMapManager(false), nullptr);
    // Passing true creates the manager on first use, and later calls return the same one.
    IGPMapManagerImpl* manager = autonomy->GetMapManager(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(autonomy->GetMapManager(true), manager);

    IGPMapManagerImpl previous;
    CWidgetInputEvent event(kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(event.mapManager, nullptr);
    // A manager set beforehand shows that the old value is put back, not merely cleared. The last
    // call checks that a null event is accepted.
    event.mapManager = &previous;
    CGPPoint point(1, 1);
    EXPECT_TRUE(autonomy->OnMouse(&point, nullptr, &event));
    EXPECT_EQ(leaf->m_mapManagerSeen, manager);
    EXPECT_EQ(event.mapManager, &previous);
    EXPECT_TRUE(autonomy->OnMouse(&point, nullptr, nullptr));
}

TEST_F(CLOAutonomyTest, ACloneHolderKeepsAnIndependentCopyWithOneReference)
{
    RefPtr<CLORefrenceClone> holder = MakeRef<CLORefrenceClone>(1u);
    RefPtr<TestContainer> original = MakeRef<TestContainer>();
    original->SetName("original");
    holder->SetInnerWidget(original.Get());
    IGPWidgetImpl* copy = holder->GetInnerWidget();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original.Get());
    EXPECT_STREQ(copy->GetName(), "original");
    EXPECT_EQ(copy->GetParent(), holder.Get());
    EXPECT_EQ(original->GetParent(), nullptr);
    // The holder has the only reference, so copy must not be used once the holder is given null.
    EXPECT_EQ(CountOf(copy), 1);
    holder->SetInnerWidget(nullptr);
    EXPECT_EQ(holder->GetInnerWidget(), nullptr);
}

} // namespace
