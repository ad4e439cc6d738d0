/*
 * Holds prefix codes as paths through index-linked nodes, with a table from symbol to leaf beside
 * them. Decoding walks the paths, while encoding and collecting start from the table, so AddCode
 * has to update both together. A node's links are indexes because the node vector moves as it
 * grows.
 */
#include "resource/compression/huffman/CHuffmanTree.h"

#include <cstddef>

#include "resource/compression/bits/BitCodes.h"

void CHuffmanTree::Clear()
{
    m_nodes.clear();
    m_root = -1;
    m_leafBySymbol.clear();
}

// Follows the part of the path that already exists, then adds the missing nodes. The bit order
// plays no part, as paths run from the highest bit down in both.
bool CHuffmanTree::AddCode(uint32_t code, int length, int32_t symbol, BitOrder)
{
    if (length < 1 || length > 31 || symbol < 0)
        return false;
    if (m_root < 0) {
        m_nodes.push_back(CHuffmanNode());
        m_root = int32_t(m_nodes.size()) - 1;
    }
    // Check the whole path first so that a refused code leaves the tree as it was.
    int32_t node = m_root;
    int step = 0;
    for (; step < length; ++step) {
        uint32_t bit = (code >> (length - 1 - step)) & 1u;
        int32_t child = bit ? m_nodes[size_t(node)].right : m_nodes[size_t(node)].left;
        if (child < 0)
            break;
        node = child;
    }
    const CHuffmanNode& reached = m_nodes[size_t(node)];
    // The root is excluded because a fresh one has no children yet and still accepts codes. With 0
    // present, 01 stops on that leaf and is refused; with 01 present, 0 uses up its steps on an
    // inner node and is refused by step == length.
    bool reachedIsLeaf = reached.left < 0 && reached.right < 0 && node != m_root;
    if (step == length || reachedIsLeaf)
        return false;
    for (; step < length; ++step) {
        uint32_t bit = (code >> (length - 1 - step)) & 1u;
        m_nodes.push_back(CHuffmanNode());
        auto child = int32_t(m_nodes.size()) - 1;
        m_nodes[size_t(child)].parent = node;
        (bit ? m_nodes[size_t(node)].right : m_nodes[size_t(node)].left) = child;
        node = child;
    }
    CHuffmanNode& leaf = m_nodes[size_t(node)];
    leaf.symbol = symbol;
    leaf.code = int32_t(code);
    leaf.length = int16_t(length);
    // The table grows to the highest symbol seen, with -1 in the gaps. A symbol added again under
    // another code keeps both paths for decoding, but the table then points to the newer leaf,
    // which is the one Encode writes.
    if (m_leafBySymbol.size() <= size_t(symbol))
        m_leafBySymbol.resize(size_t(symbol) + 1, -1);
    m_leafBySymbol[size_t(symbol)] = node;
    return true;
}

void CHuffmanTree::Encode(int32_t symbol, CLQBitBuffer& buffer, BitOrder order) const
{
    if (symbol < 0 || size_t(symbol) >= m_leafBySymbol.size() || m_leafBySymbol[size_t(symbol)] < 0)
        return;
    const CHuffmanNode& leaf = m_nodes[size_t(m_leafBySymbol[size_t(symbol)])];
    // The code's highest bit goes out first in both orders.
    uint32_t code = uint32_t(leaf.code);
    // The lowest bit goes out first in LsbFirst order, so the code is reversed: 110 is passed as
    // 011 and still sends 1, 1, 0.
    buffer.WriteBits(order == BitOrder::LsbFirst ? ReverseBits(code, leaf.length) : code, leaf.length, order);
}

bool CHuffmanTree::Decode(CLQBitBuffer& buffer, int32_t* symbol, BitOrder order) const
{
    *symbol = 0;
    if (m_root < 0)
        return false;
    int32_t node = m_root;
    while (m_nodes[size_t(node)].left >= 0 || m_nodes[size_t(node)].right >= 0) {
        // Bits left rather than AtEnd: a last partial byte holds bits of the code too.
        if (buffer.GetBitsLeft() <= 0)
            break;
        uint32_t bit = buffer.ReadBits(1, order);
        int32_t child = bit ? m_nodes[size_t(node)].right : m_nodes[size_t(node)].left;
        // A missing branch means an incomplete code. The walk ends on an inner node and fails
        // below, with the bit just read consumed.
        if (child < 0)
            break;
        node = child;
    }
    const CHuffmanNode& reached = m_nodes[size_t(node)];
    // A childless root counts as a code only if it carries a length, which AddCode does not give
    // it.
    bool isLeaf = reached.left < 0 && reached.right < 0 && (node != m_root || reached.length > 0);
    if (!isLeaf)
        return false;
    *symbol = reached.symbol;
    return true;
}

void CHuffmanTree::CollectCodes(std::vector<uint32_t>& codes, std::vector<uint8_t>& lengths,
                                std::vector<int32_t>& symbols) const
{
    codes.clear();
    lengths.clear();
    symbols.clear();
    // Going through the table rather than the nodes gives symbol order and one code per symbol.
    // The narrowing to 8 bits is harmless for codes from AddCode, whose lengths end at 31.
    for (size_t symbol = 0; symbol < m_leafBySymbol.size(); ++symbol) {
        if (m_leafBySymbol[symbol] < 0)
            continue;
        const CHuffmanNode& leaf = m_nodes[size_t(m_leafBySymbol[symbol])];
        codes.push_back(uint32_t(leaf.code));
        lengths.push_back(uint8_t(leaf.length));
        symbols.push_back(int32_t(symbol));
    }
}
