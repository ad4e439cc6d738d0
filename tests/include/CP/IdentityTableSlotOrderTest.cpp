#include <gtest/gtest.h>

#include "CP/ICPIdVariable.h"
#include "CP/ICPIdentityTable.h"
#include "include/support/VirtualSlot.h"

// The slot order of the identity table and its variables, which the script compilers of
// other libraries call; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(IdentityTableSlotOrderTest, ICPIdentityTable)
{
    ExpectSlotOrder<ICPIdentityTable>("ICPIdentityTable", 22,
                                      {
                                          QXV_SLOT(ICPIdentityTable, AddNames),
                                          QXV_SLOT(ICPIdentityTable, SetVariable),
                                          QXV_SLOT(ICPIdentityTable, SetVariableMarked),
                                          QXV_SLOT(ICPIdentityTable, FindVariable),
                                          QXV_SLOT(ICPIdentityTable, NewArray),
                                          QXV_SLOT(ICPIdentityTable, FindArray),
                                          QXV_SLOT(ICPIdentityTable, NewPointer),
                                          QXV_SLOT(ICPIdentityTable, FindPointer),
                                          QXV_SLOT(ICPIdentityTable, SetFunction),
                                          QXV_SLOT(ICPIdentityTable, FindFunction),
                                          QXV_SLOT(ICPIdentityTable, NewClassKind1),
                                          QXV_SLOT(ICPIdentityTable, FindClassKind1),
                                          QXV_SLOT(ICPIdentityTable, NewClassKind2),
                                          QXV_SLOT(ICPIdentityTable, FindClassKind2),
                                          QXV_SLOT(ICPIdentityTable, NewClass),
                                          QXV_SLOT(ICPIdentityTable, FindClass),
                                          QXV_SLOT(ICPIdentityTable, Find),
                                          QXV_SLOT(ICPIdentityTable, RemoveAll),
                                      });
}

TEST(IdentityTableSlotOrderTest, ICPIdVariable)
{
    ExpectSlotOrder<ICPIdVariable>("ICPIdVariable", 22,
                                   {
                                       QXV_SLOT(ICPIdVariable, GetMark),
                                       QXV_SLOT(ICPIdVariable, GetKindNumber),
                                       QXV_SLOT(ICPIdVariable, GetTypeObject),
                                       QXV_SLOT(ICPIdVariable, SetKindNumber),
                                       QXV_SLOT(ICPIdVariable, GetWord),
                                       QXV_SLOT(ICPIdVariable, SetWord),
                                       QXV_SLOT(ICPIdVariable, GetValue),
                                       QXV_SLOT(ICPIdVariable, SetValue),
                                       QXV_SLOT(ICPIdVariable, GetFlag),
                                       QXV_SLOT(ICPIdVariable, SetFlag),
                                   });
}

} // namespace
