#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

#include "common/object/MakeRef.h"

namespace {

IQXVObject* SeatOf(const CLQObjectList::Node* node)
{
    return static_cast<IQXVObject*>(node->m_object);
}

} // namespace

IGPWidgetSeatPathImpl::IGPWidgetSeatPathImpl(IQXVObject* firstOwner, IQXVObject* secondOwner)
    : m_firstOwner(firstOwner), m_secondOwner(secondOwner)
{
}

IQXVObject* IGPWidgetSeatPathImpl::Clone(uint32_t)
{
    return ClonePath();
}

bool IGPWidgetSeatPathImpl::Compare(uint32_t, IGPWidgetSeatPath* other)
{
    if (other == nullptr)
        return false;
    int32_t index = 0;
    for (CLQObjectList::Node* node = m_seats.GetSentinel(); node != nullptr && node != m_seats.GetLast();
         ++index) {
        node = node->m_next;
        if (other->GetAt(index) != SeatOf(node))
            return false;
    }
    return other->GetAt(index) == nullptr;
}

void IGPWidgetSeatPathImpl::CopyPath(IGPWidgetSeatPath* other)
{
    if (other == nullptr || other == this)
        return;
    auto* same = dynamic_cast<IGPWidgetSeatPathImpl*>(other);
    m_firstOwner = same != nullptr ? same->GetFirstOwner() : nullptr;
    m_secondOwner = same != nullptr ? same->GetSecondOwner() : nullptr;
    m_seats.RemoveAll();
    AppendSeatsOf(other);
    First();
}

IGPWidgetSeatPath* IGPWidgetSeatPathImpl::ClonePath()
{
    RefPtr<IGPWidgetSeatPathImpl> copy =
        MakeRef<IGPWidgetSeatPathImpl>(m_firstOwner.Get(), m_secondOwner.Get());
    if (copy) {
        copy->AppendSeatsOf(this);
        copy->First();
    }
    return copy.Leak();
}

void IGPWidgetSeatPathImpl::AppendSeatsOf(IGPWidgetSeatPath* other)
{
    for (int32_t index = 0; IQXVObject* seat = other->GetAt(index); ++index)
        Add(seat);
}

void IGPWidgetSeatPathImpl::Add(IQXVObject* seat)
{
    if (seat != nullptr)
        (void)m_seats.AddTail(seat);
    First();
}

IQXVObject* IGPWidgetSeatPathImpl::GetAt(int32_t index)
{
    if (index < 0)
        return nullptr;
    for (CLQObjectList::Node* node = m_seats.GetSentinel(); node != nullptr && node != m_seats.GetLast();) {
        node = node->m_next;
        if (index-- == 0)
            return SeatOf(node);
    }
    return nullptr;
}

void IGPWidgetSeatPathImpl::First()
{
    CLQObjectList::Node* sentinel = m_seats.GetSentinel();
    m_cursor = sentinel != nullptr ? sentinel->m_next : nullptr;
}

void IGPWidgetSeatPathImpl::Next()
{
    if (m_cursor != nullptr && m_cursor != m_seats.GetSentinel())
        m_cursor = m_cursor->m_next;
}

void IGPWidgetSeatPathImpl::Previous()
{
    CLQObjectList::Node* sentinel = m_seats.GetSentinel();
    if (m_cursor == nullptr || sentinel == nullptr || m_cursor == sentinel->m_next)
        return;
    // The ring links forward only: the node before the cursor is found from the front.
    CLQObjectList::Node* node = sentinel->m_next;
    while (node->m_next != m_cursor)
        node = node->m_next;
    m_cursor = node;
}

void IGPWidgetSeatPathImpl::Last()
{
    m_cursor = m_seats.IsEmpty() ? m_seats.GetSentinel() : m_seats.GetLast();
}

bool IGPWidgetSeatPathImpl::IsAtEnd()
{
    return m_cursor == nullptr || m_cursor == m_seats.GetSentinel();
}

bool IGPWidgetSeatPathImpl::Contains(IQXVObject* seat)
{
    return seat != nullptr && m_seats.Find(seat) != nullptr;
}

IQXVObject* IGPWidgetSeatPathImpl::GetCurrent()
{
    return IsAtEnd() ? nullptr : SeatOf(m_cursor);
}

void IGPWidgetSeatPathImpl::Clear()
{
    m_firstOwner.Reset();
    m_seats.RemoveAll();
    m_cursor = nullptr;
}

void IGPWidgetSeatPathImpl::MakeLikeNew()
{
    m_firstOwner.Reset();
    m_secondOwner.Reset();
    // Most arrangement requests pass no seat: nothing to walk then.
    if (!m_seats.IsEmpty())
        m_seats.RemoveAll();
    m_cursor = nullptr;
}
