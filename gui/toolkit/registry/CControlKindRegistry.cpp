#include "gui/toolkit/registry/CControlKindRegistry.h"

#include <cstring>
#include <new>

#include "common/object/RefPtr.h"
#include "common/values/StoredName.h"
#include "gui/toolkit/registry/CQuiConfiger.h"

// Names keep their letter case; see note [registry names].

// note [load rows]
// The kinds are registered by static objects while the library loads, and that happens once
// per process; FreeQXVGuiPtr frees the registry with the toolkit object, and a toolkit
// object made later must still make every kind. So each registration object links itself
// into a list in construction order, and every registry made replays the list in that
// order: the creator names keep their load order, and a later row replaces an earlier one
// of the same name as at load. The rows are the library's static data, so the list owns
// nothing and leaves nothing to free at unload; a row that goes leaves the list.

namespace {

CControlKindRegistry* g_kindRegistry = nullptr;
const RegisterControlKind* g_firstLoadRow = nullptr; // rows are static objects
const RegisterControlKind* g_lastLoadRow = nullptr;

constexpr const char* kBaseTables[] = {kQuiWindowTable,   kQuiControlTable,  kQuiBoxBaseTable,
                                       kQuiTextXTable,    kQuiTextBaseTable, kQuiBuddyTable,
                                       kQuiFlipBaseTable, kQuiNoteBookTable};

} // namespace

CControlKindRegistry::CControlKindRegistry()
{
    for (const char* table : kBaseTables) {
        auto configer = RefPtr<CQuiConfiger>::Adopt(new (std::nothrow) CQuiConfiger(nullptr));
        if (configer)
            m_kinds.SetObject(StoredName(table).Get(), configer.Get());
    }
    m_controlTable = FindConfiger(kQuiControlTable);
}

void CControlKindRegistry::RegisterKind(const char* kind, QuiCreator creator, const char* creatorName)
{
    if (kind == nullptr)
        return;
    const StoredName storedKind(kind);
    if (creatorName != nullptr)
        m_creators.SetString(StoredName(creatorName).Get(), kind, BDSetMode::Replace);
    if (creator == nullptr)
        return;
    auto configer = RefPtr<CQuiConfiger>::Adopt(new (std::nothrow) CQuiConfiger(creator));
    if (configer)
        m_kinds.SetObject(storedKind.Get(), configer.Get());
    if (std::strcmp(kind, kQuiControlTable) == 0)
        m_controlTable = FindConfiger(kQuiControlTable);
}

CQuiConfiger* CControlKindRegistry::FindConfiger(const char* kind)
{
    return kind != nullptr ? static_cast<CQuiConfiger*>(m_kinds.GetObject(StoredName(kind).Get())) : nullptr;
}

const char* CControlKindRegistry::FindKindOfCreator(const char* creatorName)
{
    return creatorName != nullptr ? m_creators.GetString(StoredName(creatorName).Get()) : nullptr;
}

IQXVObjectIterator* CControlKindRegistry::CreateCreatorIterator()
{
    return m_creators.CreateOrderedIterator();
}

CControlKindRegistry* GetControlKindRegistry()
{
    if (g_kindRegistry != nullptr)
        return g_kindRegistry;
    g_kindRegistry = new (std::nothrow) CControlKindRegistry();
    if (g_kindRegistry != nullptr) {
        for (const RegisterControlKind* row = g_firstLoadRow; row != nullptr; row = row->GetNext())
            row->RegisterInto(g_kindRegistry);
    }
    return g_kindRegistry;
}

void FreeControlKindRegistry()
{
    delete g_kindRegistry;
    g_kindRegistry = nullptr;
}

RegisterControlKind::RegisterControlKind(const char* kind, QuiCreator creator, const char* creatorName)
    : m_kind(kind), m_creator(creator), m_creatorName(creatorName)
{
    // A registry that exists already takes this row now; one made by this call replays the
    // list, this row included.
    CControlKindRegistry* existing = g_kindRegistry;
    m_previous = g_lastLoadRow;
    if (g_lastLoadRow != nullptr)
        g_lastLoadRow->m_next = this;
    else
        g_firstLoadRow = this;
    g_lastLoadRow = this;
    if (existing != nullptr)
        RegisterInto(existing);
    else
        GetControlKindRegistry();
}

RegisterControlKind::~RegisterControlKind()
{
    (m_previous != nullptr ? m_previous->m_next : g_firstLoadRow) = m_next;
    (m_next != nullptr ? m_next->m_previous : g_lastLoadRow) = m_previous;
}

void RegisterControlKind::RegisterInto(CControlKindRegistry* registry) const
{
    registry->RegisterKind(m_kind, m_creator, m_creatorName);
}
