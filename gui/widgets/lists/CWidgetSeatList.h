#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

class CLQWidgetListIterator;

// The ordered ring of list seat nodes that list-like layouts keep: a sentinel, the count of
// nodes added through Append and Insert, and the layout's shared arrange setting (made when
// asked). The list holds one reference to each node. Walks follow the links and recurse
// nowhere. User-interface thread only.
class CWidgetSeatList
{
public:
    CWidgetSeatList();
    // A copy of the template for a new owner: every node cloned for the owner in order, the
    // setting cloned, the count copied (less any node that could not be cloned).
    CWidgetSeatList(const CWidgetSeatList& source, IGPWidget2* owner);
    ~CWidgetSeatList();

    CWidgetSeatList(const CWidgetSeatList&) = delete;
    CWidgetSeatList& operator=(const CWidgetSeatList&) = delete;

    // Seats the widget (may be null) in the node and links it last, or in front of before
    // (null: last); the list adopts the caller's reference. False for a null node or one
    // already linked somewhere.
    bool Append(CWidgetSeatListNode* node, IGPWidgetImpl* widget);
    bool Insert(CWidgetSeatListNode* node, CWidgetSeatListNode* before, IGPWidgetImpl* widget);
    // Moves the node in front of the target; false for nulls, nodes of another list, or when
    // it already stands there.
    bool MoveBefore(CWidgetSeatListNode* node, CWidgetSeatListNode* target);
    // Detaches the node's child (its former parent remembered), empties the node, unlinks and
    // releases it; false for null or a node of another list.
    bool Remove(CWidgetSeatListNode* node);
    // Every node as Remove; the sentinel stays, linked to itself, when kept.
    void RemoveAll(bool keepSentinel);

    // A new iterator over the nodes, forward from the first or backward from the last;
    // owned by the caller (Destroy).
    CLQWidgetListIterator* NewIterator(bool forward);
    CWidgetSeatListNode* GetSentinel() const { return m_sentinel.Get(); }
    int32_t GetCount() const { return m_count; }
    // The first / last node, null when empty.
    CWidgetSeatListNode* GetFirstSeat() const;
    CWidgetSeatListNode* GetLastSeat() const;
    // The neighbour of a node; null at the sentinel or for null.
    CWidgetSeatListNode* GetPrev(CWidgetSeatListNode* node) const;
    CWidgetSeatListNode* GetNext(CWidgetSeatListNode* node) const;
    static IGPWidgetImpl* WidgetOf(IGPWidgetSeatImpl* seat)
    {
        return seat != nullptr ? seat->GetWidget() : nullptr;
    }
    // Every node draws in list order; true when any drew.
    bool DrawAll(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context, bool throughTie);
    void NotifyAll(uint32_t code, uint32_t a, uint32_t b);
    // The quiet twin: every node's second state notification, with the counter it may raise.
    void NotifyAllQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter);
    // Exchanges the contents of two nodes when both are given.
    void Swap(CWidgetSeatListNode* a, CWidgetSeatListNode* b);
    CSeatsArrangeSetting* GetArrangeSetting(bool create);
    // Whether the node is linked into this list.
    bool Contains(CWidgetSeatListNode* node) const;

private:
    int32_t m_count = 0;
    RefPtr<CWidgetSeatListNode> m_sentinel;
    std::unique_ptr<CSeatsArrangeSetting> m_setting;
};
