/*
 * Backs list tests with a layout that turns seat edits into seat-list edits and logs removals, and
 * a leaf that hands over a prepared split when broken.
 */
#include "gui/widgets/support/TestLists.h"

#include <new>

#include "gui/widgets/lists/CLQWidgetListIterator.h"

CWidgetSeatListNode* ListLayout::Add(IGPWidgetImpl* widget)
{
    auto* node = new CWidgetSeatListNode(this, 1);
    m_list.Append(node, widget);
    return node;
}

void ListLayout::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    // Logged before the cast, so even a seat that is not a list node is recorded.
    m_removed.push_back(seat);
    m_list.Remove(dynamic_cast<CWidgetSeatListNode*>(seat));
}

void ListLayout::InsertSeatAfter(IGPWidgetSeatImpl* seat, IGPWidgetSeatImpl* newcomer)
{
    auto* node = dynamic_cast<CWidgetSeatListNode*>(seat);
    if (node != nullptr)
        m_list.Insert(dynamic_cast<CWidgetSeatListNode*>(newcomer), node->Next(), nullptr);
}

IQXVObjectIterator* ListLayout::NewChildIterator(uint32_t)
{
    return m_list.NewIterator(true);
}

IQXVObject* ListLeaf::BreakAt(uintptr_t limit, uintptr_t, uintptr_t)
{
    m_limit = limit;
    return m_split.Leak();
}
