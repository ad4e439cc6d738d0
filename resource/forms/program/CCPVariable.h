#pragma once

#include "BD/IBDStringArray.h"
#include "CP/ICPAssignVar.h"
#include "CP/ICPExpression.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPVariable.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/forms/program/CCPMemberChain.h"

// The names of one declaration and their initialiser (may be null: the names get no value).
class CCPVariable final : public CLQRefCountImpl<CCPVariable, CLQObjectImpl<ICPVariable>>
{
    friend CLQRefCountImpl<CCPVariable, CLQObjectImpl<ICPVariable>>;

public:
    CCPVariable(RefPtr<IBDStringArray> names, RefPtr<ICPExpression> initialiser)
        : m_names(std::move(names)), m_initialiser(std::move(initialiser))
    {
    }

    void Declare(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPVariable() = default;

    int m_count = 1;
    RefPtr<IBDStringArray> m_names;
    RefPtr<ICPExpression> m_initialiser;
};

// One target of an assignment: a member chain (may be null) and the link that stores.
class CCPAssignVar final : public CLQRefCountImpl<CCPAssignVar, CLQObjectImpl<ICPAssignVar>>
{
    friend CLQRefCountImpl<CCPAssignVar, CLQObjectImpl<ICPAssignVar>>;

public:
    CCPAssignVar(CCPNodeList chain, RefPtr<ICPObjectCall> target)
        : m_chain(std::move(chain)), m_target(std::move(target))
    {
    }

    void Assign(IBDValue* value, ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;

private:
    ~CCPAssignVar() = default;

    int m_count = 1;
    CCPNodeList m_chain;
    RefPtr<ICPObjectCall> m_target;
};
