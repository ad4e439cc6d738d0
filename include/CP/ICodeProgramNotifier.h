#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

class IQXVObject;

// What a front end answers while its program runs: the names and function calls that the
// program itself cannot resolve, and the bound that stopped a run. Not counted: the front end
// outlives the run. Texts are borrowed for the call. The thread that runs the program.
class ICodeProgramNotifier
{
public:
    // The object a bare name stands for, with a reference the caller adopts; null when none.
    virtual IQXVObject* ResolveName(const char* name) = 0;
    // The object a call of a bare function name gives (arguments borrowed, may be null),
    // with a reference the caller adopts; null when none.
    virtual IQXVObject* CallFunction(const char* name, IBDValueList* arguments) = 0;
    // The run passed a bound (what) while in the named function ("" at the program's level);
    // nothing more of it runs.
    virtual void OnRunStopped(const char* what, const char* where) = 0;

protected:
    ~ICodeProgramNotifier() = default;
};
