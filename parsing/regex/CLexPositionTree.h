#pragma once

#include <cstdint>
#include <vector>

#include "parsing/automata/LexByteSet.h"
#include "parsing/regex/CLexPositionSet.h"

// The compiled form of one regular expression: its character positions, numbered from 1,
// each with the bytes it takes and the positions that may follow it, and the root node
// with the positions that may come first and last. See note [positions] in the .cpp. The
// tree actions of the parser build it; they may throw std::bad_alloc.
class CLexPositionTree
{
public:
    // Positions are numbered 1 .. 2047; the end marker takes the number after the last.
    static constexpr uint32_t kMaxPositions = 2047;

    enum class EndMarker : uint8_t
    {
        Add,  // a token rule: the end of the expression is a position of its own
        Omit, // a named sub-expression, spliced into rules
    };

    // A finished sub-expression.
    struct Node
    {
        bool m_nullable = false;
        CLexPositionSet m_first;
        CLexPositionSet m_last;
    };

    // A new position taking the bytes. False when it would pass kMaxPositions.
    [[nodiscard]] bool AddLeaf(const LexByteSet& bytes, Node& out);
    // The positions of the other tree, renumbered after this tree's, with the node of its
    // root. False when they would pass kMaxPositions.
    [[nodiscard]] bool Splice(const CLexPositionTree& other, Node& out);
    // left becomes left followed by right.
    void Concatenate(Node& left, Node&& right);
    // left becomes left or right.
    void Alternate(Node& left, Node&& right);
    void Star(Node& node);
    // A repetition of what the node matches without the empty text: never nullable.
    void Plus(Node& node);
    void Optional(Node& node);
    // Finishes the tree with the node as its root.
    void SetRoot(Node&& root, EndMarker marker);

    uint32_t GetPositionCount() const { return static_cast<uint32_t>(m_positions.size()); }
    // For positions 1 .. GetPositionCount().
    const LexByteSet& GetBytes(uint32_t position) const { return m_positions[position - 1].m_bytes; }
    const CLexPositionSet& GetFollow(uint32_t position) const { return m_positions[position - 1].m_follow; }
    const Node& GetRoot() const { return m_root; }
    // The end marker's position; 0 for a tree without one.
    uint32_t GetEndPosition() const { return m_end; }

private:
    struct Position
    {
        LexByteSet m_bytes;
        CLexPositionSet m_follow;
    };

    // followpos(i) of every i in from gains the positions of to.
    void Link(const CLexPositionSet& from, const CLexPositionSet& to);

    std::vector<Position> m_positions; // position p at index p - 1
    Node m_root;
    uint32_t m_end = 0;
};
