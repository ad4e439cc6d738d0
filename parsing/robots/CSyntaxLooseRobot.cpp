#include "parsing/robots/CSyntaxLooseRobot.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/tree/CSyntaxTreeNode.h"

QXV_DEBUG_CHANNEL("parsing")

// note [loose robot]
//
// A token looks up the cell of the current state and its column (the column of the end of
// the input is the columns-per-row count: the next row's column 0, or the spare cell); the
// current state becomes the cell's next state, and by the cell's kind:
//
//   | kind | step                                                                   |
//   | 1    | a token node is pushed with the next state                             |
//   | 2    | a token node is pushed with the previous state, then a loose reduction |
//   | 3    | a loose reduction, then OnUnexpected                                   |
//   | 4, 5 | a loose reduction, then the token again from the new state             |
//   | 6    | a loose reduction, OnUnexpected, and the current state becomes 0       |
//   | else | OnUnexpected (cells never set read as kind 0)                          |
//
// A loose reduction to state t pops the entries above the topmost entry of state t, and
// that entry too when it holds a node made by an earlier reduction; their nodes become the
// children of a new node in grammar order (the node of the entry at t first). A node without
// children goes. For a production above 0, OnReduce hears of it (with the entry at t's
// reduced flag) and its children are freed unless kept; a discarded node is freed, any other
// is pushed with state t, reduced. Then the cell's extra reductions. A reduction to a state
// on no entry pops nothing and reports the token through OnUnexpected; a token fed again
// more often than there are states is reported that way too, so no table makes the robot
// loop.

CSyntaxLooseRobot::CSyntaxLooseRobot(CSyntaxLooseAnalysis& analysis, ISyntaxAnalysisNotifier* notifier,
                                     uintptr_t value1, uintptr_t value2)
    : CSyntaxStackRobot(notifier, value1, value2), m_analysis(analysis)
{
}

bool CSyntaxLooseRobot::Begin()
{
    m_state = 0;
    return true;
}

void CSyntaxLooseRobot::PutToken(int32_t column, int64_t value)
{
    try {
        for (int32_t fed = 0; Step(column, value); ++fed) {
            if (fed >= m_analysis.GetStateCount()) {
                ReportUnexpected(column, value);
                return;
            }
        }
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory at column %d", column);
        ReportUnexpected(column, value);
    }
}

bool CSyntaxLooseRobot::Step(int32_t column, int64_t value)
{
    const int32_t index = m_analysis.GetCellIndex(m_state, column);
    const CSyntaxLooseAnalysis::Cell cell = m_analysis.GetCell(index);
    const int32_t previous = m_state;
    m_state = cell.m_next;
    switch (cell.m_kind) {
    case 1:
        PushToken(cell.m_next, column, value);
        return false;
    case 2:
        PushToken(previous, column, value);
        ReduceWithExtras(cell.m_next, cell.m_production, index, column, value);
        return false;
    case 3:
        ReduceWithExtras(cell.m_next, cell.m_production, index, column, value);
        ReportUnexpected(column, value);
        return false;
    case 4:
    case 5:
        ReduceWithExtras(cell.m_next, cell.m_production, index, column, value);
        return true;
    case 6:
        ReduceWithExtras(cell.m_next, cell.m_production, index, column, value);
        ReportUnexpected(column, value);
        m_state = 0;
        return false;
    default:
        ReportUnexpected(column, value);
        return false;
    }
}

void CSyntaxLooseRobot::ReduceWithExtras(int32_t target, int32_t production, int32_t cell, int32_t column,
                                         int64_t value)
{
    Reduce(target, production, column, value);
    CSyntaxLooseAnalysis::Extra extra{};
    if (!m_analysis.FindExtra(cell, extra) || extra.m_production1 < 1)
        return;
    Reduce(extra.m_state1, extra.m_production1, column, value);
    if (extra.m_production2 >= 1)
        Reduce(extra.m_state2, extra.m_production2, column, value);
}

void CSyntaxLooseRobot::Reduce(int32_t target, int32_t production, int32_t column, int64_t value)
{
    const int32_t found = m_stack.FindState(target);
    if (found < 0) {
        QXV_TRACE("no entry of state %d to reduce to", target);
        ReportUnexpected(column, value);
        return;
    }
    const CSyntaxLRStack::Entry& at = m_stack.At(found);
    const int32_t flag = at.m_reduced;
    const int32_t first = flag != 0 ? found : found + 1;
    auto* node = new CSyntaxTreeNode();
    for (int32_t index = first; index < m_stack.GetSize(); ++index) {
        if (CSyntaxTreeNode* child = m_stack.At(index).m_node)
            node->AttachChild(child);
    }
    while (m_stack.GetSize() > first)
        (void)m_stack.Pop();
    if (node->m_firstChild == nullptr) {
        delete node;
        return;
    }
    if (production > 0) {
        (void)ReportReduce(production, node, flag);
        if (node->m_keep == 0)
            FreeChildren(node);
    }
    if ((node->m_flags & CSyntaxTreeNode::kDiscard) != 0) {
        FreeNode(node);
        return;
    }
    try {
        m_stack.Push(target, 1, node);
    } catch (const std::bad_alloc&) {
        FreeNode(node);
        throw;
    }
}

void CSyntaxLooseRobot::End(SyntaxEnd again)
{
    EndParse(m_analysis.GetColumnCount(), again);
    if (again == SyntaxEnd::Again)
        m_state = 0;
}
