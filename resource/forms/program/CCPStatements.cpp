/*
 * Executes the statement nodes of a script. Each Execute first makes a CCPRunStep, whose lifetime
 * covers the child nodes and so measures how deeply they nest. VisitNodes cannot be left early, so
 * after a stop the loops still walk their lists but skip the work. A stop inside a child travels
 * up as kCPStatementStopped, and a block starts no statement after it.
 */
#include "resource/forms/program/CCPStatements.h"

#include "BD/IBDValue.h"
#include "CP/ICPAssignVar.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPVariable.h"
#include "common/text/LQText.h"
#include "resource/forms/program/CCPRunBounds.h"

namespace {

// Asked again at the end of an Execute, because a child may have passed a bound after the step was
// allowed.
int StatementResult()
{
    return CCPRunBounds::IsStopped() ? kCPStatementStopped : kCPStatementDone;
}

} // namespace

int CCPStmtVarDefine::Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    if (step.IsAllowed())
        VisitNodes<ICPVariable>(m_variables.get(), [&](ICPVariable* variable) {
            if (!CCPRunBounds::IsStopped())
                variable->Declare(manager, notifier);
        });
    return StatementResult();
}

int CCPStmtAssign::Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    if (!step.IsAllowed())
        return StatementResult();
    // Held across the targets, whose chains may evaluate the value's node again.
    RefPtr<IBDValue> value(m_value ? m_value->Evaluate(manager, notifier) : nullptr);
    VisitNodes<ICPAssignVar>(m_targets.get(), [&](ICPAssignVar* target) {
        if (!CCPRunBounds::IsStopped())
            target->Assign(value.Get(), manager, notifier);
    });
    return StatementResult();
}

int CCPStmtFunctionDefine::Execute(ICPIdentityManager* manager, ICodeProgramNotifier*)
{
    CCPRunStep step;
    ICPIdentityTable* scope = manager != nullptr ? manager->GetScope() : nullptr;
    if (step.IsAllowed() && scope != nullptr)
        (void)scope->SetFunction(m_name.c_str(), m_parameters.Get(), m_body.Get(), 1);
    return StatementResult();
}

int CCPStmtFunctionCall::Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    if (step.IsAllowed() && m_last) {
        // An empty chain gives a null object, which a CCPFuncCall as last link takes as a call of
        // a script function.
        RefPtr<IQXVObject> object = ResolveMemberChain(m_chain.get(), manager, notifier);
        if (!CCPRunBounds::IsStopped())
            RefPtr<IBDValue>::Adopt(m_last->GetValue(object.Get(), manager, notifier)); // dropped
    }
    return StatementResult();
}

CCPStmtBlock::CCPStmtBlock(CCPNodeList statements, RefPtr<ICPIdentityTable> scope)
    : m_statements(std::move(statements)), m_scope(std::move(scope))
{
    // An absent list becomes an empty one so that AddStatement has something to append to; if this
    // allocation fails, AddStatement answers false and Execute finds nothing to run.
    if (!m_statements)
        m_statements.reset(new (std::nothrow) CLQObjectList());
}

bool CCPStmtBlock::AddStatement(ICPStatement* statement)
{
    return statement != nullptr && m_statements && m_statements->AddTail(statement) != nullptr;
}

int CCPStmtBlock::Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    if (!step.IsAllowed())
        return StatementResult();
    const bool pushed = manager != nullptr && m_scope;
    if (pushed)
        manager->PushScope(m_scope.Get());
    int result = kCPStatementDone;
    VisitNodes<ICPStatement>(m_statements.get(), [&](ICPStatement* statement) {
        // With three statements of which the second is stopped, the third is skipped. The loop
        // still finishes normally, so the PopScope below matches the push.
        if (result == kCPStatementDone)
            result = statement->Execute(manager, notifier);
    });
    if (pushed)
        manager->PopScope();
    return result;
}

CCPStmtIf::CCPStmtIf(RefPtr<ICPExpression> condition, RefPtr<ICPStatement> statement)
{
    m_branches.push_back({std::move(condition), std::move(statement)});
}

bool CCPStmtIf::IsKindOf(const char* kind)
{
    return kind != nullptr && StrEqualNoCase(kind, "if");
}

bool CCPStmtIf::AddBranch(ICPExpression* condition, ICPStatement* statement)
{
    if (!m_branches.empty() && !m_branches.back().m_condition)
        return false; // nothing can follow an else
    m_branches.push_back({RefPtr<ICPExpression>(condition), RefPtr<ICPStatement>(statement)});
    return true;
}

// Sets the statement of the newest branch, so the body of a branch has to be set before the next
// AddBranch.
void CCPStmtIf::SetBody(ICPStatement* body)
{
    if (!m_branches.empty())
        m_branches.back().m_statement = RefPtr<ICPStatement>(body);
}

int CCPStmtIf::Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier)
{
    CCPRunStep step;
    if (!step.IsAllowed())
        return StatementResult();
    for (const Branch& branch : m_branches) {
        bool taken = !branch.m_condition;
        if (!taken) {
            IBDValue* value = branch.m_condition->Evaluate(manager, notifier);
            // A condition without a value counts as false.
            taken = value != nullptr && value->IsTrue();
        }
        // Tested before the branch is chosen: a condition cut short by a bound may read as false
        // and would otherwise let an else run.
        if (CCPRunBounds::IsStopped())
            return kCPStatementStopped;
        if (taken) {
            RefPtr<ICPStatement> statement = branch.m_statement; // AddBranch may grow the vector meanwhile
            return statement ? statement->Execute(manager, notifier) : StatementResult();
        }
    }
    return StatementResult();
}
