#pragma once

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPIdentityManager;

// One target of an assignment: a member chain and its last link. Counted; one thread at a
// time.
class ICPAssignVar : public IQXVObject
{
public:
    // Resolves the chain and stores the value (borrowed, may be null) through the last link.
    virtual void Assign(IBDValue* value, ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICPAssignVar() = default;
};
