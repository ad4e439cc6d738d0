#pragma once

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPIdentityManager;

// One link of a member chain: a name, or a name with arguments. Objects and values answered
// carry a reference the caller adopts; arguments are borrowed for the call; null means none.
// Counted; one thread at a time. The order of the operations is part of the contract between
// separately built libraries.
class ICPObjectCall : public IQXVObject
{
public:
    // The object the link makes of the previous one; null without a previous object.
    virtual IQXVObject* ResolveMember(IQXVObject* previous, ICPIdentityManager* manager,
                                      ICodeProgramNotifier* notifier) = 0;
    // The object the link names as the first of a chain.
    virtual IQXVObject* ResolveFirst(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;
    // The value the link yields as the last of a chain (object null: the link stands alone).
    virtual IBDValue* GetValue(IQXVObject* object, ICPIdentityManager* manager,
                               ICodeProgramNotifier* notifier) = 0;
    // Stores the value (may be null) through the link as the last of a chain.
    virtual void Assign(IBDValue* value, IQXVObject* object, ICPIdentityManager* manager,
                        ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICPObjectCall() = default;
};
