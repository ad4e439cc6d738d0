/*
 * Keeps the children of a list-like layout as a doubly linked ring closed by a sentinel, so
 * linking in front of the sentinel appends, and an empty list is a sentinel linked to itself. A
 * successful insertion takes over the caller's reference and removal releases it; a refused
 * insertion leaves the reference with the caller. Walks start behind the sentinel and end on
 * reaching it again. The count is stored apart from the links: ellipsis seats that link or unlink
 * themselves do not change it.
 */
#include "gui/widgets/lists/CWidgetSeatList.h"

#include <new>

#include "gui/widgets/arrange/CSeatsArrangeSetting.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"

CWidgetSeatList::CWidgetSeatList()
    : m_sentinel(RefPtr<CWidgetSeatListNode>::Adopt(new CWidgetSeatListNode(nullptr, 1, true)))
{
}

CWidgetSeatList::CWidgetSeatList(const CWidgetSeatList& source, IGPWidget2* owner) : CWidgetSeatList()
{
    // The count is copied, not taken from the walk, because the ring may hold ellipsis seats that
    // were never counted. With a count of 3, one ordinary node that fails to clone leaves 2, while
    // a failed ellipsis clone leaves 3.
    m_count = source.m_count;
    CWidgetSeatListNode* sentinel = source.m_sentinel.Get();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next()) {
        auto* clone = static_cast<CWidgetSeatListNode*>(node->CloneFor(owner));
        if (clone != nullptr)
            clone->LinkBefore(m_sentinel.Get());
        else if (!node->IsEllipsisSeat() && m_count > 0)
            --m_count;
    }
    if (source.m_setting)
        m_setting.reset(source.m_setting->Clone());
}

CWidgetSeatList::~CWidgetSeatList()
{
    RemoveAll(false);
}

bool CWidgetSeatList::Insert(CWidgetSeatListNode* node, CWidgetSeatListNode* before, IGPWidgetImpl* widget)
{
    // Contains answers false for the sentinel, so it is turned into null here, which means the end
    // of the list.
    if (before == m_sentinel.Get())
        before = nullptr;
    // The sentinel test is separate because the sentinel of an empty list is not linked and would
    // pass the link test.
    if (node == nullptr || node->IsLinked() || node->IsSentinel() || (before != nullptr && !Contains(before)))
        return false;
    node->SetWidget(widget);
    node->LinkBefore(before != nullptr ? before : m_sentinel.Get());
    ++m_count;
    return true;
}

bool CWidgetSeatList::Append(CWidgetSeatListNode* node, IGPWidgetImpl* widget)
{
    return Insert(node, nullptr, widget);
}

bool CWidgetSeatList::MoveBefore(CWidgetSeatListNode* node, CWidgetSeatListNode* target)
{
    if (node == nullptr || target == nullptr || node == target || node->Next() == target)
        return false;
    if (!Contains(node) || (target != m_sentinel.Get() && !Contains(target)))
        return false;
    // With nodes A, B, C, moving A in front of the sentinel gives B, C, A. Unlink and LinkBefore
    // leave references alone, so the list's reference and the count stay right.
    node->Unlink();
    node->LinkBefore(target);
    return true;
}

bool CWidgetSeatList::Remove(CWidgetSeatListNode* node)
{
    if (node == nullptr || !Contains(node))
        return false;
    node->DetachChild();
    if (!node->IsEllipsisSeat() && m_count > 0)
        --m_count;
    // Clearing must come before unlinking: it finds continuation seats and neighbouring widgets
    // through the node's links. Release comes last, since it may destroy the node.
    node->ClearChild();
    node->Unlink();
    node->Release();
    return true;
}

void CWidgetSeatList::RemoveAll(bool keepSentinel)
{
    if (!m_sentinel)
        return;
    // The first node is read afresh each time, because removing one node can also take its
    // continuation seats out of the ring; a saved next pointer could then be stale.
    while (m_sentinel->Next() != m_sentinel.Get()) {
        CWidgetSeatListNode* node = m_sentinel->Next();
        if (!Remove(node)) {
            node->Unlink(); // cannot happen for a ring through the sentinel; never loop
            node->Release();
        }
    }
    m_count = 0;
    if (!keepSentinel)
        m_sentinel.Reset();
}

bool CWidgetSeatList::Contains(CWidgetSeatListNode* node) const
{
    if (node == nullptr || !m_sentinel || !node->IsLinked() || node == m_sentinel.Get())
        return false;
    // Each node knows the sentinel of its ring: removing from the middle of a long list does
    // not walk to an end.
    return node->GetRingSentinel() == m_sentinel.Get();
}

CLQWidgetListIterator* CWidgetSeatList::NewIterator(bool forward)
{
    return new (std::nothrow) CLQWidgetListIterator(m_sentinel.Get(), forward);
}

CWidgetSeatListNode* CWidgetSeatList::GetFirstSeat() const
{
    // A sentinel linked to itself would answer itself as the first seat, hence the test for an
    // empty ring.
    return m_sentinel && m_sentinel->IsLinked() ? m_sentinel->Next() : nullptr;
}

CWidgetSeatListNode* CWidgetSeatList::GetLastSeat() const
{
    return m_sentinel && m_sentinel->IsLinked() ? m_sentinel->Prev() : nullptr;
}

CWidgetSeatListNode* CWidgetSeatList::GetPrev(CWidgetSeatListNode* node) const
{
    if (node == nullptr || node->Prev()->IsSentinel())
        return nullptr;
    return node->Prev();
}

CWidgetSeatListNode* CWidgetSeatList::GetNext(CWidgetSeatListNode* node) const
{
    if (node == nullptr || node->Next()->IsSentinel())
        return nullptr;
    return node->Next();
}

bool CWidgetSeatList::DrawAll(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context,
                              bool throughTie)
{
    bool drew = false;
    CWidgetSeatListNode* sentinel = m_sentinel.Get();
    // The next link is read after the node has drawn, so a node must stay linked during its own
    // Draw. An earlier success does not cut the walk short.
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next()) {
        if (node->Draw(surface, clip, context, throughTie))
            drew = true;
    }
    return drew;
}

void CWidgetSeatList::NotifyAll(uint32_t code, uint32_t a, uint32_t b)
{
    CWidgetSeatListNode* sentinel = m_sentinel.Get();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next())
        node->OnStateChanged(code, a, b);
}

void CWidgetSeatList::NotifyAllQuiet(uint32_t oldValue, uint32_t newValue, int32_t* counter)
{
    CWidgetSeatListNode* sentinel = m_sentinel.Get();
    for (CWidgetSeatListNode* node = sentinel->Next(); node != sentinel; node = node->Next())
        node->OnStateChangedQuiet(oldValue, newValue, counter);
}

void CWidgetSeatList::Swap(CWidgetSeatListNode* a, CWidgetSeatListNode* b)
{
    if (a != nullptr && b != nullptr)
        a->SwapWith(b);
}

CSeatsArrangeSetting* CWidgetSeatList::GetArrangeSetting(bool create)
{
    // Allocation does not throw, so the answer can be null even when create is true.
    if (!m_setting && create)
        m_setting.reset(new (std::nothrow) CSeatsArrangeSetting());
    return m_setting.get();
}
