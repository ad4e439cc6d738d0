/*
 * Keeps two vectors of seats for each object, in a node that the first Add makes and the Remove
 * that empties both vectors drops.
 */
#include "gui/widgets/registry/CWidgetSeatSubscibers.h"

#include <algorithm>
#include <new>

bool CWidgetSeatSubscibers::Add(const IQXVObject* object, bool firstList, IGPWidgetSeatBase* subscriber)
{
    if (object == nullptr || subscriber == nullptr)
        return false;
    Node* node = m_nodes.FindOrInsert(object);
    if (node == nullptr)
        return false;
    try {
        node->lists[firstList ? 0 : 1].push_back(subscriber);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CWidgetSeatSubscibers::Remove(const IQXVObject* object, bool firstList, IGPWidgetSeatBase* subscriber)
{
    Node* node = m_nodes.Find(object);
    if (node == nullptr)
        return;
    std::vector<IGPWidgetSeatBase*>& list = node->lists[firstList ? 0 : 1];
    // One match goes per call: from A, B, A, removing A leaves B, A.
    auto at = std::find(list.begin(), list.end(), subscriber);
    if (at != list.end())
        list.erase(at);
    // A seat in the other list still needs the node. Once the node goes, the list reference above
    // is dead.
    if (node->lists[0].empty() && node->lists[1].empty())
        m_nodes.Take(object).reset();
}

const std::vector<IGPWidgetSeatBase*>* CWidgetSeatSubscibers::GetList(const IQXVObject* object,
                                                                      bool firstList) const
{
    const Node* node = m_nodes.Find(object);
    // An empty list comes back as a pointer, not null, while the other list keeps the node.
    return node != nullptr ? &node->lists[firstList ? 0 : 1] : nullptr;
}
