/*
 * Keeps one node per key in a sorted vector, so that Add and Find share the same binary search.
 */
#include "gui/widgets/choosers/CSeatSelectionImpl.h"

#include <algorithm>
#include <new>

namespace {

bool KeyBefore(const CSeatSelectionImpl::Node& node, uintptr_t key)
{
    return node.key < key;
}

} // namespace

bool CSeatSelectionImpl::Add(uintptr_t key, const CGPRect& rect)
{
    try {
        auto found = std::lower_bound(m_nodes.begin(), m_nodes.end(), key, KeyBefore);
        // With keys 10 and 30, adding 20 stops at 30 and inserts before it, while adding 30 again
        // reuses its node.
        if (found == m_nodes.end() || found->key != key)
            found = m_nodes.insert(found, Node{key, {}});
        found->rects.push_back(rect);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

const std::vector<CGPRect>* CSeatSelectionImpl::Find(uintptr_t key) const
{
    auto found = std::lower_bound(m_nodes.begin(), m_nodes.end(), key, KeyBefore);
    return found != m_nodes.end() && found->key == key ? &found->rects : nullptr;
}
