/*
 * Evaluates the links of a member chain, where a link either names something or calls something.
 * The first link is resolved from the scopes, the manager or the notifier, each later one from the
 * object before it, and the last one yields or stores the value. The objects and values that links
 * answer carry a reference for the caller, so borrowed results pass through WithReference on the
 * way out. Arguments can run script, so whatever is needed after them is held across their
 * evaluation.
 */
#include "resource/forms/program/CCPObjectCall.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CP/ICPExpression.h"
#include "CP/ICPIdFunction.h"
#include "CP/ICPIdVariable.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "CP/ICodeProgramNotifier.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/forms/program/CCPRunBounds.h"

namespace {

// The variable of the name through the scopes, borrowed; null when none.
ICPIdVariable* FindScopeVariable(ICPIdentityManager* manager, const char* name)
{
    IQXVObject* found = manager != nullptr ? manager->FindIdentity(name, kCPFindVariable) : nullptr;
    return found != nullptr && found->IsTypeOf(kCPIdentityVariable) ? static_cast<ICPIdVariable*>(found)
                                                                    : nullptr;
}

template <typename T> T* WithReference(T* object)
{
    if (object != nullptr)
        object->AddRef();
    return object;
}

} // namespace

// A variable wins only when it holds an object; one with a number, say, lets the search go on to
// the object bound in the manager and then to the notifier.
IQXVObject* CCPVarCall::ResolveFirst(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    if (ICPIdVariable* variable = FindScopeVariable(manager, m_name.c_str())) {
        if (IQXVObject* object = ObjectOfValue(variable->GetValue()))
            return WithReference(object);
    }
    if (IQXVObject* bound = manager != nullptr ? manager->GetObject(m_name.c_str()) : nullptr)
        return WithReference(bound);
    // Passed on without AddRef, as the caller adopts the result: ResolveName has to answer a
    // reference of its own.
    return notifier != nullptr ? notifier->ResolveName(m_name.c_str()) : nullptr;
}

IQXVObject* CCPVarCall::ResolveMember(IQXVObject* previous, ICPIdentityManager*, ICodeProgramNotifier*)
{
    if (previous == nullptr)
        return nullptr;
    return WithReference(ObjectOfValue(previous->GetProperty(m_name.c_str())));
}

IBDValue* CCPVarCall::GetValue(IQXVObject* object, ICPIdentityManager* manager, ICodeProgramNotifier*)
{
    if (object != nullptr)
        return WithReference(object->GetProperty(m_name.c_str()));
    ICPIdVariable* variable = FindScopeVariable(manager, m_name.c_str());
    return variable != nullptr ? WithReference(variable->GetValue()) : nullptr;
}

void CCPVarCall::Assign(IBDValue* value, IQXVObject* object, ICPIdentityManager* manager,
                        ICodeProgramNotifier*)
{
    if (object != nullptr) {
        (void)object->SetProperty(m_name.c_str(), value, 0, 0);
        return;
    }
    if (ICPIdentityTable* scope = manager != nullptr ? manager->GetScope() : nullptr)
        (void)scope->SetVariable(m_name.c_str(), value, 1);
}

RefPtr<IBDValueList> CCPFuncCall::EvaluateArguments(ICPIdentityManager* manager,
                                                    ICodeProgramNotifier* notifier)
{
    RefPtr<IBDValueList> list = MakeRef<CLQValueList>();
    if (!list)
        return list;
    VisitNodes<ICPExpression>(m_arguments.get(), [&](ICPExpression* argument) {
        // The list takes its reference at once: a later argument may evaluate this node again.
        (void)list->AddTail(argument->Evaluate(manager, notifier));
    });
    return list;
}

// Asks only the notifier, since a script function yields no object to go on with. Without a
// notifier the arguments are not evaluated either.
IQXVObject* CCPFuncCall::ResolveFirst(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    if (notifier == nullptr)
        return nullptr;
    RefPtr<IBDValueList> arguments = EvaluateArguments(manager, notifier);
    return notifier->CallFunction(m_name.c_str(), arguments.Get());
}

IQXVObject* CCPFuncCall::ResolveMember(IQXVObject* previous, ICPIdentityManager* manager,
                                       ICodeProgramNotifier* notifier)
{
    if (previous == nullptr)
        return nullptr;
    RefPtr<IBDValue> result = RefPtr<IBDValue>::Adopt(CallMethod(previous, manager, notifier));
    // The new reference is taken while result still holds the value the object is borrowed from;
    // result is released on return.
    return WithReference(ObjectOfValue(result.Get()));
}

IBDValue* CCPFuncCall::CallMethod(IQXVObject* object, ICPIdentityManager* manager,
                                  ICodeProgramNotifier* notifier)
{
    RefPtr<IQXVObject> protector(object); // the arguments may run script that releases it
    RefPtr<IBDValueList> arguments = EvaluateArguments(manager, notifier);
    RefPtr<CLQValue> result = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
    // Tested after the arguments, because evaluating them may pass a bound; the method is then not
    // called.
    if (!result || CCPRunBounds::IsStopped())
        return nullptr;
    if (object->Call(m_name.c_str(), arguments.Get(), result.Get(), nullptr, 0) == kCallNoMethod)
        return nullptr;
    return result.Leak();
}

IBDValue* CCPFuncCall::GetValue(IQXVObject* object, ICPIdentityManager* manager,
                                ICodeProgramNotifier* notifier)
{
    if (object != nullptr)
        return CallMethod(object, manager, notifier);
    CallScriptFunction(manager, notifier);
    return nullptr; // statements produce results, not values
}

// Binds the arguments in order to the formals of the function's body scope and runs the
// body when exactly as many were bound as there are formals; arguments beyond them are not
// evaluated.
void CCPFuncCall::CallScriptFunction(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    IQXVObject* found = manager != nullptr ? manager->FindIdentity(m_name.c_str(), kCPFindFunction) : nullptr;
    if (found == nullptr || !found->IsTypeOf(kCPIdentityFunction))
        return;
    auto* function = static_cast<ICPIdFunction*>(found);
    // A redefinition while the arguments are evaluated replaces the body under us.
    RefPtr<ICPParamList> parameters(function->GetParamList());
    RefPtr<ICPStatement> body(function->GetBody());
    if (!body)
        return;
    const int32_t count = parameters ? parameters->GetCount() : 0;
    int32_t bound = 0;
    if (parameters)
        parameters->Rewind();
    // With two formals, f(1) leaves bound at 1 and the body does not run, while f(1, 2, 3) binds
    // two, skips the third and runs. A failed bind sets -1, which skips the remaining arguments
    // and can never equal count.
    VisitNodes<ICPExpression>(m_arguments.get(), [&](ICPExpression* argument) {
        if (bound < 0 || bound >= count)
            return;
        RefPtr<IBDValue> value(argument->Evaluate(manager, notifier));
        // Binds into the body's own scope table, which a block pushes when it executes; without a
        // table CCPParamList refuses the formal.
        bound = parameters->BindNext(body->GetScope(), 0, value.Get()) ? bound + 1 : -1;
    });
    if (bound != count)
        return;
    // Made after the arguments, so a call inside one of them has already ended and does not add to
    // the depth of this one. A run stopped by an argument is refused here.
    CCPRunCall call(m_name.c_str());
    if (call.IsAllowed())
        (void)body->Execute(manager, notifier);
}
