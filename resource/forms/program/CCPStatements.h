#pragma once

#include <string>
#include <vector>

#include "CP/ICPExpression.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/forms/program/CCPMemberChain.h"

// The statement nodes of a code program. Each takes over the lists and the references of the
// nodes it is made from. Every Execute answers kCPStatementStopped once the run passed a bound
// (see note [run bounds]) and kCPStatementDone otherwise.

// The operations a statement does not take answer nothing.
template <typename Derived>
class CCPStatementBase : public CLQRefCountImpl<Derived, CLQObjectImpl<ICPStatement>>
{
public:
    bool AddStatement(ICPStatement*) override { return false; }
    bool AddBranch(ICPExpression*, ICPStatement*) override { return false; }
    ICPStatement* GetOpenStatement() override { return nullptr; }
    void SetBody(ICPStatement*) override {}
    ICPIdentityTable* GetScope() override { return nullptr; }
};

// Declares each of its variables (ICPVariable nodes) in order.
class CCPStmtVarDefine final : public CCPStatementBase<CCPStmtVarDefine>
{
    friend CLQRefCountImpl<CCPStmtVarDefine, CLQObjectImpl<ICPStatement>>;

public:
    explicit CCPStmtVarDefine(CCPNodeList variables) : m_variables(std::move(variables)) {}

    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPStmtVarDefine() = default;

    int m_count = 1;
    CCPNodeList m_variables;
};

// Evaluates its value once and assigns it through each target (ICPAssignVar nodes) in order.
class CCPStmtAssign final : public CCPStatementBase<CCPStmtAssign>
{
    friend CLQRefCountImpl<CCPStmtAssign, CLQObjectImpl<ICPStatement>>;

public:
    CCPStmtAssign(CCPNodeList targets, RefPtr<ICPExpression> value)
        : m_targets(std::move(targets)), m_value(std::move(value))
    {
    }

    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPStmtAssign() = default;

    int m_count = 1;
    CCPNodeList m_targets;
    RefPtr<ICPExpression> m_value;
};

// Defines a script function in the innermost scope; a second definition replaces the body.
class CCPStmtFunctionDefine final : public CCPStatementBase<CCPStmtFunctionDefine>
{
    friend CLQRefCountImpl<CCPStmtFunctionDefine, CLQObjectImpl<ICPStatement>>;

public:
    CCPStmtFunctionDefine(const char* name, RefPtr<ICPParamList> parameters, RefPtr<ICPStatement> body)
        : m_name(name != nullptr ? name : ""), m_parameters(std::move(parameters)), m_body(std::move(body))
    {
    }

    ICPStatement* GetOpenStatement() override { return this; }
    void SetBody(ICPStatement* body) override { m_body = RefPtr<ICPStatement>(body); }
    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPStmtFunctionDefine() = default;

    int m_count = 1;
    std::string m_name;
    RefPtr<ICPParamList> m_parameters;
    RefPtr<ICPStatement> m_body;
};

// Resolves its member chain and drops the last link's value.
class CCPStmtFunctionCall final : public CCPStatementBase<CCPStmtFunctionCall>
{
    friend CLQRefCountImpl<CCPStmtFunctionCall, CLQObjectImpl<ICPStatement>>;

public:
    CCPStmtFunctionCall(CCPNodeList chain, RefPtr<ICPObjectCall> last)
        : m_chain(std::move(chain)), m_last(std::move(last))
    {
    }

    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPStmtFunctionCall() = default;

    int m_count = 1;
    CCPNodeList m_chain;
    RefPtr<ICPObjectCall> m_last;
};

// Its statements in order within its scope table, pushed for the execution.
class CCPStmtBlock final : public CCPStatementBase<CCPStmtBlock>
{
    friend CLQRefCountImpl<CCPStmtBlock, CLQObjectImpl<ICPStatement>>;

public:
    // statements: ICPStatement nodes (null: an empty block); scope may be null.
    CCPStmtBlock(CCPNodeList statements, RefPtr<ICPIdentityTable> scope);

    bool AddStatement(ICPStatement* statement) override;
    ICPIdentityTable* GetScope() override { return m_scope.Get(); }
    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPStmtBlock() = default;

    int m_count = 1;
    CCPNodeList m_statements;
    RefPtr<ICPIdentityTable> m_scope;
};

// Branches in order, each a condition (null: else) and a statement; the first whose
// condition is true runs, and no condition after it is evaluated. An else ends the chain.
class CCPStmtIf final : public CCPStatementBase<CCPStmtIf>
{
    friend CLQRefCountImpl<CCPStmtIf, CLQObjectImpl<ICPStatement>>;

public:
    CCPStmtIf(RefPtr<ICPExpression> condition, RefPtr<ICPStatement> statement);

    bool IsKindOf(const char* kind) override;
    // References are taken; false, with nothing taken, after an else branch.
    bool AddBranch(ICPExpression* condition, ICPStatement* statement) override;
    ICPStatement* GetOpenStatement() override { return this; }
    void SetBody(ICPStatement* body) override;
    int Execute(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    struct Branch
    {
        RefPtr<ICPExpression> m_condition;
        RefPtr<ICPStatement> m_statement;
    };

    ~CCPStmtIf() = default;

    int m_count = 1;
    std::vector<Branch> m_branches;
};
