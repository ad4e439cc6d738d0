/*
 * Maps detached widgets to their former owners in an array sorted by widget address. Add, Find and
 * Remove use that order; ForgetParent searches by the other field and so visits every entry.
 */
#include "gui/widgets/temporaries/CWidgetTempParents.h"

int CWidgetTempParents::CompareWidgets(const Entry* key, const Entry* element)
{
    const auto a = reinterpret_cast<uintptr_t>(key->widget);
    const auto b = reinterpret_cast<uintptr_t>(element->widget);
    // Yields -1, 0 or 1: addresses 8 and 24 give 0 - 1 = -1. A plain difference of addresses might
    // not fit an int.
    return (a > b) - (a < b);
}

bool CWidgetTempParents::Add(const IGPWidgetImpl* widget, IQXVObject* formerParent)
{
    if (widget == nullptr || formerParent == nullptr)
        return false;
    const Entry entry{widget, formerParent};
    int32_t index = 0;
    if (m_entries.FindSorted(&entry, &index))
        return false;
    return m_entries.InsertAt(index, entry) >= 0;
}

IQXVObject* CWidgetTempParents::Find(const IGPWidgetImpl* widget) const
{
    // The comparison reads only the widget, so the key's owner can stay null.
    const Entry key{widget, nullptr};
    int32_t index = 0;
    return m_entries.FindSorted(&key, &index) ? m_entries.GetAt(index).formerParent : nullptr;
}

void CWidgetTempParents::Remove(const IGPWidgetImpl* widget)
{
    const Entry key{widget, nullptr};
    m_entries.RemoveSorted(&key);
}

void CWidgetTempParents::ForgetParent(const IQXVObject* formerParent)
{
    for (int32_t index = m_entries.GetCount() - 1; index >= 0; --index) {
        if (m_entries.GetAt(index).formerParent == formerParent)
            m_entries.RemoveAt(index);
    }
}
