/*
 * Checks the manager's lookup by name and the references it holds on its maps. Names match without
 * regard to case, so "m" and "M" share one entry. GetMap creates an entry only when its second
 * argument is true.
 */
#include "gui/painting/maps/IGPMapManagerImpl.h"

#include <gtest/gtest.h>

#include "common/object/RefPtr.h"
#include "common/support/ReferenceCount.h"
#include "gui/painting/maps/CGPMap.h"

namespace {

TEST(IGPMapManagerImplTest, GetMapMakesMapsOnlyWhenAsked)
{
    IGPMapManagerImpl manager;
    EXPECT_EQ(manager.GetMap("a", false), nullptr);
    EXPECT_EQ(manager.GetMap("a", false), nullptr);
    IGPMap* map = manager.GetMap("a", true);
    ASSERT_NE(map, nullptr);
    // The manager holds the only reference; GetMap adds none for the caller, so the returned
    // pointer is borrowed.
    EXPECT_EQ(ReferenceCountOf(map), 1);
    EXPECT_EQ(manager.GetMap("a", true), map);
    EXPECT_EQ(manager.GetMap("A", false), map);
    EXPECT_EQ(manager.GetMap(nullptr, true), nullptr);
    EXPECT_EQ(map->HitTest(CGPPoint(0, 0), 10, 10), nullptr);
}

TEST(IGPMapManagerImplTest, StoredMapsAreCounted)
{
    RefPtr<CGPMap> first(new CGPMap(0));
    RefPtr<CGPMap> second(new CGPMap(0));
    auto* manager = new IGPMapManagerImpl;
    manager->SetMap("m", first.Get());
    EXPECT_EQ(ReferenceCountOf(first.Get()), 2);
    // Storing under an existing name must release the map it replaces, or first would stay at 2.
    manager->SetMap("M", second.Get());
    EXPECT_EQ(ReferenceCountOf(first.Get()), 1);
    EXPECT_EQ(manager->GetMap("m", false), second.Get());
    manager->RemoveMap("m");
    EXPECT_EQ(ReferenceCountOf(second.Get()), 1);
    EXPECT_EQ(manager->GetMap("m", false), nullptr);
    manager->SetMap("kept", first.Get());
    manager->SetMap(nullptr, second.Get());
    manager->RemoveMap(nullptr);
    // Destroy must release the maps still stored: "kept" brings first to 2, and it has to end at
    // 1.
    manager->Destroy();
    EXPECT_EQ(ReferenceCountOf(first.Get()), 1);
}

} // namespace
