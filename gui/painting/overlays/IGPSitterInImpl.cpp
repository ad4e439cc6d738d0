/*
 * Records drawing into one surface buffer per key and replays the buffers together onto a target.
 * BeginRecord finds or makes the key's node and pushes it on a stack, GetCurrentSurface hands out
 * the innermost open node's buffer, and EndRecord pops it. The list owns the nodes while the stack
 * only borrows them, so a node leaves the stack before it is deleted.
 */
#include "gui/painting/overlays/IGPSitterInImpl.h"

#include <algorithm>
#include <new>
#include <utility>

#include "common/runtime/CLQDebugChannel.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"

QXV_DEBUG_CHANNEL("painting")

// One recording: the area it covers, its key and its surface.
struct IGPSitterInImpl::Node
{
    CGPRect rect;
    intptr_t key;
    IGPSurfaceBuffer buffer;
    Node* next; // the next older recording
};

IGPSitterInImpl::~IGPSitterInImpl()
{
    m_open.clear();
    while (m_head != nullptr)
        delete std::exchange(m_head, m_head->next);
}

IGPSitterInImpl::Node* IGPSitterInImpl::Find(intptr_t key) const
{
    for (Node* node = m_head; node != nullptr; node = node->next)
        if (node->key == key)
            return node;
    return nullptr;
}

void IGPSitterInImpl::BeginRecord(IGPSurface*, intptr_t key, const CGPRect* rect)
{
    QXV_TRACE("key %lld", static_cast<long long>(key));
    Node* node = Find(key);
    if (node != nullptr) {
        // A key recorded again loses its old drawing but keeps its place in the list, and so in
        // the replay order.
        node->buffer.Clear();
    } else {
        node = new (std::nothrow) Node{CGPRect(), key, {}, m_head};
        if (node != nullptr)
            m_head = node;
    }
    if (node != nullptr)
        node->rect = CGPRect(rect);
    try {
        // A null node is pushed too, so that its EndRecord does not pop the recording around it.
        m_open.push_back(node);
    } catch (const std::bad_alloc&) {
        QXV_WARN("no memory to open the recording of key %lld", static_cast<long long>(key));
    }
}

void IGPSitterInImpl::EndRecord(IGPSurface*, intptr_t key, WidgetDrawContext*)
{
    QXV_TRACE("key %lld", static_cast<long long>(key));
    if (m_open.empty()) {
        QXV_WARN("no recording is open");
        return;
    }
    // The key is only traced: the innermost recording ends, whichever key is given.
    m_open.pop_back();
}

void IGPSitterInImpl::Remove(intptr_t key)
{
    QXV_TRACE("key %lld", static_cast<long long>(key));
    for (Node** link = &m_head; *link != nullptr; link = &(*link)->next) {
        Node* node = *link;
        if (node->key != key)
            continue;
        // Takes out every entry of the node, as a key begun again while open is stacked twice.
        std::erase(m_open, node);
        *link = node->next;
        delete node;
        return;
    }
}

IGPSurface* IGPSitterInImpl::GetCurrentSurface()
{
    if (m_open.empty() || m_open.back() == nullptr)
        return nullptr;
    return &m_open.back()->buffer;
}

void IGPSitterInImpl::Reverse()
{
    Node* reversed = nullptr;
    // The inner exchange links the head to the part already reversed and yields the old next as
    // the new head; the outer yields the node just moved. 3, 2, 1 becomes 1, 2, 3.
    while (m_head != nullptr)
        reversed = std::exchange(m_head, std::exchange(m_head->next, reversed));
    m_head = reversed;
}

// The oldest first walk turns the list round and back again: no allocation, so the
// replay cannot fail half way.
void IGPSitterInImpl::ReplayAll(IGPSurface* target, ReplayOrder order)
{
    if (target == nullptr)
        return;
    if (order == ReplayOrder::OldestFirst)
        Reverse();
    for (Node* node = m_head; node != nullptr; node = node->next)
        node->buffer.Replay(target, nullptr);
    if (order == ReplayOrder::OldestFirst)
        Reverse();
}

void IGPSitterInImpl::GetBounds(CGPRect* out) const
{
    if (out == nullptr || m_head == nullptr)
        return;
    *out = m_head->rect;
    for (const Node* node = m_head->next; node != nullptr; node = node->next)
        out->Union(node->rect);
}
