#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObject.h"

class ICPIdentityTable;

// The formal parameters of a function in the order they were added, each a kind number and a
// name, with a binding cursor. Counted; texts are copied; one thread at a time.
class ICPParamList : public IQXVObject
{
public:
    virtual void Add(int32_t kind, const char* name) = 0;
    virtual int32_t GetCount() = 0;
    // Puts the binding cursor back on the first parameter.
    virtual void Rewind() = 0;
    // Binds the parameter at the cursor: sets a variable of its name in the scope (borrowed)
    // to the value (borrowed, may be null; flag 1), a new variable getting the parameter's
    // kind, and moves on. True when bound or when every parameter is bound already; false
    // for a parameter of another kind or without a scope.
    virtual bool BindNext(ICPIdentityTable* scope, int32_t kind, IBDValue* value) = 0;

protected:
    ~ICPParamList() = default;
};
