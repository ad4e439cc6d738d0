/*
 * Checks the virtual tables of the interfaces through which script front ends build and run a
 * program: the identity manager with its factories and scopes, the nodes, the programs and the
 * notifier that answers for outside names. Each test passes ExpectSlotOrder a first slot and the
 * methods from that slot on. Interfaces that start at 22 leave room for the operations of
 * IQXVObject, while those that start at 0 have no inherited slots. The order of the rows is the
 * contract; the order of the tests doesn't matter.
 */
#include <gtest/gtest.h>

#include "CP/ICPAssignVar.h"
#include "CP/ICPExpression.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "CP/ICPVariable.h"
#include "CP/ICodeProgram.h"
#include "CP/ICodeProgramNotifier.h"
#include "CP/ICodePrograms.h"
#include "include/support/VirtualSlot.h"

// The slot order of the code-program interfaces that the script front ends call; see note
// [virtual slots] in include/support/VirtualSlot.h.

namespace {

// The factories come first, then named tables and scopes, then object storage and teardown. A new
// kind of node would seem to belong among the factories, but a row inserted there would move
// everything behind it, PushScope and Destroy included.
TEST(CodeProgramSlotOrderTest, ICPIdentityManager)
{
    // Slots run from NewVariable at 0 through NewStmtIf at 14 and NewIdentityTable at 15 to
    // Destroy at 26. PushScope and PopScope are 20 and 21. Destroy is listed apart from the
    // destructor row after it, so both entries have to remain.
    ExpectSlotOrder<ICPIdentityManager>("ICPIdentityManager", 0,
                                        {
                                            QXV_SLOT(ICPIdentityManager, NewVariable),
                                            QXV_SLOT(ICPIdentityManager, NewAssignVar),
                                            QXV_SLOT(ICPIdentityManager, NewParamList),
                                            QXV_SLOT(ICPIdentityManager, NewVarCall),
                                            QXV_SLOT(ICPIdentityManager, NewFuncCall),
                                            QXV_SLOT(ICPIdentityManager, NewExpressionCall),
                                            QXV_SLOT(ICPIdentityManager, NewExpressionTwo),
                                            QXV_SLOT(ICPIdentityManager, NewExpressionOne),
                                            QXV_SLOT(ICPIdentityManager, NewExpressionValue),
                                            QXV_SLOT(ICPIdentityManager, NewStmtVarDefine),
                                            QXV_SLOT(ICPIdentityManager, NewStmtAssign),
                                            QXV_SLOT(ICPIdentityManager, NewStmtFunctionDefine),
                                            QXV_SLOT(ICPIdentityManager, NewStmtFunctionCall),
                                            QXV_SLOT(ICPIdentityManager, NewStmtBlock),
                                            QXV_SLOT(ICPIdentityManager, NewStmtIf),
                                            QXV_SLOT(ICPIdentityManager, NewIdentityTable),
                                            QXV_SLOT(ICPIdentityManager, NewNamedTable),
                                            QXV_SLOT(ICPIdentityManager, GetNamedTable),
                                            QXV_SLOT(ICPIdentityManager, GetScope),
                                            QXV_SLOT(ICPIdentityManager, FindIdentity),
                                            QXV_SLOT(ICPIdentityManager, PushScope),
                                            QXV_SLOT(ICPIdentityManager, PopScope),
                                            QXV_SLOT(ICPIdentityManager, SetObject),
                                            QXV_SLOT(ICPIdentityManager, GetObject),
                                            QXV_SLOT(ICPIdentityManager, RemoveObject),
                                            QXV_SLOT(ICPIdentityManager, RemoveAllTables),
                                            QXV_SLOT(ICPIdentityManager, Destroy),
                                            kDestructorRow,
                                        });
}

// Three node interfaces are checked together. They share the start of 22 but are independent
// tables, so the same slot means a different method in each: slot 22 is AddStatement,
// ResolveMember or Add.
TEST(CodeProgramSlotOrderTest, Nodes)
{
    // AddStatement is slot 22 and Execute, the sixth row, is 27. GetScope is slot 26 here but slot
    // 18 in the identity manager, so a slot number has meaning only together with its interface.
    ExpectSlotOrder<ICPStatement>("ICPStatement", 22,
                                  {
                                      QXV_SLOT(ICPStatement, AddStatement),
                                      QXV_SLOT(ICPStatement, AddBranch),
                                      QXV_SLOT(ICPStatement, GetOpenStatement),
                                      QXV_SLOT(ICPStatement, SetBody),
                                      QXV_SLOT(ICPStatement, GetScope),
                                      QXV_SLOT(ICPStatement, Execute),
                                  });
    // The two resolving steps take slots 22 and 23, ahead of GetValue at 24 and Assign at 25.
    ExpectSlotOrder<ICPObjectCall>("ICPObjectCall", 22,
                                   {
                                       QXV_SLOT(ICPObjectCall, ResolveMember),
                                       QXV_SLOT(ICPObjectCall, ResolveFirst),
                                       QXV_SLOT(ICPObjectCall, GetValue),
                                       QXV_SLOT(ICPObjectCall, Assign),
                                   });
    // Rewind at 24 and BindNext at 25 are the last rows; Add and GetCount come before them.
    ExpectSlotOrder<ICPParamList>("ICPParamList", 22,
                                  {
                                      QXV_SLOT(ICPParamList, Add),
                                      QXV_SLOT(ICPParamList, GetCount),
                                      QXV_SLOT(ICPParamList, Rewind),
                                      QXV_SLOT(ICPParamList, BindNext),
                                  });
}

// Each node's destructor follows its operations, in the implementation.
TEST(CodeProgramSlotOrderTest, ICPExpression)
{
    // Evaluate is slot 22, and the list stops there because the destructor belongs to the
    // implementation, not to the interface.
    ExpectSlotOrder<ICPExpression>("ICPExpression", 22,
                                   {
                                       QXV_SLOT(ICPExpression, Evaluate),
                                   });
}

// Declare is the only operation listed and has to stay directly behind the inherited ones, at slot
// 22.
TEST(CodeProgramSlotOrderTest, ICPVariable)
{
    ExpectSlotOrder<ICPVariable>("ICPVariable", 22,
                                 {
                                     QXV_SLOT(ICPVariable, Declare),
                                 });
}

// Assign is slot 22 here but slot 25 in ICPObjectCall. The shared name doesn't make the two
// interfaces interchangeable for a compiled caller.
TEST(CodeProgramSlotOrderTest, ICPAssignVar)
{
    ExpectSlotOrder<ICPAssignVar>("ICPAssignVar", 22,
                                  {
                                      QXV_SLOT(ICPAssignVar, Assign),
                                  });
}

TEST(CodeProgramSlotOrderTest, ICodePrograms)
{
    // NameProgram keeps slot 1 although it does nothing. Removing it would move the destructor up
    // into its place, and an older caller of NameProgram would then run the destructor.
    ExpectSlotOrder<ICodePrograms>("ICodePrograms", 0,
                                   {
                                       QXV_SLOT(ICodePrograms, NewProgram),
                                       // Takes a name and a program and does nothing.
                                       QXV_SLOT(ICodePrograms, NameProgram),
                                       kDestructorRow,
                                   });
}

// The start of 22 sets a program apart from the ICodePrograms factory, which starts at 0.
TEST(CodeProgramSlotOrderTest, ICodeProgram)
{
    ExpectSlotOrder<ICodeProgram>("ICodeProgram", 22,
                                  {
                                      QXV_SLOT(ICodeProgram, Run),
                                  });
}

// Resolving a bare name and calling a bare function name come first.
TEST(CodeProgramSlotOrderTest, ICodeProgramNotifier)
{
    // ResolveName is slot 0, CallFunction 1 and OnRunStopped 2. Because the last was added at the
    // end, the first two kept their positions.
    ExpectSlotOrder<ICodeProgramNotifier>(
        "ICodeProgramNotifier", 0,
        {
            QXV_SLOT(ICodeProgramNotifier, ResolveName),
            QXV_SLOT(ICodeProgramNotifier, CallFunction),
            // Appended after the ordered operations: a run stopped at its bounds.
            QXV_SLOT(ICodeProgramNotifier, OnRunStopped),
        });
}

} // namespace
