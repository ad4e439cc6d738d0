#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// A class of an identity table: a class kind (0, 1 or 2; the model only keeps it). Counted;
// one thread at a time.
class ICPIdClass : public IQXVObject
{
public:
    virtual int32_t GetClassKind() = 0;
    virtual void SetClassKind(int32_t kind) = 0;

protected:
    ~ICPIdClass() = default;
};
