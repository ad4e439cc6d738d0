#pragma once

#include <cstdint>
#include <string>

#include "PAT/IPATFactory.h"
#include "PAT/IPATPrototype.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

// The named factory: creates through its registry (a new one of its own at first), the
// kind text being ignored. Derived factories override Create; CreateDefault goes through
// it.
class IPATFactoryImpl : public CLQRefCountImpl<IPATFactoryImpl, CLQObjectImpl<IPATFactory>>
{
public:
    explicit IPATFactoryImpl(uint32_t initialCount = 1);
    IPATFactoryImpl(const IPATFactoryImpl&) = delete;
    IPATFactoryImpl& operator=(const IPATFactoryImpl&) = delete;

    IPATPrototype* GetPrototype() override { return m_registry.Get(); }
    void SetPrototype(IPATPrototype* registry) override;
    uint32_t GetUserValue() override { return m_userValue; }
    void SetUserValue(uint32_t value) override { m_userValue = value; }
    const char* GetName() override { return m_name.c_str(); }
    void SetName(const char* name) override { m_name = name != nullptr ? name : ""; }
    bool IsNameEmpty() override { return m_name.empty(); }
    IQXVObject* Create(const char* name, uintptr_t argument, const char* kind) override;
    IQXVObject* CreateDefault(uintptr_t argument) override;

protected:
    virtual ~IPATFactoryImpl() = default;

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count;
    uint32_t m_userValue = 0; // kept for the owner
    std::string m_name;       // "" for no name
    RefPtr<IPATPrototype> m_registry;
};
