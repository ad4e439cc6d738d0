#pragma once

#include <cstdint>

#include "common/object/CLQObjectIterator.h"

class CWidgetSeatListNode;

// An iterator over the nodes of a seat list, forward from the first node or backward from
// the last. It answers the seats' widgets, or the seats alone, or with deep the seats followed
// by the children of each seat's content widget (walked by a nested iterator it owns). With skip
// set it moves on after every step over seats that need nothing special, stopping at a seat
// that is collapsed or hidden on the skip axis and, with the variant, also at one its owner
// classifies as clipped or outside; it always stops at the sentinel. The list and its nodes
// are borrowed: removing the current node is the caller's affair. Freed with Destroy.
class CLQWidgetListIterator final : public CLQObjectIterator
{
public:
    CLQWidgetListIterator(CWidgetSeatListNode* sentinel, bool forward);
    ~CLQWidgetListIterator() override;

    void SetDeep(bool deep) { m_deep = deep; }
    // Answers the seats themselves, without the deep walk into their contents (the seat
    // iterators of the list layouts).
    void SetSeats(bool seats) { m_seats = seats; }
    void SetSkip(bool skip, uint8_t axis, bool variant);
    // Ends the walk at the node (before it) instead of the sentinel.
    void SetEnd(CWidgetSeatListNode* end) { m_end = end; }
    // Makes First start at the node instead of the first (backward: the last) node.
    void SetBegin(CWidgetSeatListNode* begin) { m_begin = begin; }

    // Starts at the node, or with null at the first node (backward: the last).
    void Start(CWidgetSeatListNode* node);
    void First(uint32_t) override { Start(m_begin); }
    void Next() override;
    bool IsEnd(uint32_t) override;
    void* GetCurrent() override;
    uintptr_t GetCurrentValue() override;
    bool IsForward() override { return m_forward; }
    CWidgetSeatListNode* GetCurrentSeat() const { return m_current; }

private:
    bool AtEnd() const;
    void Step();
    void SkipPlain();
    bool NeedsStop(CWidgetSeatListNode* node) const;
    void OpenNested();
    void CloseNested();

    CWidgetSeatListNode* m_sentinel; // borrowed
    CWidgetSeatListNode* m_current = nullptr;
    CWidgetSeatListNode* m_end = nullptr;
    CWidgetSeatListNode* m_begin = nullptr;
    bool m_forward;
    bool m_deep = false;
    bool m_seats = false;
    bool m_skip = false;
    uint8_t m_skipAxis = 0;
    bool m_skipVariant = false;
    // The children of the current seat's content while they are walked; owned.
    IQXVObjectIterator* m_nested = nullptr;
};
