/*
 * Checks when the widget registry makes its parts, what freeing it destroys, and how parts keyed
 * by a seat forget a seat that ends. Most getters make their part on the first call and return the
 * same one afterwards; those for the seat relations and the mouse shower make it only when passed
 * true. The Peek calls return a part without making it, which lets a test see that none was made.
 * FreeWidgetRegistry drops everything, and the next GetWidgetRegistry starts with no seat-keyed
 * parts.
 */
#include "gui/widgets/registry/CWidgetRegistry.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CGPAlertManager.h"
#include "gui/widgets/registry/CGPRefrenceManager.h"
#include "gui/widgets/registry/CWidgetEventersRegistry.h"
#include "gui/widgets/registry/CWidgetObjectTotes.h"
#include "gui/widgets/registry/CWidgetRootersRegistry.h"
#include "gui/widgets/registry/CWidgetSeatRelation.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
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
    // Has to run before the call with true further down, after which the relations exist and false
    // returns them as well.
    EXPECT_EQ(registry->GetSeatRelation(false), nullptr);
    EXPECT_NE(registry->GetTemps(), nullptr);
    EXPECT_EQ(registry->GetTemps(), registry->GetTemps());
    EXPECT_EQ(registry->GetObjectTotes(), registry->GetObjectTotes());
    EXPECT_EQ(registry->GetSeatObjectTotes(), registry->GetSeatObjectTotes());
    // Seats and other objects have separate tote tables, so a key in one is not found in the
    // other.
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
    // Still null although many other parts exist by now: making those must not make the shower.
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
    // The tally is not reset here, so the test compares against its value at the start.
    const int destroyed = WidgetTally::Destroyed();
    const int made = MakeTreeKeptByTheRegistry();
    // Nothing has been destroyed yet, which shows that the tree really is being kept alive when
    // the registry is freed.
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed);
    FreeWidgetRegistry();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
    // A second call has nothing left to destroy, so the tally must not move again.
    FreeWidgetRegistry();
    EXPECT_EQ(WidgetTally::Destroyed(), destroyed + made);
}

TEST_F(CWidgetRegistryTest, ObjectTotesAreMadeOnRequest)
{
    CWidgetObjectTotes totes;
    // Only the address serves as the key, so that of a local int will do.
    int key = 0;
    EXPECT_EQ(totes.GetTote(&key, false), nullptr);
    IBDPropBag* bag = totes.GetTote(&key, true);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(totes.GetTote(&key, true), bag);
    EXPECT_EQ(totes.GetTote(nullptr, true), nullptr);
    totes.Remove(&key);
    EXPECT_EQ(totes.GetTote(&key, false), nullptr);
    // Removing a key that has no tote any more must be harmless.
    totes.Remove(&key);
}

// A seat's end takes its entry out of each seat-keyed part, also while another seat keeps
// the part from being empty, and leaves the other's entry alone; a part never made stays
// unmade.
TEST_F(CWidgetRegistryTest, ASeatsEndForgetsItInEverySeatKeyedPart)
{
    // One row per part: add makes an entry for a seat, knows asks whether the seat has one, and
    // isEmpty whether any entry is left. The functions capture nothing and fetch the registry on
    // each call, so no row holds on to a part.
    struct Part
    {
        const char* name;
        void (*add)(IGPWidgetSeatBase* seat, IGPWidgetImpl* widget);
        bool (*knows)(const IGPWidgetSeatBase* seat);
        bool (*isEmpty)();
    };
    static const Part kParts[] = {
        {"relations",
         [](IGPWidgetSeatBase* seat, IGPWidgetImpl* widget) {
             GetWidgetRegistry()->GetSeatRelation(true)->Relate(seat, widget, 1);
         },
         [](const IGPWidgetSeatBase* seat) {
             // A seat without relations gets a null iterator, so whether one comes back is the
             // answer. An iterator that was made has to be ended with Destroy.
             IQXVObjectIterator* walk = GetWidgetRegistry()->GetSeatRelation(false)->NewIterator(
                 const_cast<IGPWidgetSeatBase*>(seat));
             if (walk != nullptr)
                 walk->Destroy();
             return walk != nullptr;
         },
         [] { return GetWidgetRegistry()->PeekSeatRelation()->IsEmpty(); }},
        {"totes",
         [](IGPWidgetSeatBase* seat, IGPWidgetImpl*) {
             GetWidgetRegistry()->GetSeatObjectTotes()->GetTote(seat, true);
         },
         [](const IGPWidgetSeatBase* seat) {
             // Passing false matters: with true the question itself would make the tote and the
             // answer would always be yes.
             return GetWidgetRegistry()->GetSeatObjectTotes()->GetTote(seat, false) != nullptr;
         },
         [] { return GetWidgetRegistry()->PeekSeatObjectTotes()->IsEmpty(); }},
        {"alerts",
         [](IGPWidgetSeatBase* seat, IGPWidgetImpl* widget) {
             GetWidgetRegistry()->GetAlertManager()->Add(seat, widget);
         },
         [](const IGPWidgetSeatBase* seat) {
             return GetWidgetRegistry()->GetAlertManager()->Get(seat) != nullptr;
         },
         [] { return GetWidgetRegistry()->PeekAlertManager()->IsEmpty(); }},
    };
    for (const Part& part : kParts) {
        SCOPED_TRACE(part.name);
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        // Neither seat belongs to a layout, so clearing the pointer below is what ends it.
        RefPtr<IGPWidgetSeatImpl> ending = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
        RefPtr<IGPWidgetSeatImpl> staying = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
        part.add(ending.Get(), widget.Get());
        part.add(staying.Get(), widget.Get());
        // Keeps the address for the lookup after the seat is gone, when it serves only as a key.
        const IGPWidgetSeatBase* ended = ending.Get();
        ASSERT_TRUE(part.knows(ended));
        ending = nullptr;
        EXPECT_FALSE(part.knows(ended));
        EXPECT_TRUE(part.knows(staying.Get()));
        staying = nullptr;
        EXPECT_TRUE(part.isEmpty());
    }
    // Seats ending while no seat-keyed part was ever made make none.
    FreeWidgetRegistry();
    {
        // The inner block ends the seat before the parts are looked at, so both ClearChild and the
        // seat's end are covered.
        RefPtr<IGPWidgetSeatImpl> lone = MakeRef<IGPWidgetSeatImpl>(nullptr, 1u);
        lone->ClearChild();
    }
    CWidgetRegistry* registry = GetWidgetRegistry();
    // Peek is needed here, because a getter such as GetAlertManager would make the part and hide
    // the result.
    EXPECT_EQ(registry->PeekSeatRelation(), nullptr);
    EXPECT_EQ(registry->PeekAlertManager(), nullptr);
    EXPECT_EQ(registry->PeekSeatObjectTotes(), nullptr);
    EXPECT_EQ(registry->PeekEmergerManager(), nullptr);
    EXPECT_EQ(registry->PeekSeatTies(), nullptr);
}

} // namespace
