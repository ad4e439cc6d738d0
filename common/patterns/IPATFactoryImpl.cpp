/*
 * Hands creation by name to the registry held at that moment, so replacing the registry redirects
 * both Create and CreateDefault.
 */
#include "common/patterns/IPATFactoryImpl.h"

#include "common/patterns/IPATPrototypeImpl.h"

IPATFactoryImpl::IPATFactoryImpl(uint32_t initialCount)
    : m_count(initialCount), m_registry(RefPtr<IPATPrototype>::Adopt(new IPATPrototypeImpl))
{
}

void IPATFactoryImpl::SetPrototype(IPATPrototype* registry)
{
    // Null is accepted and drops the registry; Create then answers null until another is set.
    if (registry != m_registry.Get())
        m_registry = RefPtr<IPATPrototype>(registry);
}

IQXVObject* IPATFactoryImpl::Create(const char* name, uintptr_t argument, const char*)
{
    if (m_registry.Get() == nullptr)
        return nullptr;
    return m_registry->Create(name, argument);
}

IQXVObject* IPATFactoryImpl::CreateDefault(uintptr_t argument)
{
    return Create(m_name.c_str(), argument, "");
}
