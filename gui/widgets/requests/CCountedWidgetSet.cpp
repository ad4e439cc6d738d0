/*
 * Keeps widget references in a vector sorted by address, without duplicates. Find returns the
 * first entry not below the address, either the match or the insertion point, so its callers
 * compare that entry before using it.
 */
#include "gui/widgets/requests/CCountedWidgetSet.h"

#include <algorithm>
#include <functional>

std::vector<RefPtr<IGPWidgetImpl>>::const_iterator CCountedWidgetSet::Find(const IGPWidgetImpl* widget) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), widget,
                            [](const RefPtr<IGPWidgetImpl>& entry, const IGPWidgetImpl* key) {
                                // std::less orders unrelated pointers consistently, which a plain
                                // < does not guarantee.
                                return std::less<const IGPWidgetImpl*>()(entry.Get(), key);
                            });
}

bool CCountedWidgetSet::Insert(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return false;
    const auto at = Find(widget);
    if (at != m_entries.end() && at->Get() == widget)
        return false;
    // Inserting there keeps the order: with addresses 10 and 30 listed, 20 finds 30 and goes
    // before it.
    m_entries.insert(at, RefPtr<IGPWidgetImpl>(widget));
    return true;
}

bool CCountedWidgetSet::Contains(const IGPWidgetImpl* widget) const
{
    const auto at = Find(widget);
    return widget != nullptr && at != m_entries.end() && at->Get() == widget;
}

bool CCountedWidgetSet::Remove(const IGPWidgetImpl* widget)
{
    const auto at = Find(widget);
    if (widget == nullptr || at == m_entries.end() || at->Get() != widget)
        return false;
    // The entry leaves the set before its reference goes, so a release that frees the
    // widget finds the set consistent.
    RefPtr<IGPWidgetImpl> leaving = *at;
    m_entries.erase(at);
    return true;
}

std::vector<RefPtr<IGPWidgetImpl>> CCountedWidgetSet::TakeAll()
{
    std::vector<RefPtr<IGPWidgetImpl>> taken;
    // The swap empties the set while the references live on in the result, so widgets freed when
    // it goes find an empty set.
    taken.swap(m_entries);
    return taken;
}
