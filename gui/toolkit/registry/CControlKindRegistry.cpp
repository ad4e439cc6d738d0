#include "gui/toolkit/registry/CControlKindRegistry.h"

#include <cstring>
#include <new>

#include "common/object/RefPtr.h"
#include "common/values/StoredName.h"
#include "gui/toolkit/registry/CQuiConfiger.h"

// Names keep their letter case; see note [registry names].

namespace {

CControlKindRegistry* g_kindRegistry = nullptr;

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
    if (g_kindRegistry == nullptr)
        g_kindRegistry = new (std::nothrow) CControlKindRegistry();
    return g_kindRegistry;
}

void FreeControlKindRegistry()
{
    delete g_kindRegistry;
    g_kindRegistry = nullptr;
}

RegisterControlKind::RegisterControlKind(const char* kind, QuiCreator creator, const char* creatorName)
{
    if (CControlKindRegistry* registry = GetControlKindRegistry())
        registry->RegisterKind(kind, creator, creatorName);
}
