#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// A set of widgets sorted by address and searched by halving, each entry holding one
// reference, so a widget that goes away while listed is never reached through a stale
// address (nor a new widget at that address taken for it). User-interface thread only.
class CCountedWidgetSet
{
public:
    // False when the widget is null or already listed.
    bool Insert(IGPWidgetImpl* widget);
    bool Contains(const IGPWidgetImpl* widget) const;
    // Releases the widget's entry; false when it was not listed.
    bool Remove(const IGPWidgetImpl* widget);
    // Hands the entries (with their references) to the caller and leaves the set empty.
    std::vector<RefPtr<IGPWidgetImpl>> TakeAll();
    // Releases every entry after the set is empty.
    void Clear() { TakeAll(); }
    bool IsEmpty() const { return m_entries.empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }

private:
    std::vector<RefPtr<IGPWidgetImpl>>::const_iterator Find(const IGPWidgetImpl* widget) const;

    std::vector<RefPtr<IGPWidgetImpl>> m_entries;
};
