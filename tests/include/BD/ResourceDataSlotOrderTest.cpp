/*
 * Pins the positions at which compiled callers reach the virtual methods of a value array and of a
 * provider and receiver pair. ExpectSlotOrder takes a first slot number and rows in table order,
 * so a row stands for the first number plus its index.
 */
#include <gtest/gtest.h>

#include "BD/IBDDataProvider.h"
#include "BD/IBDDataReceiver.h"
#include "BD/IBDValueArray.h"
#include "include/support/VirtualSlot.h"

// The slot order of the value array and the chunk provider and receiver; see note [virtual
// slots] in include/support/VirtualSlot.h.

namespace {

TEST(ResourceDataSlotOrderTest, IBDValueArray)
{
    // Counting starts at 31, as for the resource table, where 22 operations of IQXVObject and nine
    // of IBDDataObject come first. Add is therefore slot 31 and RemoveAll, five rows later, slot
    // 36.
    ExpectSlotOrder<IBDValueArray>("IBDValueArray", 31,
                                   {
                                       QXV_SLOT(IBDValueArray, Add),
                                       QXV_SLOT(IBDValueArray, InsertAt),
                                       QXV_SLOT(IBDValueArray, GetAt),
                                       QXV_SLOT(IBDValueArray, RemoveAt),
                                       QXV_SLOT(IBDValueArray, GetCount),
                                       QXV_SLOT(IBDValueArray, RemoveAll),
                                   });
}

TEST(ResourceDataSlotOrderTest, DataProviderAndReceiver)
{
    // Numbering from 0 means no inherited operations precede SetReceiver; Destroy is slot 3, ahead
    // of the destructor.
    ExpectSlotOrder<IBDDataProvider>("IBDDataProvider", 0,
                                     {
                                         QXV_SLOT(IBDDataProvider, SetReceiver),
                                         QXV_SLOT(IBDDataProvider, Provide),
                                         QXV_SLOT(IBDDataProvider, GetPath),
                                         QXV_SLOT(IBDDataProvider, Destroy),
                                         kDestructorRow,
                                     });
    ExpectSlotOrder<IBDDataReceiver>("IBDDataReceiver", 0, {QXV_SLOT(IBDDataReceiver, Receive)});
}

} // namespace
