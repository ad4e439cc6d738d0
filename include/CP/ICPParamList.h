#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// The formal parameters of a function in the order they were added, each a kind number and a
// name, with a binding cursor. Counted; texts are copied; one thread at a time.
class ICPParamList : public IQXVObject
{
public:
    virtual void Add(int32_t kind, const char* name) = 0;
    virtual int32_t GetCount() = 0;
    // Puts the binding cursor back on the first parameter.
    virtual void Rewind() = 0;
    // The name at the cursor (the list's text, valid while the list lives) and its kind
    // through *kind (may be null); the cursor moves on. Null past the last parameter.
    virtual const char* BindNext(int32_t* kind) = 0;

protected:
    ~ICPParamList() = default;
};
