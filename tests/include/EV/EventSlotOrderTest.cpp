/*
 * Checks the virtual tables of the event and threading interfaces: publishers with their
 * generators and subscribers, and threads with the pools, lockers, waiters and tasks around them.
 * Each test names an interface, the slot its own methods start from and the methods in order. Most
 * start at 22, behind the operations of IQXVObject; the two callback interfaces start at 0 and the
 * thread at 2. Copying a start number from a neighbouring test can therefore give a wrong result.
 */
#include <gtest/gtest.h>

#include "EV/IEVGenerator.h"
#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "EV/IEVThread.h"
#include "EV/IEVThreadLocker.h"
#include "EV/IEVThreadPool.h"
#include "EV/IEVThreadTask.h"
#include "EV/IEVThreadWaiter.h"
#include "EV/IEVThreader.h"
#include "include/support/VirtualSlot.h"

// The slot order of publishers, threads, pools, lockers and waiters; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// Generator handling comes first, followed by subscribing, delivery and the flag. Subscribe and
// SubscribeEvent are separate names with separate slots, as are the two that undo them.
TEST(EventSlotOrderTest, IEVPublisher)
{
    // GetChannel is slot 22, Subscribe 25, Unsubscribe 27, Publish 29 and Dispatch 30. SetFlag,
    // the eleventh row, is 32, and the destructor follows it.
    ExpectSlotOrder<IEVPublisher>("IEVPublisher", 22,
                                  {
                                      QXV_SLOT(IEVPublisher, GetChannel),
                                      QXV_SLOT(IEVPublisher, AddGenerator),
                                      QXV_SLOT(IEVPublisher, RemoveGenerator),
                                      QXV_SLOT(IEVPublisher, Subscribe),
                                      QXV_SLOT(IEVPublisher, SubscribeEvent),
                                      QXV_SLOT(IEVPublisher, Unsubscribe),
                                      QXV_SLOT(IEVPublisher, UnsubscribeEvent),
                                      QXV_SLOT(IEVPublisher, Publish),
                                      QXV_SLOT(IEVPublisher, Dispatch),
                                      QXV_SLOT(IEVPublisher, GetFlag),
                                      QXV_SLOT(IEVPublisher, SetFlag),
                                      kDestructorRow,
                                  });
}

// A generator is called back when subscriptions change, so its implementers depend on the order as
// much as its callers do. Swapping the two rows would report a new subscription as a removed one.
TEST(EventSlotOrderTest, IEVGenerator)
{
    ExpectSlotOrder<IEVGenerator>("IEVGenerator", 0,
                                  {
                                      QXV_SLOT(IEVGenerator, OnSubscribed),
                                      QXV_SLOT(IEVGenerator, OnUnsubscribed),
                                  });
}

// OnEvent has to remain slot 0. Anything virtual declared before it would receive the calls meant
// for it.
TEST(EventSlotOrderTest, IEVSubsciber)
{
    ExpectSlotOrder<IEVSubsciber>("IEVSubsciber", 0,
                                  {
                                      QXV_SLOT(IEVSubsciber, OnEvent),
                                  });
}

// This is the only interface here that starts at 2, so two slots precede Start.
TEST(EventSlotOrderTest, IEVThread)
{
    // Start is slot 2, Resume 4, Suspend 5 and Beat 7. SetUserValue, the ninth row, is 10, with
    // the destructor after it.
    ExpectSlotOrder<IEVThread>("IEVThread", 2,
                               {
                                   QXV_SLOT(IEVThread, Start),
                                   QXV_SLOT(IEVThread, CloseThreadHandle),
                                   QXV_SLOT(IEVThread, Resume),
                                   QXV_SLOT(IEVThread, Suspend),
                                   QXV_SLOT(IEVThread, IsPaused),
                                   QXV_SLOT(IEVThread, Beat),
                                   QXV_SLOT(IEVThread, IsOverdue),
                                   QXV_SLOT(IEVThread, GetUserValue),
                                   QXV_SLOT(IEVThread, SetUserValue),
                                   kDestructorRow,
                               });
}

TEST(EventSlotOrderTest, IEVThreadLocker)
{
    // Lock is slot 22 and Unlock 23. If they traded places, a caller built earlier would unlock
    // where it meant to lock.
    ExpectSlotOrder<IEVThreadLocker>("IEVThreadLocker", 22,
                                     {
                                         QXV_SLOT(IEVThreadLocker, Lock),
                                         QXV_SLOT(IEVThreadLocker, Unlock),
                                         kDestructorRow,
                                     });
}

TEST(EventSlotOrderTest, IEVThreadWaiter)
{
    // Signal comes before Wait, at 22 and 23. The layout equals the locker's, but the meaning of
    // each slot differs.
    ExpectSlotOrder<IEVThreadWaiter>("IEVThreadWaiter", 22,
                                     {
                                         QXV_SLOT(IEVThreadWaiter, Signal),
                                         QXV_SLOT(IEVThreadWaiter, Wait),
                                         kDestructorRow,
                                     });
}

// Some names also occur on a thread, but at other positions: GetUserValue is slot 22 here and 9
// there, and Start is 27 here and 2 there.
TEST(EventSlotOrderTest, IEVThreadPool)
{
    // Post is slot 26, and Start and Stop are 27 and 28, just ahead of the destructor.
    ExpectSlotOrder<IEVThreadPool>("IEVThreadPool", 22,
                                   {
                                       QXV_SLOT(IEVThreadPool, GetUserValue),
                                       QXV_SLOT(IEVThreadPool, SetUserValue),
                                       QXV_SLOT(IEVThreadPool, GetThreadLimit),
                                       QXV_SLOT(IEVThreadPool, IsSlotMode),
                                       QXV_SLOT(IEVThreadPool, Post),
                                       QXV_SLOT(IEVThreadPool, Start),
                                       QXV_SLOT(IEVThreadPool, Stop),
                                       kDestructorRow,
                                   });
}

TEST(EventSlotOrderTest, IEVThreader)
{
    // Post is slot 22 here, not 26 as in the pool, so a threader and a pool can't replace each
    // other behind a compiled call.
    ExpectSlotOrder<IEVThreader>("IEVThreader", 22,
                                 {
                                     QXV_SLOT(IEVThreader, Post),
                                     kDestructorRow,
                                 });
}

TEST(EventSlotOrderTest, IEVThreadTask)
{
    // Run is slot 22, directly behind the inherited operations, and the destructor row comes after
    // it.
    ExpectSlotOrder<IEVThreadTask>("IEVThreadTask", 22,
                                   {
                                       QXV_SLOT(IEVThreadTask, Run),
                                       kDestructorRow,
                                   });
}

} // namespace
