#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// Identity kinds, answered by IQXVObject::IsTypeOf of every identity object.
enum : int
{
    kCPIdentityVariable = 1,
    kCPIdentityArray = 2,
    kCPIdentityPointer = 3,
    kCPIdentityFunction = 4,
    kCPIdentityClass = 5,
};

// The part shared by the data identities (variables, arrays, pointers): a mark byte, a kind
// number and a type object. Counted; one thread at a time. The order of the operations is
// part of the contract between separately built libraries.
class ICPIdData : public IQXVObject
{
public:
    virtual uint8_t GetMark() = 0;
    virtual int32_t GetKindNumber() = 0;
    // Borrowed; null when none.
    virtual IQXVObject* GetTypeObject() = 0;
    // The type object (borrowed; a reference is taken, the previous one released) and the
    // kind number are set together.
    virtual void SetKindNumber(int32_t kind, IQXVObject* type) = 0;

protected:
    ~ICPIdData() = default;
};
