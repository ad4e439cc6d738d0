// The node operations of the identity manager: each node takes over what it is handed, and
// what was handed is freed with the locals when memory runs out.
#include <new>

#include "BD/IBDStringArray.h"
#include "resource/forms/program/CCPExpressions.h"
#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/program/CCPObjectCall.h"
#include "resource/forms/program/CCPParamList.h"
#include "resource/forms/program/CCPStatements.h"
#include "resource/forms/program/CCPVariable.h"

namespace {

// Adopts without counting up: the reference the caller passed in is the very one the node ends up
// holding, so the caller must not release it.
template <typename T> RefPtr<T> TakeNode(T* node)
{
    return RefPtr<T>::Adopt(node);
}

// Gives the raw list an owner at once; the caller must not free or reuse it afterwards.
CCPNodeList TakeList(CLQObjectList* list)
{
    return CCPNodeList(list);
}

} // namespace

// Both arguments get owners before the allocation. If new answers null the constructor never runs,
// nothing is moved out, and the locals release what they hold.
ICPVariable* CCPIdentityManager::NewVariable(IBDStringArray* names, ICPExpression* initialiser)
{
    RefPtr<IBDStringArray> takenNames = TakeNode(names);
    RefPtr<ICPExpression> takenInitialiser = TakeNode(initialiser);
    return new (std::nothrow) CCPVariable(std::move(takenNames), std::move(takenInitialiser));
}

// The chain is a list and the target a counted node, so each needs its own kind of owner.
ICPAssignVar* CCPIdentityManager::NewAssignVar(CLQObjectList* chain, ICPObjectCall* target)
{
    CCPNodeList takenChain = TakeList(chain);
    RefPtr<ICPObjectCall> takenTarget = TakeNode(target);
    return new (std::nothrow) CCPAssignVar(std::move(takenChain), std::move(takenTarget));
}

// Nothing is handed over here, so a null answer leaves nothing to free.
ICPParamList* CCPIdentityManager::NewParamList()
{
    return new (std::nothrow) CCPParamList();
}

// Only the name is passed, and no local takes it over, so a failed allocation leaves it untouched.
ICPObjectCall* CCPIdentityManager::NewVarCall(const char* name)
{
    return new (std::nothrow) CCPVarCall(name);
}

// The argument list changes hands even when the call node cannot be made; the name does not.
ICPObjectCall* CCPIdentityManager::NewFuncCall(const char* name, CLQObjectList* arguments)
{
    CCPNodeList taken = TakeList(arguments);
    return new (std::nothrow) CCPFuncCall(name, std::move(taken));
}

// The last link is kept apart from the chain because evaluation resolves the chain to an object
// first and then asks this link for its value.
ICPExpression* CCPIdentityManager::NewExpressionCall(CLQObjectList* chain, ICPObjectCall* last)
{
    CCPNodeList takenChain = TakeList(chain);
    RefPtr<ICPObjectCall> takenLast = TakeNode(last);
    return new (std::nothrow) CCPExpressionCall(std::move(takenChain), std::move(takenLast));
}

// Operand order matters, as the left one is evaluated first. The code is not checked here: a node
// made with code 3 is valid but evaluates to null, while code 10 gives a bool.
ICPExpression* CCPIdentityManager::NewExpressionTwo(ICPExpression* left, int32_t code, ICPExpression* right)
{
    RefPtr<ICPExpression> takenLeft = TakeNode(left);
    RefPtr<ICPExpression> takenRight = TakeNode(right);
    return new (std::nothrow) CCPExpressionTwo(std::move(takenLeft), code, std::move(takenRight));
}

// A code other than kCPOperatorNot is accepted too; such a node still evaluates its operand but
// yields no value.
ICPExpression* CCPIdentityManager::NewExpressionOne(int32_t code, ICPExpression* operand)
{
    RefPtr<ICPExpression> taken = TakeNode(operand);
    return new (std::nothrow) CCPExpressionOne(code, std::move(taken));
}

// Unlike the nodes passed elsewhere, the value is not adopted: the literal adds a reference and
// the caller still has to release its own.
ICPExpression* CCPIdentityManager::NewExpressionValue(IBDValue* value)
{
    return new (std::nothrow) CCPExpressionValue(value);
}

ICPStatement* CCPIdentityManager::NewStmtVarDefine(CLQObjectList* variables)
{
    CCPNodeList taken = TakeList(variables);
    return new (std::nothrow) CCPStmtVarDefine(std::move(taken));
}

ICPStatement* CCPIdentityManager::NewStmtAssign(CLQObjectList* targets, ICPExpression* value)
{
    CCPNodeList takenTargets = TakeList(targets);
    RefPtr<ICPExpression> takenValue = TakeNode(value);
    return new (std::nothrow) CCPStmtAssign(std::move(takenTargets), std::move(takenValue));
}

// Parameters and body are both adopted, so the caller gives them up even when null comes back.
ICPStatement* CCPIdentityManager::NewStmtFunctionDefine(const char* name, ICPParamList* parameters,
                                                        ICPStatement* body)
{
    RefPtr<ICPParamList> takenParameters = TakeNode(parameters);
    RefPtr<ICPStatement> takenBody = TakeNode(body);
    return new (std::nothrow) CCPStmtFunctionDefine(name, std::move(takenParameters), std::move(takenBody));
}

ICPStatement* CCPIdentityManager::NewStmtFunctionCall(CLQObjectList* chain, ICPObjectCall* last)
{
    CCPNodeList takenChain = TakeList(chain);
    RefPtr<ICPObjectCall> takenLast = TakeNode(last);
    return new (std::nothrow) CCPStmtFunctionCall(std::move(takenChain), std::move(takenLast));
}

ICPStatement* CCPIdentityManager::NewStmtBlock(CLQObjectList* statements, ICPIdentityTable* scope)
{
    CCPNodeList taken = TakeList(statements);
    // This RefPtr is constructed rather than adopted, so it adds a reference and the caller's own
    // reference to the scope remains.
    return new (std::nothrow) CCPStmtBlock(std::move(taken), RefPtr<ICPIdentityTable>(scope));
}

ICPStatement* CCPIdentityManager::NewStmtIf(ICPExpression* condition, ICPStatement* statement)
{
    RefPtr<ICPExpression> takenCondition = TakeNode(condition);
    RefPtr<ICPStatement> takenStatement = TakeNode(statement);
    return new (std::nothrow) CCPStmtIf(std::move(takenCondition), std::move(takenStatement));
}
