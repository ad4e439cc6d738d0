/*
 * Lists, for each widget, the addresses of the pointers that ClearWidget must set to null. Watch
 * stores only the address and leaves the pointer's value to the caller; the node goes with its
 * last slot.
 */
#include "gui/widgets/registry/CWidgetWeakSlots.h"

#include <algorithm>
#include <new>

bool CWidgetWeakSlots::Watch(const IGPWidgetImpl* widget, IGPWidgetImpl** slot)
{
    if (widget == nullptr || slot == nullptr)
        return false;
    Node* node = m_nodes.FindOrInsert(widget);
    if (node == nullptr)
        return false;
    if (std::find(node->slots.begin(), node->slots.end(), slot) != node->slots.end())
        return true;
    try {
        node->slots.push_back(slot);
    } catch (const std::bad_alloc&) {
        // A node made for this slot is still empty and goes; one with earlier slots stays, so they
        // still get cleared.
        if (node->slots.empty())
            m_nodes.Take(widget).reset();
        return false;
    }
    return true;
}

void CWidgetWeakSlots::Unwatch(const IGPWidgetImpl* widget, IGPWidgetImpl** slot)
{
    Node* node = widget != nullptr ? m_nodes.Find(widget) : nullptr;
    if (node == nullptr)
        return;
    node->slots.erase(std::remove(node->slots.begin(), node->slots.end(), slot), node->slots.end());
    if (node->slots.empty())
        m_nodes.Take(widget).reset();
}

void CWidgetWeakSlots::ClearWidget(const IGPWidgetImpl* widget)
{
    // Taking the node first means the widget has no entry while its slots are written. Each
    // address is written unchecked, so it must still be valid.
    std::unique_ptr<Node> node = widget != nullptr ? m_nodes.Take(widget) : nullptr;
    if (node == nullptr)
        return;
    for (IGPWidgetImpl** slot : node->slots)
        *slot = nullptr;
}

int32_t CWidgetWeakSlots::CountSlots(const IGPWidgetImpl* widget) const
{
    Node* node = widget != nullptr ? m_nodes.Find(widget) : nullptr;
    return node != nullptr ? static_cast<int32_t>(node->slots.size()) : 0;
}
