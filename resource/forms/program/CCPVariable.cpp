/*
 * Stores the values of declarations and assignments while a script runs.
 */
#include "resource/forms/program/CCPVariable.h"

#include "BD/IBDValue.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "resource/forms/program/CCPRunBounds.h"

void CCPVariable::Declare(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    // Evaluated once before the loop, so all names share one value, and evaluated even when there
    // is no scope to store it in.
    RefPtr<IBDValue> value(m_initialiser ? m_initialiser->Evaluate(manager, notifier) : nullptr);
    ICPIdentityTable* scope = manager != nullptr ? manager->GetScope() : nullptr;
    // Asked after the evaluation: a run stopped by then declares nothing.
    if (scope == nullptr || !m_names || CCPRunBounds::IsStopped())
        return;
    const int count = m_names->GetCount();
    for (int k = 0; k < count; ++k)
        (void)scope->SetVariable(m_names->GetAt(k), value.Get(), 1);
}

void CCPAssignVar::Assign(IBDValue* value, ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    if (!m_target)
        return;
    RefPtr<IQXVObject> object = ResolveMemberChain(m_chain.get(), manager, notifier);
    // Resolving the chain can run script code too, so the stop is checked again before storing.
    if (!CCPRunBounds::IsStopped())
        m_target->Assign(value, object.Get(), manager, notifier);
}
