/*
 * Keeps factories and prototypes in one property bag under the same stored names, so lookup,
 * creation and removal must all pass the name through StoredName as registration did.
 */
#include "common/patterns/IPATPrototypeImpl.h"

#include "common/values/StoredName.h"

// Names are kept with their letter case; see note [registry names].

void IPATPrototypeImpl::RegisterPrototype(const char* name, IQXVObject* object)
{
    m_entries.SetObject(StoredName(name).Get(), object);
}

void IPATPrototypeImpl::RegisterFactory(const char* name, PATFactoryFunction factory)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(factory);
    m_entries.SetUInt64(StoredName(name).Get(), &address);
}

void IPATPrototypeImpl::Unregister(const char* name)
{
    m_entries.Remove(StoredName(name).Get());
}

PATFactoryFunction IPATPrototypeImpl::FindFactory(const char* name)
{
    // An object, or no name, reads as no text: 0.
    const auto address = static_cast<uintptr_t>(m_entries.GetUInt64(StoredName(name).Get()));
    return reinterpret_cast<PATFactoryFunction>(address);
}

IQXVObject* IPATPrototypeImpl::FindPrototype(const char* name)
{
    return m_entries.GetObject(StoredName(name).Get());
}

IQXVObject* IPATPrototypeImpl::Create(const char* name, uintptr_t argument)
{
    // A factory is tried first; a name that holds a prototype gives a null factory here and falls
    // through to cloning.
    if (PATFactoryFunction factory = FindFactory(name))
        return factory(argument);
    // Clone takes 32 bits: an argument of 0x100000002 arrives as 2, while a factory gets it whole.
    if (IQXVObject* prototype = FindPrototype(name))
        return prototype->Clone(static_cast<uint32_t>(argument));
    return nullptr;
}
