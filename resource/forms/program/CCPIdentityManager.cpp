/*
 * Keeps two case-sensitive bags, one of named tables and one of named objects, beside a stack of
 * scopes. The stack is independent of the bags: naming a table does not push it, and
 * RemoveAllTables leaves pushed tables held by the stack. When a bag could not be made, calls on
 * it do nothing or answer null.
 */
#include "resource/forms/program/CCPIdentityManager.h"

#include <new>

#include "common/object/MakeRef.h"
#include "resource/forms/program/CCPIdentityTable.h"

CCPIdentityManager::CCPIdentityManager()
    : m_tables(MakeRef<CLQBDPropBag>(CaseFold::Off)), m_objects(MakeRef<CLQBDPropBag>(CaseFold::Off))
{
}

ICPIdentityTable* CCPIdentityManager::NewIdentityTable(uint32_t initialCount)
{
    return new (std::nothrow) CCPIdentityTable(initialCount);
}

ICPIdentityTable* CCPIdentityManager::NewNamedTable(const char* name)
{
    if (!m_tables || name == nullptr)
        return nullptr;
    // Adopt takes the new table's first reference, which goes with this local. The answer is then
    // read back from the bag, so it is borrowed; if no table could be made, one already under that
    // name is answered.
    RefPtr<ICPIdentityTable> table = RefPtr<ICPIdentityTable>::Adopt(NewIdentityTable(1));
    if (table)
        m_tables->SetObject(name, table.Get());
    return GetNamedTable(name);
}

ICPIdentityTable* CCPIdentityManager::GetNamedTable(const char* name)
{
    return m_tables && name != nullptr ? static_cast<ICPIdentityTable*>(m_tables->GetObject(name)) : nullptr;
}

ICPIdentityTable* CCPIdentityManager::GetScope()
{
    return m_scopes.empty() ? nullptr : m_scopes.back().Get();
}

IQXVObject* CCPIdentityManager::FindIdentity(const char* name, int32_t kind)
{
    // Runs from the innermost scope outwards, so an inner identity hides an outer one of the same
    // name and kind.
    for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
        if (IQXVObject* found = (*scope)->Find(name, kind))
            return found;
    }
    return nullptr;
}

void CCPIdentityManager::PushScope(ICPIdentityTable* table)
{
    // Null is never stacked, which lets FindIdentity call every entry unchecked.
    if (table != nullptr)
        m_scopes.emplace_back(table);
}

void CCPIdentityManager::PopScope()
{
    if (!m_scopes.empty())
        m_scopes.pop_back();
}

void CCPIdentityManager::SetObject(const char* name, IQXVObject* object)
{
    if (m_objects && name != nullptr)
        m_objects->SetObject(name, object);
}

IQXVObject* CCPIdentityManager::GetObject(const char* name)
{
    return m_objects && name != nullptr ? m_objects->GetObject(name) : nullptr;
}

void CCPIdentityManager::RemoveObject(const char* name)
{
    if (m_objects && name != nullptr)
        m_objects->Remove(name);
}

void CCPIdentityManager::RemoveAllTables()
{
    if (m_tables)
        m_tables->RemoveAll();
}

void CCPIdentityManager::Destroy()
{
    delete this;
}
