/*
 * Grows a binary tree from codes handed in one at a time and reads values back by walking it bit
 * by bit. The nodes sit in one vector and link by index; the first insertion makes the root at
 * index 0.
 */
#include "resource/compression/huffman/CHuffmanCodeTree.h"

#include <cstddef>

bool CHuffmanCodeTree::Insert(uint32_t code, int length, int32_t value)
{
    if (length < 1 || length > 31)
        return false;
    if (m_nodes.empty())
        m_nodes.push_back(CodeNode());
    int32_t node = 0;
    for (int bit = length - 1; bit >= 0; --bit) {
        // An existing code that begins this one ends the walk here. A refused code adds no nodes,
        // since a path that has left the existing nodes can meet nothing more.
        if (m_nodes[size_t(node)].holdsValue)
            return false;
        bool one = ((code >> bit) & 1u) != 0;
        int32_t child = one ? m_nodes[size_t(node)].one : m_nodes[size_t(node)].zero;
        if (child < 0) {
            // Growing the vector may move the nodes, so they are reached by index again afterwards
            // and no reference is kept across this call.
            m_nodes.push_back(CodeNode());
            child = int32_t(m_nodes.size()) - 1;
            (one ? m_nodes[size_t(node)].one : m_nodes[size_t(node)].zero) = child;
        }
        node = child;
    }
    CodeNode& last = m_nodes[size_t(node)];
    if (last.holdsValue || last.zero >= 0 || last.one >= 0)
        return false;
    last.value = value;
    last.holdsValue = true;
    return true;
}

bool CHuffmanCodeTree::Decode(CLQBitBuffer& buffer, int32_t* value, bool lsbWindow) const
{
    *value = 0;
    if (m_nodes.empty())
        return false;
    int32_t node = 0;
    while (!m_nodes[size_t(node)].holdsValue) {
        // Bits read before a failure stay consumed; the caller has to restore the position if it
        // needs it.
        if (buffer.GetBitsLeft() <= 0)
            return false;
        uint32_t bit = lsbWindow ? buffer.ReadBitsLsbWindow(1) : buffer.ReadBit();
        int32_t child = bit ? m_nodes[size_t(node)].one : m_nodes[size_t(node)].zero;
        if (child < 0)
            return false;
        node = child;
    }
    *value = m_nodes[size_t(node)].value;
    return true;
}

void CHuffmanCodeTree::Free()
{
    m_nodes.clear();
}
