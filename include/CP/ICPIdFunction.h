#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class ICPParamList;
class ICPStatement;

// A function of an identity table: a flag byte, its formal parameters and its body, each held
// with a reference. Counted; one thread at a time.
class ICPIdFunction : public IQXVObject
{
public:
    virtual uint8_t GetFlag() = 0;
    virtual void SetFlag(uint8_t flag) = 0;
    // Borrowed; null when none.
    virtual ICPParamList* GetParamList() = 0;
    // Borrowed; null when none.
    virtual ICPStatement* GetBody() = 0;
    // Takes a reference on the new body (may be null) and releases the old one.
    virtual void ReplaceBody(ICPStatement* body) = 0;

protected:
    ~ICPIdFunction() = default;
};
