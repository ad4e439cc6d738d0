#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class IPATPrototype;

// A named factory over a name registry, with a default name. Counted. Texts are UTF-8,
// borrowed for the call. User-interface thread only.
class IPATFactory : public IQXVObject
{
public:
    // The registry, borrowed (no reference added); null when none.
    virtual IPATPrototype* GetPrototype() = 0;
    // Holds another registry with a reference of its own, releasing the one before.
    virtual void SetPrototype(IPATPrototype* registry) = 0;
    // A value kept for the owner; 0 at first.
    virtual uint32_t GetUserValue() = 0;
    virtual void SetUserValue(uint32_t value) = 0;
    // The default name, valid until it changes; "" when none is set.
    virtual const char* GetName() = 0;
    // Copies the name; null or "" leaves no name.
    virtual void SetName(const char* name) = 0;
    virtual bool IsNameEmpty() = 0;
    // A new object for the caller, or null; kind: a text derived factories may read.
    virtual IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) = 0;
    // Create with the default name and the kind "".
    virtual IQXVObject* CreateDefault(uintptr_t argument) = 0;

protected:
    ~IPATFactory() = default;
};
