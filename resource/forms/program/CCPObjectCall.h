#pragma once

#include <string>

#include "CP/ICPObjectCall.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/forms/program/CCPMemberChain.h"

// A link that names: a variable of the scopes, a bound framework object or a property.
class CCPVarCall final : public CLQRefCountImpl<CCPVarCall, CLQObjectImpl<ICPObjectCall>>
{
    friend CLQRefCountImpl<CCPVarCall, CLQObjectImpl<ICPObjectCall>>;

public:
    explicit CCPVarCall(const char* name) : m_name(name != nullptr ? name : "") {}

    IQXVObject* ResolveMember(IQXVObject* previous, ICPIdentityManager* manager,
                              ICodeProgramNotifier* notifier) override;
    IQXVObject* ResolveFirst(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;
    IBDValue* GetValue(IQXVObject* object, ICPIdentityManager* manager,
                       ICodeProgramNotifier* notifier) override;
    void Assign(IBDValue* value, IQXVObject* object, ICPIdentityManager* manager,
                ICodeProgramNotifier* notifier) override;

    const char* GetName() const { return m_name.c_str(); }

private:
    ~CCPVarCall() = default;

    int m_count = 1;
    std::string m_name;
};

// A link that calls: a method of the previous object, a script function, or a function the
// front end knows; its arguments are evaluated into a new value list for each call.
class CCPFuncCall final : public CLQRefCountImpl<CCPFuncCall, CLQObjectImpl<ICPObjectCall>>
{
    friend CLQRefCountImpl<CCPFuncCall, CLQObjectImpl<ICPObjectCall>>;

public:
    // arguments: ICPExpression nodes, taken over; may be null.
    CCPFuncCall(const char* name, CCPNodeList arguments)
        : m_name(name != nullptr ? name : ""), m_arguments(std::move(arguments))
    {
    }

    IQXVObject* ResolveMember(IQXVObject* previous, ICPIdentityManager* manager,
                              ICodeProgramNotifier* notifier) override;
    IQXVObject* ResolveFirst(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) override;
    IBDValue* GetValue(IQXVObject* object, ICPIdentityManager* manager,
                       ICodeProgramNotifier* notifier) override;
    // A call is not a place to store a value: nothing happens.
    void Assign(IBDValue*, IQXVObject*, ICPIdentityManager*, ICodeProgramNotifier*) override {}

private:
    ~CCPFuncCall() = default;

    RefPtr<IBDValueList> EvaluateArguments(ICPIdentityManager* manager, ICodeProgramNotifier* notifier);
    // The method's result with a reference for the caller; null when the object has no such method.
    IBDValue* CallMethod(IQXVObject* object, ICPIdentityManager* manager, ICodeProgramNotifier* notifier);
    void CallScriptFunction(ICPIdentityManager* manager, ICodeProgramNotifier* notifier);

    int m_count = 1;
    std::string m_name;
    CCPNodeList m_arguments;
};
