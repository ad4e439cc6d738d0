/*
 * Links caller-supplied nodes directly into a ring, so adding allocates nothing. AddTail takes a
 * reference, and Remove and RemoveAll give it back after pointing the node at itself, the mark of
 * a node in no list.
 */
#include "common/containers/CLQObjectList3.h"

#include <new>

#include "common/containers/CLQSentinelRing.h"
#include "common/runtime/LQAssert.h"

namespace {

// The sentinel is a node like the others but never counted.
class Sentinel final : public CLQObjectNode3
{
public:
    // Counting does nothing here because the list's destructor deletes the sentinel directly.
    void AddRef() override {}
    int Release() override { return 1; }
};

} // namespace

// The node constructor already links the sentinel to itself, so the empty ring needs no further
// setup.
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
    QXV_ASSERT(node->m_next != node, "a node that is in no list was removed from one");
    if (node == m_last)
        m_last = node->m_previous;
    node->m_previous->m_next = node->m_next;
    node->m_next->m_previous = node->m_previous;
    // The self-links must be restored before Release, which may destroy the node.
    node->m_previous = node;
    node->m_next = node;
    node->Release();
}

void CLQObjectList3::RemoveAll()
{
    CLQSentinelRing::RemoveAll(m_last, [](CLQObjectNode3* node) {
        node->m_previous = node;
        node->m_next = node;
        node->Release();
    });
}
