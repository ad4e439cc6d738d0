#pragma once

#include <cstdint>

#include "PAT/IPATPrototype.h"
#include "common/patterns/IPATPrototypeImpl.h"

// The registry of data-access types: factories by type name, compared without regard to
// case (names are folded to ASCII lower case on the way in, so the case-keeping registry
// underneath sees one spelling). Counted; one per library (GetDataAccessRegistry).
class CDataAccessDynamicObjs final : public IPATPrototypeImpl
{
public:
    void RegisterPrototype(const char* name, IQXVObject* object) override;
    void RegisterFactory(const char* name, PATFactoryFunction factory) override;
    void Unregister(const char* name) override;
    PATFactoryFunction FindFactory(const char* name) override;
    IQXVObject* FindPrototype(const char* name) override;
    IQXVObject* Create(const char* name, uintptr_t argument) override;
};

// The library's registry, made on the first call (the first construction is guarded for
// threads, as registrations may run from any loading thread) and released when the library
// is unloaded; borrowed. Null only when memory ran out.
CDataAccessDynamicObjs* GetDataAccessRegistry();
