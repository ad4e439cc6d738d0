/*
 * Remembers for each mouser the last slot recorded for it, in an array kept sorted by mouser
 * address. Record and Forget look entries up by that order, while ForgetSlot has to scan.
 */
#include "gui/widgets/temporaries/CWidgetTempMousers.h"

int CWidgetTempMousers::CompareMousers(const Entry* key, const Entry* element)
{
    const auto a = reinterpret_cast<uintptr_t>(key->mouser);
    const auto b = reinterpret_cast<uintptr_t>(element->mouser);
    return (a > b) - (a < b);
}

bool CWidgetTempMousers::Record(IGPWidgetImpl* mouser, IGPWidgetImpl** slot)
{
    if (mouser == nullptr)
        return false;
    const Entry entry{mouser, slot};
    int32_t index = 0;
    // Removing the old entry leaves index as the sorted place for its replacement.
    if (m_entries.FindSorted(&entry, &index))
        m_entries.RemoveAt(index);
    return m_entries.InsertAt(index, entry) >= 0;
}

void CWidgetTempMousers::Forget(IGPWidgetImpl* mouser)
{
    const Entry key{mouser, nullptr};
    int32_t index = 0;
    if (!m_entries.FindSorted(&key, &index))
        return;
    // A slot that another mouser has taken since is left to that mouser.
    IGPWidgetImpl** slot = m_entries.GetAt(index).slot;
    if (slot != nullptr && *slot == mouser)
        *slot = nullptr;
    m_entries.RemoveAt(index);
}

void CWidgetTempMousers::ForgetSlot(IGPWidgetImpl** slot)
{
    // Several mousers may have recorded the same slot. Going from the end, a removal shifts only
    // entries already checked.
    for (int32_t index = m_entries.GetCount(); index-- > 0;) {
        if (m_entries.GetAt(index).slot == slot)
            m_entries.RemoveAt(index);
    }
}
