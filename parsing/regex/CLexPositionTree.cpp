#include "parsing/regex/CLexPositionTree.h"

// note [positions]
//
// An expression compiles to its positions, one per character it reads (a literal, a class,
// the dot), and three facts per sub-expression: whether it matches the empty text
// (nullable), the positions that can read its first character (first) and those that can
// read its last (last). Reading position i may be followed by reading any position of
// followpos(i). The actions, as the parser finishes each sub-expression:
//
//   | construct  | nullable        | first, last and followpos                               |
//   | leaf p     | no              | first = last = {p}                                      |
//   | e1 e2      | both            | followpos(last e1) += first e2; first += first e2 when  |
//   |            |                 | e1 is nullable; last = last e2, plus last e1 when e2 is |
//   |            |                 | nullable                                                |
//   | e1 or e2   | either          | unions                                                  |
//   | e*         | yes             | followpos(last e) += first e                            |
//   | e+         | no              | as e*: a plus never matches the empty text, even over a |
//   |            |                 | nullable operand                                        |
//   | e?         | yes             | unchanged                                               |
//   | empty alt. | no              | all empty: the alternative matches nothing, so the      |
//   |            |                 | group of a and an empty alternative matches exactly a   |
//
// A rule's root gets the end marker, the position after the last: followpos(last root)
// gains it, first gains it when the root is nullable, and last becomes it. A set of
// positions holding the end marker has read a whole token.

bool CLexPositionTree::AddLeaf(const LexByteSet& bytes, Node& out)
{
    if (m_positions.size() >= kMaxPositions)
        return false;
    m_positions.push_back(Position{bytes, {}});
    const auto position = static_cast<uint32_t>(m_positions.size());
    out = Node{false, CLexPositionSet(position), CLexPositionSet(position)};
    return true;
}

bool CLexPositionTree::Splice(const CLexPositionTree& other, Node& out)
{
    const auto offset = static_cast<uint32_t>(m_positions.size());
    if (offset + other.m_positions.size() > kMaxPositions)
        return false;
    for (const Position& position : other.m_positions) {
        m_positions.push_back(Position{position.m_bytes, {}});
        m_positions.back().m_follow.Merge(position.m_follow, offset);
    }
    out = Node{other.m_root.m_nullable, {}, {}};
    out.m_first.Merge(other.m_root.m_first, offset);
    out.m_last.Merge(other.m_root.m_last, offset);
    return true;
}

void CLexPositionTree::Link(const CLexPositionSet& from, const CLexPositionSet& to)
{
    for (uint32_t position : from.GetPositions())
        m_positions[position - 1].m_follow.Merge(to);
}

void CLexPositionTree::Concatenate(Node& left, Node&& right)
{
    Link(left.m_last, right.m_first);
    if (left.m_nullable)
        left.m_first.Merge(right.m_first);
    if (!right.m_nullable)
        left.m_last.Clear();
    left.m_last.Merge(right.m_last);
    left.m_nullable = left.m_nullable && right.m_nullable;
}

void CLexPositionTree::Alternate(Node& left, Node&& right)
{
    left.m_nullable = left.m_nullable || right.m_nullable;
    left.m_first.Merge(right.m_first);
    left.m_last.Merge(right.m_last);
}

void CLexPositionTree::Star(Node& node)
{
    Link(node.m_last, node.m_first);
    node.m_nullable = true;
}

void CLexPositionTree::Plus(Node& node)
{
    Link(node.m_last, node.m_first);
    node.m_nullable = false;
}

void CLexPositionTree::Optional(Node& node)
{
    node.m_nullable = true;
}

void CLexPositionTree::SetRoot(Node&& root, EndMarker marker)
{
    m_root = std::move(root);
    if (marker == EndMarker::Omit)
        return;
    m_end = static_cast<uint32_t>(m_positions.size()) + 1;
    const CLexPositionSet end(m_end);
    Link(m_root.m_last, end);
    if (m_root.m_nullable)
        m_root.m_first.Add(m_end);
    m_root.m_last = end;
}
