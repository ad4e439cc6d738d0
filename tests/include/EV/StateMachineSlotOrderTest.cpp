/*
 * Pins where the virtual methods of five state-machine interfaces sit in their vtables, so that a
 * moved, inserted or dropped method shows as a test failure instead of as calls that land on the
 * wrong method. Each test stands alone and hands ExpectSlotOrder the interface, its name as text,
 * the slot of the first row and the rows in slot order. The first slot is 22 where inherited
 * operations come first, and 0 for the driver, which starts its own table.
 */
#include <gtest/gtest.h>

#include "EV/IEVStateDriver.h"
#include "EV/IEVStateMachine.h"
#include "EV/IEVStateTable.h"
#include "EV/IEVTransAction.h"
#include "EV/IEVTransCondition.h"
#include "include/support/VirtualSlot.h"

// The slot order of state machines, state tables, their drivers, conditions and actions; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

TEST(StateMachineSlotOrderTest, IEVStateMachine)
{
    // GetStartState is slot 22, Clear is 29 and the destructor row follows. A method inserted
    // after AddState (24) would push AddConditionTransition from 25 to 26 and shift every later
    // row as well.
    ExpectSlotOrder<IEVStateMachine>("IEVStateMachine", 22,
                                     {
                                         QXV_SLOT(IEVStateMachine, GetStartState),
                                         QXV_SLOT(IEVStateMachine, GetEndState),
                                         QXV_SLOT(IEVStateMachine, AddState),
                                         QXV_SLOT(IEVStateMachine, AddConditionTransition),
                                         QXV_SLOT(IEVStateMachine, AddValueTransition),
                                         QXV_SLOT(IEVStateMachine, AddTransition),
                                         QXV_SLOT(IEVStateMachine, CreateDriver),
                                         QXV_SLOT(IEVStateMachine, Clear),
                                         kDestructorRow,
                                     });
}

TEST(StateMachineSlotOrderTest, IEVStateTable)
{
    // CreateDriver is slot 24 here but 28 in IEVStateMachine, so a shared method name does not
    // mean a shared slot.
    ExpectSlotOrder<IEVStateTable>("IEVStateTable", 22,
                                   {
                                       QXV_SLOT(IEVStateTable, SetCell),
                                       QXV_SLOT(IEVStateTable, FillRow),
                                       QXV_SLOT(IEVStateTable, CreateDriver),
                                       QXV_SLOT(IEVStateTable, GetCell),
                                       QXV_SLOT(IEVStateTable, ClearActions),
                                       kDestructorRow,
                                   });
}

TEST(StateMachineSlotOrderTest, IEVStateDriver)
{
    // Step, Finish and Release take slots 0, 1 and 2. Release is an ordinary operation with its
    // own slot, apart from the destructor row after it.
    ExpectSlotOrder<IEVStateDriver>("IEVStateDriver", 0,
                                    {
                                        QXV_SLOT(IEVStateDriver, Step),
                                        QXV_SLOT(IEVStateDriver, Finish),
                                        QXV_SLOT(IEVStateDriver, Release),
                                        kDestructorRow,
                                    });
}

TEST(StateMachineSlotOrderTest, IEVTransCondition)
{
    // Match is slot 22 and IsSingleRange 24, which puts the destructor row at 25.
    ExpectSlotOrder<IEVTransCondition>("IEVTransCondition", 22,
                                       {
                                           QXV_SLOT(IEVTransCondition, Match),
                                           QXV_SLOT(IEVTransCondition, IsCompound),
                                           QXV_SLOT(IEVTransCondition, IsSingleRange),
                                           kDestructorRow,
                                       });
}

TEST(StateMachineSlotOrderTest, IEVTransAction)
{
    // OnTransition must stay at 22, ahead of Veto at 23; swapping the two declarations would send
    // each call to the other method.
    ExpectSlotOrder<IEVTransAction>("IEVTransAction", 22,
                                    {
                                        QXV_SLOT(IEVTransAction, OnTransition),
                                        QXV_SLOT(IEVTransAction, Veto),
                                        kDestructorRow,
                                    });
}

} // namespace
