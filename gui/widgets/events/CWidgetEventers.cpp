#include "gui/widgets/events/CWidgetEventers.h"

#include <new>
#include <utility>

#include "GP/IGPWidgetEventer.h"
#include "gui/widgets/events/WidgetEventFiring.h"

// note [firing]
// Subscribers stand in falling priority; a newcomer goes after every subscriber of equal
// or higher priority, so equals keep the order they came in. Firing asks each subscriber
// in order until one answers that it handled the event; after that only subscribers with
// the always flag are still called, and their answers are ignored.
//
// A handler may remove itself or any other subscriber, or add one, while the list fires.
// Removal during a fire only clears the node's subscriber, so the walk never reads a freed
// node and never calls a removed subscriber; the outermost fire frees such nodes when it
// ends. A subscriber added during a fire is called when it lands after the one being asked.

CWidgetEventers::CWidgetEventers(uintptr_t value) : m_value(value) {}

CWidgetEventers::~CWidgetEventers()
{
    Clear();
}

void CWidgetEventers::Clear()
{
    m_value = 0;
    NoteEventClimbChanged();
    if (m_firing > 0) {
        for (Node* node = m_head; node != nullptr; node = node->next)
            node->eventer = nullptr;
        m_hasRemoved = m_head != nullptr;
        return;
    }
    while (m_head != nullptr)
        delete std::exchange(m_head, m_head->next);
}

bool CWidgetEventers::Add(IGPWidgetEventer* eventer, int8_t priority, bool always)
{
    if (eventer == nullptr || FindNode(eventer, 0, true) != nullptr)
        return false;
    Node* node = new (std::nothrow) Node{priority, static_cast<uint8_t>(always ? 1 : 0), eventer, nullptr};
    if (node == nullptr)
        return false;
    Node** link = &m_head;
    while (*link != nullptr && (*link)->priority >= priority)
        link = &(*link)->next;
    node->next = *link;
    *link = node;
    NoteEventClimbChanged();
    return true;
}

void CWidgetEventers::AddAll(const CWidgetEventers& other)
{
    for (Node* node = other.m_head; node != nullptr; node = node->next) {
        if (node->eventer != nullptr)
            Add(node->eventer, node->priority, node->always != 0);
    }
}

bool CWidgetEventers::Fire(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result)
{
    ++m_firing;
    bool handled = false;
    for (Node* node = m_head; node != nullptr; node = node->next) {
        IGPWidgetEventer* eventer = node->eventer;
        if (eventer == nullptr)
            continue;
        if (!handled)
            handled = eventer->OnEvent(sender, code, params, result);
        else if (node->always != 0)
            eventer->OnEvent(sender, code, params, result);
    }
    if (--m_firing == 0 && m_hasRemoved)
        Sweep();
    return handled;
}

bool CWidgetEventers::Contains(uint64_t id) const
{
    return FindNode(nullptr, id, false) != nullptr;
}

void CWidgetEventers::Remove(IGPWidgetEventer* eventer, uint64_t id)
{
    if (Node* node = FindNode(eventer, id, eventer != nullptr))
        Unlink(node);
}

void CWidgetEventers::RemoveEventer(IGPWidgetEventer* eventer)
{
    if (eventer != nullptr)
        Remove(eventer, 0);
}

void CWidgetEventers::RemoveById(uint64_t id)
{
    Remove(nullptr, id);
}

IGPWidgetEventer* CWidgetEventers::GetFirst() const
{
    for (Node* node = m_head; node != nullptr; node = node->next) {
        if (node->eventer != nullptr)
            return node->eventer;
    }
    return nullptr;
}

CWidgetEventers::Node* CWidgetEventers::FindNode(IGPWidgetEventer* eventer, uint64_t id, bool byEventer) const
{
    for (Node* node = m_head; node != nullptr; node = node->next) {
        if (node->eventer == nullptr)
            continue;
        if (byEventer ? node->eventer == eventer : node->eventer->GetId() == id)
            return node;
    }
    return nullptr;
}

void CWidgetEventers::Unlink(Node* node)
{
    NoteEventClimbChanged();
    if (m_firing > 0) {
        node->eventer = nullptr;
        m_hasRemoved = true;
        return;
    }
    Node** link = &m_head;
    while (*link != node)
        link = &(*link)->next;
    *link = node->next;
    delete node;
}

void CWidgetEventers::Sweep()
{
    m_hasRemoved = false;
    Node** link = &m_head;
    while (*link != nullptr) {
        Node* node = *link;
        if (node->eventer == nullptr) {
            *link = node->next;
            delete node;
        } else {
            link = &node->next;
        }
    }
}
