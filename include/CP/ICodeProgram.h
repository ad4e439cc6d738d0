#pragma once

#include "QXV/IQXVObject.h"

class ICodeProgramNotifier;
class ICPIdentityManager;

// A compiled script: its body statement. Counted; one thread at a time.
class ICodeProgram : public IQXVObject
{
public:
    // Executes the body once with the two contexts (borrowed; the notifier may be null), within
    // the run bounds; the result is dropped.
    virtual void Run(ICPIdentityManager* manager, ICodeProgramNotifier* notifier) = 0;

protected:
    ~ICodeProgram() = default;
};
