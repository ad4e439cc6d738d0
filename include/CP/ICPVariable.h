#pragma once

#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPIdentityManager;

// The names of one declaration with their initialiser. Counted; one thread at a time.
class ICPVariable : public IQXVObject
{
public:
    // Evaluates the initialiser once and declares each name in the innermost scope with it.
    virtual void Declare(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICPVariable() = default;
};
