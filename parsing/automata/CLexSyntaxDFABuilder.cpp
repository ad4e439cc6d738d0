/*
 * Turns the position tree of one regular expression into an item automaton and hands it to the
 * base builder. Each position with bytes gets one edge, which takes those bytes and leads to the
 * position's follow set; reaching the end marker accepts. Rules must be added before BuildMachine,
 * which empties the rule list.
 */
#include "parsing/automata/CLexSyntaxDFABuilder.h"

#include <new>

#include "LEX/LexErrors.h"
#include "common/runtime/LQAssert.h"
#include "parsing/regex/CLexPositionTree.h"

namespace {

// Item 0 is the end marker; position p is item p.
std::vector<uint32_t> ToItems(const CLexPositionSet& positions, uint32_t end)
{
    std::vector<uint32_t> items;
    items.reserve(positions.GetPositions().size());
    for (uint32_t position : positions.GetPositions()) {
        // Inserting 0 in front keeps the list ascending, as CLexItemEdge requires: with end 5,
        // positions 2, 3, 5 become items 0, 2, 3.
        if (position == end)
            items.insert(items.begin(), 0); // the end marker is the greatest position
        else
            items.push_back(position);
    }
    return items;
}

} // namespace

bool CLexSyntaxDFABuilder::AddRule(const CLexPositionTree& tree, uint64_t acceptValue)
{
    QXV_ASSERT(tree.GetEndPosition() != 0, "a rule's tree has its end marker");
    if (GetError() != 0)
        return false;
    CLexItemAutomaton rule;
    try {
        const uint32_t end = tree.GetEndPosition();
        rule.m_acceptValue = acceptValue;
        rule.m_items.resize(tree.GetPositionCount() + 1);
        rule.m_items[0].m_accepting = true;
        for (uint32_t position = 1; position <= tree.GetPositionCount(); ++position) {
            if (!tree.GetBytes(position).IsEmpty())
                rule.m_items[position].m_edges.push_back(CLexItemEdge{
                    tree.GetBytes(position), EVActionData{}, ToItems(tree.GetFollow(position), end)});
        }
        // If the root's first set holds the end marker, the start set holds accepting item 0, so
        // the rule matches before reading a byte.
        rule.m_start = ToItems(tree.GetRoot().m_first, end);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return false;
    }
    return AddAutomaton(std::move(rule));
}
