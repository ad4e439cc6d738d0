#include "common/containers/CSGPEntityList.h"

#include <new>

#include "common/containers/CSGPEntityIterator.h"
#include "common/containers/CSGPEntityNull.h"

// note [running children]
// RunChildren walks the children with a copy of the caller's record. While the copy's
// stop flag is clear, each child is run with the copy owned by this list, the list's
// AfterChildRun gets the copy's two values, and ListStep runs with the caller's owner
// back in the copy. Once a child sets the stop flag, only that byte goes back to the
// caller's record; the children after it are still run (each followed by AfterChildRun)
// but get no ListStep.

CSGPEntityList::CSGPEntityList(CSGPEntity* terminator)
    : m_terminator(terminator != nullptr ? terminator : new CSGPEntityNull(CSGPEntityNull::kListTerminator))
{
}

CSGPEntityList::CSGPEntityList(const CSGPEntityList& other)
    : CSGPEntity(other), m_terminator(new CSGPEntityNull(CSGPEntityNull::kListTerminator))
{
    for (CSGPEntity* child = other.m_terminator->m_next; child != other.m_terminator; child = child->m_next) {
        if (IQXVObject* clone = child->Clone(0))
            AddTail(static_cast<CSGPEntity*>(clone));
    }
}

CSGPEntityList::~CSGPEntityList()
{
    CSGPEntityList::RemoveAll();
    delete m_terminator;
}

void CSGPEntityList::Splice(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last)
{
    CSGPEntity* after = position->m_next;
    position->m_next = first;
    first->m_previous = position;
    last->m_next = after;
    after->m_previous = last;
}

void CSGPEntityList::AddTail(CSGPEntity* entity)
{
    InsertAfter(m_terminator->m_previous, entity);
}

void CSGPEntityList::InsertAfter(CSGPEntity* position, CSGPEntity* entity)
{
    if (position == nullptr || entity == nullptr)
        return;
    Splice(position, entity, entity->m_previous);
}

void CSGPEntityList::Unchain(CSGPEntity* first, CSGPEntity* last)
{
    first->m_previous->m_next = last->m_next;
    last->m_next->m_previous = first->m_previous;
}

void CSGPEntityList::Detach(CSGPEntity* entity)
{
    if (entity == nullptr || entity == m_terminator)
        return;
    Unchain(entity, entity);
}

void CSGPEntityList::RemoveAll()
{
    CSGPEntity* child = m_terminator->m_next;
    m_terminator->Unlink();
    while (child != m_terminator) {
        CSGPEntity* next = child->m_next;
        delete child;
        child = next;
    }
}

void CSGPEntityList::RunChildren(uintptr_t value, CSGPEntityRunContext* context, uintptr_t a, uintptr_t b)
{
    if (context == nullptr)
        return;
    CSGPEntityRunContext copy = *context;
    CSGPEntity* const callerOwner = context->m_owner;
    CSGPEntity* child = m_terminator->m_next;
    for (; child != m_terminator && copy.m_stop == 0; child = child->m_next) {
        copy.m_field = 0;
        copy.m_owner = this;
        child->RunChildren(value, &copy, a, b);
        AfterChildRun(copy.m_first, copy.m_second);
        copy.m_owner = callerOwner;
        ListStep(value, child, &copy, b);
    }
    context->m_stop = copy.m_stop;
    copy.m_owner = this;
    for (; child != m_terminator; child = child->m_next) {
        child->RunChildren(value, &copy, a, b);
        AfterChildRun(copy.m_first, copy.m_second);
    }
}

bool CSGPEntityList::IsLast(const CSGPEntity* entity)
{
    // The terminator of an empty list links to itself but is no child, so not the last one.
    return entity != nullptr && entity != m_terminator && entity->m_next == m_terminator;
}

void CSGPEntityList::BroadcastValue(uintptr_t value)
{
    for (CSGPEntity* child = m_terminator->m_next; child != m_terminator; child = child->m_next)
        child->BroadcastValue(value);
}

CSGPEntity* CSGPEntityList::BroadcastObject(void* object)
{
    CSGPEntity* answer = m_terminator;
    for (CSGPEntity* child = m_terminator->m_next; child != m_terminator; child = child->m_next)
        answer = child->BroadcastObject(object);
    return answer;
}

void CSGPEntityList::Insert(CSGPEntity* entity, CSGPEntity* position)
{
    if (position != nullptr)
        InsertAfter(position, entity);
    else
        AddTail(entity);
}

void CSGPEntityList::InsertRangeAfter(CSGPEntity* position, CSGPEntity* first, CSGPEntity* last)
{
    if (position == nullptr || first == nullptr || last == nullptr)
        return;
    Splice(position, first, last);
}

void CSGPEntityList::MoveAllAfter(CSGPEntity* position, CSGPEntityList* other)
{
    if (position == nullptr || other == nullptr || other == this)
        return;
    CSGPEntity* otherTerminator = other->m_terminator;
    if (otherTerminator->m_next == otherTerminator)
        return;
    CSGPEntity* first = otherTerminator->m_next;
    CSGPEntity* last = otherTerminator->m_previous;
    otherTerminator->Unlink();
    Splice(position, first, last);
}

void CSGPEntityList::DetachRange(CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr || last == nullptr)
        return;
    Unchain(first, last);
}

CSGPEntityIterator* CSGPEntityList::CreateIterator(ListDirection direction)
{
    return new (std::nothrow) CSGPEntityIterator(m_terminator, direction);
}

void CSGPEntityList::Delete(CSGPEntity* entity)
{
    if (entity == nullptr || entity == m_terminator)
        return;
    Unchain(entity, entity);
    delete entity;
}

void CSGPEntityList::DeleteRange(CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr)
        first = m_terminator->m_next;
    if (last == nullptr)
        last = m_terminator->m_previous;
    CSGPEntity* before = first->m_previous;
    CSGPEntity* entity = first;
    // The walk never passes the terminator, so a range on an empty list, or one whose
    // last entity does not follow its first, cannot delete it.
    while (entity != m_terminator) {
        CSGPEntity* next = entity->m_next;
        const bool wasLast = entity == last;
        delete entity;
        entity = next;
        if (wasLast)
            break;
    }
    before->m_next = entity;
    entity->m_previous = before;
}

void CSGPEntityList::PushTerminator(CSGPEntity* entity)
{
    if (entity == nullptr)
        return;
    Splice(m_terminator->m_previous, entity, entity);
    m_terminator = entity;
}

CSGPEntity* CSGPEntityList::PopTerminator(PoppedTerminator popped)
{
    CSGPEntity* old = m_terminator;
    if (old->m_next == old)
        return nullptr;
    m_terminator = old->m_next;
    Unchain(old, old);
    if (popped == PoppedTerminator::Delete) {
        delete old;
        return nullptr;
    }
    return old;
}
