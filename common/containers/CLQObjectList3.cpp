#include "common/containers/CLQObjectList3.h"

#include <new>

namespace {

// The sentinel is a node like the others but never counted.
class Sentinel final : public CLQObjectNode3
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
};

} // namespace

CLQObjectList3::CLQObjectList3() : m_last(new (std::nothrow) Sentinel) {}

CLQObjectList3::~CLQObjectList3()
{
    if (m_last == nullptr)
        return;
    RemoveAll();
    delete m_last;
}

void CLQObjectList3::AddTail(CLQObjectNode3* node)
{
    if (node == nullptr || m_last == nullptr)
        return;
    CLQObjectNode3* sentinel = m_last->m_next;
    node->m_previous = m_last;
    node->m_next = sentinel;
    m_last->m_next = node;
    sentinel->m_previous = node;
    m_last = node;
    node->AddRef();
}

void CLQObjectList3::Remove(CLQObjectNode3* node)
{
    if (node == nullptr || node == GetSentinel())
        return;
    if (node == m_last)
        m_last = node->m_previous;
    node->m_previous->m_next = node->m_next;
    node->m_next->m_previous = node->m_previous;
    node->m_previous = node;
    node->m_next = node;
    node->Release();
}

void CLQObjectList3::RemoveAll()
{
    if (m_last == nullptr)
        return;
    CLQObjectNode3* sentinel = m_last->m_next;
    CLQObjectNode3* node = sentinel->m_next;
    // The list is empty before any node is released, in case a release reaches back into it.
    sentinel->m_previous = sentinel;
    sentinel->m_next = sentinel;
    m_last = sentinel;
    while (node != sentinel) {
        CLQObjectNode3* next = node->m_next;
        node->m_previous = node;
        node->m_next = node;
        node->Release();
        node = next;
    }
}
