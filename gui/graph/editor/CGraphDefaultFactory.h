#pragma once

#include <cstdint>

#include "common/patterns/IPATFactoryImpl.h"

// The factory of objects whose factory name is empty: it knows the root. Kind "S" (any case)
// asks for a field serializer of the object given as argument, any other kind for a new
// object. Count 1, owned by the creator.
class CGraphDefaultFactory final : public IPATFactoryImpl
{
public:
    CGraphDefaultFactory() = default;

    // It has no name, yet graph files select it by the empty one.
    bool IsNameEmpty() override { return false; }
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override;

private:
    ~CGraphDefaultFactory() override = default;
};
