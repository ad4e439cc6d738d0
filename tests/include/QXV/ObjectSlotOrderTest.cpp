/*
 * Pins the table layout of four object interfaces whose tables continue one another. Each test
 * starts counting where the table of the interface below ends: the reference interface fills slots
 * 0 and 1, the caller 2 to 6, the object 7 to 21, and the iterator begins at 22. An operation
 * added to a lower interface therefore moves the slots of those above it, and the starting numbers
 * here and the counts in QuiSlotCounts.h have to move with it.
 */
#include <gtest/gtest.h>

#include "QXV/IQXVObject.h"
#include "QXV/IQXVObjectCaller.h"
#include "QXV/IQXVObjectIterator.h"
#include "QXV/IQXVObjectRef.h"
#include "include/support/VirtualSlot.h"

// The slot order of the object interfaces every framework object implements; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(ObjectSlotOrderTest, IQXVObjectRef)
{
    // There is no destructor row, so the table must end at 2. A virtual destructor declared here
    // would take two slots and shift the interfaces built on this one.
    ExpectSlotOrder<IQXVObjectRef>("IQXVObjectRef", 0,
                                   {
                                       QXV_SLOT(IQXVObjectRef, AddRef),
                                       QXV_SLOT(IQXVObjectRef, Release),
                                   });
}

TEST(ObjectSlotOrderTest, IQXVObjectCaller)
{
    // GetProperty takes slot 2 and Notify slot 6; the table ends at 7, the value of
    // kQuiCallerSlots.
    ExpectSlotOrder<IQXVObjectCaller>("IQXVObjectCaller", 2,
                                      {
                                          QXV_SLOT(IQXVObjectCaller, GetProperty),
                                          QXV_SLOT(IQXVObjectCaller, SetPropertyText),
                                          QXV_SLOT(IQXVObjectCaller, SetProperty),
                                          QXV_SLOT(IQXVObjectCaller, Call),
                                          QXV_SLOT(IQXVObjectCaller, Notify),
                                      });
}

TEST(ObjectSlotOrderTest, IQXVObject)
{
    // Fifteen operations fill slots 7 to 21, with Destroy last. The end at 22 equals
    // kQuiObjectSlots, from which the toolkit's interface counts are built up.
    ExpectSlotOrder<IQXVObject>("IQXVObject", 7,
                                {
                                    QXV_SLOT(IQXVObject, IsKindOf),
                                    QXV_SLOT(IQXVObject, IsTypeOf),
                                    QXV_SLOT(IQXVObject, GetAttachment),
                                    QXV_SLOT(IQXVObject, SetAttachment),
                                    QXV_SLOT(IQXVObject, CreateMemento),
                                    QXV_SLOT(IQXVObject, RestoreMemento),
                                    QXV_SLOT(IQXVObject, GetObjectId),
                                    QXV_SLOT(IQXVObject, WriteText),
                                    QXV_SLOT(IQXVObject, IsEqual),
                                    QXV_SLOT(IQXVObject, MergeFrom),
                                    QXV_SLOT(IQXVObject, CopyFrom),
                                    QXV_SLOT(IQXVObject, Clone),
                                    QXV_SLOT(IQXVObject, SaveProperties),
                                    QXV_SLOT(IQXVObject, CreateChildIterator),
                                    QXV_SLOT(IQXVObject, Destroy),
                                });
}

TEST(ObjectSlotOrderTest, IQXVObjectIterator)
{
    // Nine operations fill slots 22 to 30 and the destructor takes 31 and 32, so the table ends at
    // 33. The destructor has slots here because the object interface below declares none.
    ExpectSlotOrder<IQXVObjectIterator>(
        "IQXVObjectIterator", 22,
        {
            QXV_SLOT(IQXVObjectIterator, First),
            QXV_SLOT(IQXVObjectIterator, Next),
            QXV_SLOT(IQXVObjectIterator, IsEnd),
            QXV_SLOT(IQXVObjectIterator, GetCurrent),
            QXV_SLOT(IQXVObjectIterator, GetCurrentValue),
            QXV_SLOT(IQXVObjectIterator, Prev),
            QXV_SLOT(IQXVObjectIterator, IsForward),
            QXV_SLOT(IQXVObjectIterator, SetForward),
            QXV_SLOT(IQXVObjectIterator, GetCount),
            // Iterators are freed through IQXVObject::Destroy: a Destroy() declared here would
            // override that slot, not take one of its own.
            kDestructorRow,
        });
}

} // namespace
