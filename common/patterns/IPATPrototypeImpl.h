#pragma once

#include <cstdint>

#include "PAT/IPATPrototype.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/values/CLQBDPropBag.h"

// The name registry over one property bag without case folding: a factory is kept as the
// 64-bit number value of its address, a prototype as an object value. Names keep their
// case exactly (see note [registry names] in common/values/StoredName.h). Every library that keeps a
// registry carries its own copy of this class.
class IPATPrototypeImpl : public CLQRefCountImpl<IPATPrototypeImpl, CLQObjectImpl<IPATPrototype>>
{
public:
    // One reference, the creator's; no names.
    IPATPrototypeImpl() = default;
    IPATPrototypeImpl(const IPATPrototypeImpl&) = delete;
    IPATPrototypeImpl& operator=(const IPATPrototypeImpl&) = delete;

    void RegisterPrototype(const char* name, IQXVObject* object) override;
    void RegisterFactory(const char* name, PATFactoryFunction factory) override;
    void Unregister(const char* name) override;
    PATFactoryFunction FindFactory(const char* name) override;
    IQXVObject* FindPrototype(const char* name) override;
    IQXVObject* Create(const char* name, uintptr_t argument) override;

    // The names and what they hold, in registration order; borrowed, for inspection. Names
    // with capital letters appear in their stored form.
    IBDPropBag* GetEntries() { return &m_entries; }

protected:
    virtual ~IPATPrototypeImpl() = default;

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count{1};
    CLQBDPropBag m_entries{CaseFold::Off}; // lives inside the registry: its own count stays 1
};
