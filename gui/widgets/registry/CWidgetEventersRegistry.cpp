#include "gui/widgets/registry/CWidgetEventersRegistry.h"

#include <cstdint>
#include <new>

CWidgetEventers* CWidgetEventersRegistry::Get(const IGPWidget2* widget, bool create)
{
    if (CWidgetEventers* list = m_lists.Find(widget))
        return list;
    if (!create || widget == nullptr)
        return nullptr;
    auto list = std::unique_ptr<CWidgetEventers>(new (std::nothrow)
                                                     CWidgetEventers(reinterpret_cast<uintptr_t>(widget)));
    return list != nullptr ? m_lists.Insert(widget, std::move(list)) : nullptr;
}

bool CWidgetEventersRegistry::HasSubscribers(const IGPWidget2* widget) const
{
    if (m_lists.GetCount() == 0)
        return false;
    const CWidgetEventers* list = m_lists.Find(widget);
    return list != nullptr && !list->IsEmpty();
}

void CWidgetEventersRegistry::CopyTo(const IGPWidget2* source, const IGPWidget2* copy)
{
    CWidgetEventers* from = m_lists.Find(source);
    if (from == nullptr || from->IsEmpty())
        return;
    if (CWidgetEventers* to = Get(copy, true))
        to->AddAll(*from);
}

void CWidgetEventersRegistry::Remove(const IGPWidget2* widget)
{
    m_lists.Take(widget).reset();
}
