#include "gui/widgets/registry/CWidgetRegistry.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/temporaries/CWidgetTempNameSpaces.h"
#include "gui/widgets/temporaries/CWidgetTemps.h"

namespace {

class CWidgetRegistryTest : public WidgetTest
{
};

TEST_F(CWidgetRegistryTest, APartIsMadeOnceAndTheRelationsOnlyWhenAsked)
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(GetWidgetRegistry(), registry);
    EXPECT_EQ(registry->GetSeatRelation(false), nullptr);
    EXPECT_NE(registry->GetTemps(), nullptr);
    EXPECT_EQ(registry->GetTemps(), registry->GetTemps());
    EXPECT_EQ(registry->GetObjectTotes(), registry->GetObjectTotes());
    EXPECT_EQ(registry->GetSeatObjectTotes(), registry->GetSeatObjectTotes());
    EXPECT_NE(registry->GetSeatObjectTotes(), registry->GetObjectTotes());
    EXPECT_EQ(registry->GetEventers(), registry->GetEventers());
    EXPECT_EQ(registry->GetRooters(), registry->GetRooters());
    EXPECT_EQ(registry->GetRefrenceManager(), registry->GetRefrenceManager());
    EXPECT_NE(registry->GetSeatSubscibers(), nullptr);
    EXPECT_EQ(registry->GetSeatSubscibers(), registry->GetSeatSubscibers());
    EXPECT_EQ(registry->GetAlertManager(), registry->GetAlertManager());
    CWidgetSeatRelation* relations = registry->GetSeatRelation(true);
    EXPECT_NE(relations, nullptr);
    EXPECT_EQ(registry->GetSeatRelation(false), relations);
    EXPECT_EQ(registry->GetSeatTies(), registry->GetSeatTies());
    EXPECT_EQ(registry->GetMouseShower(false), nullptr);
    CWidgetMouseShower* shower = registry->GetMouseShower(true);
    EXPECT_NE(shower, nullptr);
    EXPECT_EQ(registry->GetMouseShower(false), shower);
    EXPECT_NE(registry->GetEmergerManager(), nullptr);
    EXPECT_EQ(registry->GetEmergerManager(), registry->GetEmergerManager());
    EXPECT_NE(registry->GetOverlayManager(), nullptr);
    EXPECT_EQ(registry->GetOverlayManager(), registry->GetOverlayManager());
}

// A detached subtree with a parked id table and a parked focuser, kept alive by the
// temporaries only, is freed with the registry; its destructors find every part absent.
TEST_F(CWidgetRegistryTest, FreeingFreesParkedWidgetsAndMakesNoPartAgain)
{
    const int destroyed = WidgetTally::Destroyed();
    const int made = MakeTreeKeptByTheRegistry();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed);
    FreeWidgetRegistry();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
    FreeWidgetRegistry();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
}

TEST_F(CWidgetRegistryTest, ObjectTotesAreMadeOnRequest)
{
    CWidgetObjectTotes totes;
    int key = 0;
    EXPECT_EQ(totes.GetTote(&key, false), nullptr);
    IBDPropBag* bag = totes.GetTote(&key, true);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(totes.GetTote(&key, true), bag);
    EXPECT_EQ(totes.GetTote(nullptr, true), nullptr);
    totes.Remove(&key);
    EXPECT_EQ(totes.GetTote(&key, false), nullptr);
    totes.Remove(&key);
}

} // namespace
