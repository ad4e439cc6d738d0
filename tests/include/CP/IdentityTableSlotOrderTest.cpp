/*
 * Checks the virtual tables of the identity table and of the entries it deals in: variables,
 * arrays, pointers and functions. The numbers form a small hierarchy: the shared data part takes
 * slots 22 to 25, and arrays and pointers go on from 26. Variables are listed in full from 22,
 * with the shared four first, while functions also start at 22 but have a layout of their own. A
 * row added to the shared part therefore means changing the variable list and the start numbers of
 * arrays and pointers too.
 */
#include <gtest/gtest.h>

#include "CP/ICPIdArray.h"
#include "CP/ICPIdData.h"
#include "CP/ICPIdFunction.h"
#include "CP/ICPIdPointer.h"
#include "CP/ICPIdVariable.h"
#include "CP/ICPIdentityTable.h"
#include "include/support/VirtualSlot.h"

// The slot order of the identity table and its variables, arrays, pointers and functions,
// which the script compilers of other libraries call; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// Operations come in pairs by kind, one that creates or sets and one that finds, with a general
// Find and RemoveAll at the end. Keeping each pair together when adding a kind would shift the
// later pairs, so the neat grouping must not decide where a new row goes.
TEST(IdentityTableSlotOrderTest, ICPIdentityTable)
{
    // From AddNames at 22, the table reaches SetVariable at 23, NewArray at 26, SetFunction at 30
    // and NewClass at 36. Find is 38 and RemoveAll, the eighteenth row, is 39.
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

// The first four rows repeat those of ICPIdData under the variable's own type, which checks that
// the shared part sits at the same slots when reached through a variable.
TEST(IdentityTableSlotOrderTest, ICPIdVariable)
{
    // GetMark to SetKindNumber are slots 22 to 25. The variable's own operations start with
    // GetWord at 26 and end with SetFlag at 31.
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

// The part that variables, arrays and pointers share.
TEST(IdentityTableSlotOrderTest, ICPIdData)
{
    // Four rows from 22 end at 25, which is where the 26 in the array and pointer tests comes
    // from.
    ExpectSlotOrder<ICPIdData>(
        "ICPIdData", 22,
        {
            // Mark byte, kind number, type object, and the kind number set with its type object.
            QXV_SLOT(ICPIdData, GetMark),
            QXV_SLOT(ICPIdData, GetKindNumber),
            QXV_SLOT(ICPIdData, GetTypeObject),
            QXV_SLOT(ICPIdData, SetKindNumber),
        });
}

TEST(IdentityTableSlotOrderTest, ICPIdArray)
{
    // GetTypeRecord is slot 26, GetBounds 27, SetBounds 28 and BuildTypeRecord 29.
    ExpectSlotOrder<ICPIdArray>("ICPIdArray", 26,
                                {
                                    // Type record, bounds and their setter, building the type record.
                                    QXV_SLOT(ICPIdArray, GetTypeRecord),
                                    QXV_SLOT(ICPIdArray, GetBounds),
                                    QXV_SLOT(ICPIdArray, SetBounds),
                                    QXV_SLOT(ICPIdArray, BuildTypeRecord),
                                });
}

// A pointer has no bounds operations, so BuildTypeRecord is slot 27 here and 29 in an array. Code
// that holds one kind must not call through the other's interface, even though the names match.
TEST(IdentityTableSlotOrderTest, ICPIdPointer)
{
    ExpectSlotOrder<ICPIdPointer>("ICPIdPointer", 26,
                                  {
                                      QXV_SLOT(ICPIdPointer, GetTypeRecord),
                                      QXV_SLOT(ICPIdPointer, BuildTypeRecord),
                                  });
}

TEST(IdentityTableSlotOrderTest, ICPIdFunction)
{
    // Starting at 22 instead of 26 shows that the shared data part isn't counted here: slot 22 is
    // GetFlag, where a variable has GetMark. GetBody is slot 25 and ReplaceBody 26.
    ExpectSlotOrder<ICPIdFunction>("ICPIdFunction", 22,
                                   {
                                       // Flag and its setter, parameter list, body and its replacement.
                                       QXV_SLOT(ICPIdFunction, GetFlag),
                                       QXV_SLOT(ICPIdFunction, SetFlag),
                                       QXV_SLOT(ICPIdFunction, GetParamList),
                                       QXV_SLOT(ICPIdFunction, GetBody),
                                       QXV_SLOT(ICPIdFunction, ReplaceBody),
                                   });
}

} // namespace
