/*
 * Keeps the strings of the recent input in binary trees, one per first byte, and finds matches
 * while adding new strings. Find stores bytes it has not yet seen in the ring, InsertString walks
 * down a tree and notes the longest common prefix on the way, and Advance then drops the oldest
 * string and stores one byte ahead. Node numbers are ring slots, so position p is node p % m_ring.
 * Positions go through Find or Insert one by one, since each call also removes the node whose slot
 * a later string will take.
 */
#include "resource/compression/lz77/CLZ77MatcherStorer.h"

#include <algorithm>

CLZ77MatcherStorer::CLZ77MatcherStorer(int32_t longest, uint8_t fill) : CLZ77Matcher(longest), m_fill(fill) {}

void CLZ77MatcherStorer::SetWindow(int32_t n)
{
    CLZ77Matcher::SetWindow(n);
    // Advance removes the node at position + m_longest. In a ring of only m_longest slots that
    // would be the string just inserted, hence at least one slot more.
    m_ring = std::max(n, m_longest + 1);
    // The extra m_longest - 1 bytes let a string near the ring's end be read without wrapping:
    // with a ring of 8 and a longest match of 4, slot 7 reads bytes 7 to 10, and 8 to 10 repeat 0
    // to 2.
    m_bytes.assign(size_t(m_ring + m_longest - 1), m_fill);
    // Nodes 0 .. ring-1, then 256 roots; the ring size itself is the empty link.
    m_left.assign(size_t(m_ring + 1 + 256), m_ring);
    m_right.assign(size_t(m_ring + 1 + 256), m_ring);
    m_parent.assign(size_t(m_ring + 1 + 256), m_ring);
    m_positionOf.assign(size_t(m_ring), 0);
}

void CLZ77MatcherStorer::Reset()
{
    if (m_ring == 0)
        SetWindow(m_window);
    std::fill(m_bytes.begin(), m_bytes.end(), m_fill);
    std::fill(m_left.begin(), m_left.end(), m_ring);
    std::fill(m_right.begin(), m_right.end(), m_ring);
    std::fill(m_parent.begin(), m_parent.end(), m_ring);
    m_primedLength = 0;
}

void CLZ77MatcherStorer::StoreByte(int32_t position, uint8_t byte)
{
    int32_t slot = position % m_ring;
    m_bytes[size_t(slot)] = byte;
    if (slot < m_longest - 1)
        m_bytes[size_t(m_ring + slot)] = byte;
}

void CLZ77MatcherStorer::Prime(const uint8_t* input)
{
    if (m_ring == 0)
        Reset();
    // The caller guarantees only what it asks about later; the first bytes come with Find.
    m_primedLength = 0;
    (void)input;
}

int32_t CLZ77MatcherStorer::InsertString(int32_t position, int32_t limit, int32_t* distance)
{
    const int32_t nil = m_ring;
    const int32_t node = position % m_ring;
    const uint8_t* key = &m_bytes[size_t(node)];
    int32_t best = 0;
    int32_t bestDistance = 0;
    m_left[size_t(node)] = m_right[size_t(node)] = nil;
    m_positionOf[size_t(node)] = position;
    // Slots m_ring + 1 to m_ring + 256 are the roots. A root holds no string, so the walk starts
    // with cmp 1 and uses only its right link.
    int32_t at = m_ring + 1 + key[0];
    int cmp = 1;
    while (true) {
        int32_t& next = cmp >= 0 ? m_right[size_t(at)] : m_left[size_t(at)];
        if (next == nil) {
            next = node;
            m_parent[size_t(node)] = at;
            break;
        }
        at = next;
        const uint8_t* other = &m_bytes[size_t(at)];
        // Ordered by all the string's bytes; the match counts only what is available.
        int32_t common = 1;
        while (common < m_longest && key[common] == other[common])
            ++common;
        cmp = common < m_longest ? int(key[common]) - int(other[common]) : 0;
        int32_t length = std::min(common, limit);
        int32_t candidateDistance = position - m_positionOf[size_t(at)];
        if (length > best || (length == best && candidateDistance < bestDistance)) {
            best = length;
            bestDistance = candidateDistance;
        }
        if (common >= m_longest) {
            // The same string: the new node takes the old one's place in the tree.
            m_parent[size_t(node)] = m_parent[size_t(at)];
            m_left[size_t(node)] = m_left[size_t(at)];
            m_right[size_t(node)] = m_right[size_t(at)];
            m_parent[size_t(m_left[size_t(at)])] = node;
            m_parent[size_t(m_right[size_t(at)])] = node;
            int32_t parent = m_parent[size_t(at)];
            (m_right[size_t(parent)] == at ? m_right[size_t(parent)] : m_left[size_t(parent)]) = node;
            // A nil parent marks a node as out of the tree, so DeleteNode later skips this slot.
            m_parent[size_t(at)] = nil;
            break;
        }
    }
    // The empty link's slots absorb the writes made through it.
    m_parent[size_t(nil)] = nil;
    *distance = bestDistance;
    return best;
}

void CLZ77MatcherStorer::DeleteNode(int32_t node)
{
    const int32_t nil = m_ring;
    if (m_parent[size_t(node)] == nil)
        return;
    int32_t replacement = nil;
    if (m_right[size_t(node)] == nil) {
        replacement = m_left[size_t(node)];
    } else if (m_left[size_t(node)] == nil) {
        replacement = m_right[size_t(node)];
    } else {
        // With two children, the largest string in the left subtree takes the node's place, which
        // keeps the order. It has no right child, so its left child can move up to its old parent.
        replacement = m_left[size_t(node)];
        if (m_right[size_t(replacement)] != nil) {
            do
                replacement = m_right[size_t(replacement)];
            while (m_right[size_t(replacement)] != nil);
            m_right[size_t(m_parent[size_t(replacement)])] = m_left[size_t(replacement)];
            m_parent[size_t(m_left[size_t(replacement)])] = m_parent[size_t(replacement)];
            m_left[size_t(replacement)] = m_left[size_t(node)];
            m_parent[size_t(m_left[size_t(node)])] = replacement;
        }
        m_right[size_t(replacement)] = m_right[size_t(node)];
        m_parent[size_t(m_right[size_t(node)])] = replacement;
    }
    m_parent[size_t(replacement)] = m_parent[size_t(node)];
    int32_t parent = m_parent[size_t(node)];
    (m_right[size_t(parent)] == node ? m_right[size_t(parent)] : m_left[size_t(parent)]) = replacement;
    m_parent[size_t(node)] = nil;
    m_parent[size_t(nil)] = nil;
}

void CLZ77MatcherStorer::Advance(const uint8_t* input, int32_t position, int32_t available)
{
    int32_t next = position + m_longest;
    // The string whose first byte the next one overwrites leaves the tree first.
    if (next >= m_ring)
        DeleteNode(next % m_ring);
    // At the end of the input there is no byte to store, but the old node above is still removed.
    if (m_longest < available)
        StoreByte(next, input[next]);
}

int32_t CLZ77MatcherStorer::Find(const uint8_t* input, int32_t position, int32_t available, int32_t* distance)
{
    *distance = 0;
    if (m_ring == 0)
        Reset();
    // Bytes up to the string's reach go into the ring the first time they are seen.
    int32_t reach = std::min(position + m_longest, position + available);
    // With a longest match of 4 and enough input, Find at 0 stores bytes 0 to 3 and Advance byte
    // 4; m_primedLength is then 5, so Find at 1 stores nothing here.
    for (int32_t p = std::max(m_primedLength, position); p < reach; ++p)
        StoreByte(p, input[p]);
    m_primedLength = std::max(m_primedLength, position + std::min(m_longest, available) + 1);
    int32_t limit = CompareLimit(available);
    int32_t length = limit > 0 ? InsertString(position, limit, distance) : 0;
    Advance(input, position, available);
    if (length < m_shortest || limit < m_shortest) {
        *distance = 0;
        return 1;
    }
    return length;
}

void CLZ77MatcherStorer::Insert(const uint8_t* input, int32_t position, int32_t available)
{
    int32_t distance = 0;
    // The search path is also the way to the new node's place, so inserting is a search whose
    // answer is dropped.
    Find(input, position, available, &distance);
}
