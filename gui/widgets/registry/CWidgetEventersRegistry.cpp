/*
 * Keeps a hash map from widget address to an owned subscriber list. Lookups share one search that
 * adds nothing; a list is made only by a call with create or by a copy from a widget that has
 * subscribers.
 */
#include "gui/widgets/registry/CWidgetEventersRegistry.h"

#include <cstdint>
#include <new>

CWidgetEventers* CWidgetEventersRegistry::Find(const IGPWidget2* widget) const
{
    auto found = m_lists.find(widget);
    return found != m_lists.end() ? found->second.get() : nullptr;
}

CWidgetEventers* CWidgetEventersRegistry::Get(const IGPWidget2* widget, bool create)
{
    if (CWidgetEventers* list = Find(widget))
        return list;
    if (!create || widget == nullptr)
        return nullptr;
    auto list = std::unique_ptr<CWidgetEventers>(new (std::nothrow)
                                                     CWidgetEventers(reinterpret_cast<uintptr_t>(widget)));
    if (list == nullptr)
        return nullptr;
    // Growing the map can throw; the list is still held by a unique_ptr, so it is freed and the
    // caller gets null.
    try {
        return m_lists.emplace(widget, std::move(list)).first->second.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CWidgetEventersRegistry::HasSubscribers(const IGPWidget2* widget) const
{
    if (m_lists.empty())
        return false;
    const CWidgetEventers* list = Find(widget);
    return list != nullptr && !list->IsEmpty();
}

void CWidgetEventersRegistry::CopyTo(const IGPWidget2* source, const IGPWidget2* copy)
{
    CWidgetEventers* from = Find(source);
    if (from == nullptr || from->IsEmpty())
        return;
    // Making the copy's list may rehash the map, but the lists are separate allocations, so the
    // source pointer stays good.
    if (CWidgetEventers* to = Get(copy, true))
        to->AddAll(*from);
}

void CWidgetEventersRegistry::Remove(const IGPWidget2* widget)
{
    auto found = m_lists.find(widget);
    if (found == m_lists.end())
        return;
    std::unique_ptr<CWidgetEventers> list = std::move(found->second);
    m_lists.erase(found);
}
