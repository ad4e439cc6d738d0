#include "gui/widgets/registry/CWidgetSeatRelation.h"

#include <new>

#include "common/containers/CLQObjectListIterator.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

void CWidgetSeatRelation::Relate(IGPWidgetSeatBase* seat, IQXVObject* object, uint32_t mask)
{
    if (seat == nullptr || object == nullptr)
        return;
    Node* node = m_nodes.FindOrInsert(seat);
    if (node == nullptr)
        return;
    if (CLQObjectList::Node* entry = node->objects.Find(object))
        node->objects.SetValue(entry, node->objects.GetValue(entry) | mask);
    else
        (void)node->objects.AddTail(object, mask);
}

void CWidgetSeatRelation::Unrelate(IGPWidgetSeatBase* seat, IQXVObject* object, uint32_t mask)
{
    Node* node = m_nodes.Find(seat);
    CLQObjectList::Node* entry = node != nullptr ? node->objects.Find(object) : nullptr;
    if (entry == nullptr)
        return;
    const uintptr_t left = node->objects.GetValue(entry) & ~static_cast<uintptr_t>(mask);
    if (left != 0) {
        node->objects.SetValue(entry, left);
        return;
    }
    // The release may end a seat whose destructor comes back here; it takes only its own node.
    node->objects.Remove(object);
    if (node->objects.IsEmpty())
        m_nodes.Take(seat).reset();
}

IQXVObjectIterator* CWidgetSeatRelation::NewIterator(IGPWidgetSeatBase* seat)
{
    Node* node = m_nodes.Find(seat);
    if (node == nullptr)
        return nullptr;
    return new (std::nothrow) CLQObjectListIterator(&node->objects, ListOwnership::Borrowed);
}

void CWidgetSeatRelation::RemoveSeat(IGPWidgetSeatBase* seat)
{
    // The seat's own node is taken out first and freed last: releasing its objects may end
    // other seats, whose destructors come back here. The seat itself outlives the loop: it
    // is either its caller's or, in its destructor, in no list.
    std::unique_ptr<Node> own = m_nodes.Take(seat);
    for (int32_t index = 0; index < m_nodes.GetCount(); ++index)
        m_nodes.GetAt(index)->objects.Remove(static_cast<IQXVObject*>(seat));
    own.reset();
}
