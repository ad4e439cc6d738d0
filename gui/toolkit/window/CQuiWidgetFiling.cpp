/*
 * Files widgets by name in separately allocated slots that SetWatchedWidget ties to the widget's
 * life. A slot can turn null at any time between calls, so lookups skip null slots and filing
 * sweeps them out.
 */
#include "gui/toolkit/window/CQuiWidgetFiling.h"

#include <algorithm>

#include "gui/layouts/focus/WatchedWidgetSlot.h"

CQuiWidgetFiling::~CQuiWidgetFiling()
{
    for (auto& [name, slots] : m_names) {
        // Must come before the slots are freed, or a widget ending later would write to freed
        // memory.
        for (std::unique_ptr<IGPWidgetImpl*>& slot : slots)
            SetWatchedWidget(slot.get(), nullptr);
    }
}

void CQuiWidgetFiling::File(const std::string& name, IGPWidgetImpl* widget)
{
    if (name.empty() || widget == nullptr)
        return;
    Slots& slots = m_names[name];
    slots.erase(std::remove_if(slots.begin(), slots.end(),
                               [](const std::unique_ptr<IGPWidgetImpl*>& slot) { return *slot == nullptr; }),
                slots.end());
    const bool filed =
        std::any_of(slots.begin(), slots.end(),
                    [widget](const std::unique_ptr<IGPWidgetImpl*>& slot) { return *slot == widget; });
    if (filed)
        return;
    // Moving the unique_ptr into the vector leaves the watched address unchanged.
    auto slot = std::make_unique<IGPWidgetImpl*>(nullptr);
    SetWatchedWidget(slot.get(), widget);
    // A widget that could not be watched is not filed: its slot could not see it go.
    if (*slot != nullptr)
        slots.push_back(std::move(slot));
}

std::vector<IGPWidgetImpl*> CQuiWidgetFiling::GetFiled(const std::string& name) const
{
    std::vector<IGPWidgetImpl*> widgets;
    // Uses find so that asking for an unknown name adds no entry.
    auto found = m_names.find(name);
    if (found == m_names.end())
        return widgets;
    for (const std::unique_ptr<IGPWidgetImpl*>& slot : found->second) {
        if (*slot != nullptr)
            widgets.push_back(*slot);
    }
    return widgets;
}
