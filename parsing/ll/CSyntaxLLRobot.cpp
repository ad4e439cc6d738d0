#include "parsing/ll/CSyntaxLLRobot.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/ll/CSyntaxLLAnalysis.h"
#include "parsing/tree/CSyntaxTreeNode.h"

QXV_DEBUG_CHANNEL("parsing")

// note [LL robot]
//
// A token goes to the node on top of the stack:
// - a terminal node takes it when the column is its token id (else error 13) and is
//   complete;
// - a non-terminal node looks the column up in its row, or in the nested table its decision
//   waits in. A nested table makes the token wait (it is recorded) until the next one
//   decides. A production gives the node one child per entry (reported through OnSymbol
//   when it has an occurrence value), pushed leftmost on top; the recorded tokens are then
//   fed again with their own values, and the token goes on to the new top. An empty right
//   side makes the node complete at once, unreported. Nothing there: error 13.
// - an empty stack (the sentence is complete) accepts only the end marker.
// A complete node lowers its parent's pending count; a parent that reaches 0 reports its
// production id (unless -1) through OnReduce (false: error 14), frees its children and is
// complete in turn. Feeding again goes through a queue, not a call, and a grammar keeps no
// left recursion (note [LL rewrites]), so every step reads input or shrinks the stack.

CSyntaxLLRobot::CSyntaxLLRobot(CSyntaxLLAnalysis& analysis, ISyntaxAnalysisNotifier* notifier,
                               uintptr_t value1, uintptr_t value2)
    : ISyntaxRobotImpl(notifier, value1, value2, new CSyntaxTreeNode()), m_analysis(analysis)
{
    m_error = analysis.GetError();
    m_tree.GetRoot()->m_symbol = analysis.GetStartSymbol();
    m_stack.push_back(m_tree.GetRoot());
}

bool CSyntaxLLRobot::Begin()
{
    m_error = m_analysis.GetError();
    return m_error == SyntaxError::None;
}

void CSyntaxLLRobot::PutText(const char* text)
{
    for (; text != nullptr && *text != '\0' && m_error == SyntaxError::None; ++text)
        PutToken(static_cast<int8_t>(*text), 0);
}

void CSyntaxLLRobot::PutToken(int32_t column, int64_t value)
{
    if (m_error != SyntaxError::None)
        return;
    try {
        if (m_feeding) {
            Input input{Token{column, value}};
            Feed(input);
            return;
        }
        // Cleared on the way out too, so that an allocation failure leaves it usable.
        struct Feeding
        {
            CSyntaxLLRobot& robot;
            ~Feeding()
            {
                robot.m_feeding = false;
                robot.m_input.clear();
            }
        } feeding{*this};
        m_feeding = true;
        m_input.push_back(Token{column, value});
        Feed(m_input);
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory at column %d", column);
        m_error = SyntaxError::Syntax;
    }
}

void CSyntaxLLRobot::Feed(Input& input)
{
    while (!input.empty() && m_error == SyntaxError::None) {
        const Token token = input.back();
        input.pop_back();
        if (Step(token, input) == Outcome::Failed)
            m_error = SyntaxError::Syntax;
    }
}

CSyntaxLLRobot::Outcome CSyntaxLLRobot::Step(const Token& token, Input& input)
{
    if (m_stack.empty())
        return token.m_column == m_analysis.GetColumnCount() - 1 ? Outcome::Consumed : Outcome::Failed;
    CSyntaxTreeNode* node = m_stack.back();
    if (node->m_symbol->IsNonTerminal())
        return Decide(node, token, input);
    if (token.m_column != node->m_symbol->GetId()) {
        QXV_TRACE("column %d where %s stands", token.m_column, node->m_symbol->GetName().c_str());
        return Outcome::Failed;
    }
    node->m_tokenValue = token.m_value;
    m_stack.pop_back();
    Complete(node);
    return Outcome::Consumed;
}

CSyntaxLLRobot::Outcome CSyntaxLLRobot::Decide(CSyntaxTreeNode* node, const Token& token, Input& input)
{
    CSymbolLLData* table = m_pending != nullptr ? m_pending : CSyntaxLLAnalysis::GetRow(node->m_symbol);
    int32_t nested = 0;
    const CSyntaxFormular* production = m_analysis.GetLookaheadCell(table, token.m_column, &nested);
    if (nested != 0) {
        m_pending = table->m_cells[static_cast<size_t>(token.m_column)].m_nested.get();
        m_recorded.push_back(token);
        return Outcome::Consumed;
    }
    if (production == nullptr) {
        QXV_TRACE("no production of %s for column %d", node->m_symbol->GetName().c_str(), token.m_column);
        return Outcome::Failed;
    }
    m_pending = nullptr;
    Expand(node, *production);
    // The recorded tokens go first, in order, then this one.
    input.push_back(token);
    input.insert(input.end(), m_recorded.rbegin(), m_recorded.rend());
    m_recorded.clear();
    return Outcome::Consumed;
}

void CSyntaxLLRobot::Expand(CSyntaxTreeNode* node, const CSyntaxFormular& production)
{
    m_stack.pop_back();
    node->m_productionId = static_cast<int16_t>(production.GetId());
    if (production.IsEmpty()) {
        node->m_productionId = -1;
        Complete(node);
        return;
    }
    const size_t bottom = m_stack.size();
    for (const CSyntaxEntry& entry : production.GetEntries()) {
        CSyntaxTreeNode* child = MakeNode();
        child->m_symbol = entry.m_symbol;
        child->m_occurrence = static_cast<int16_t>(entry.m_value);
        node->AttachChild(child);
        ++node->m_pending;
        if (child->m_occurrence != -1)
            (void)ReportSymbol(child->m_occurrence, child);
    }
    // Leftmost on top: the children in reverse grammar order.
    m_stack.resize(bottom + static_cast<size_t>(production.GetLength()));
    CSyntaxTreeNode* child = node->GetOldestChild();
    for (size_t k = m_stack.size(); k > bottom; --k) {
        m_stack[k - 1] = child;
        child = child->m_previous;
    }
}

void CSyntaxLLRobot::Complete(CSyntaxTreeNode* node)
{
    for (CSyntaxTreeNode* parent = node->m_parent; parent != nullptr && m_error == SyntaxError::None;
         parent = parent->m_parent) {
        if (--parent->m_pending > 0)
            return;
        if (parent->m_productionId != -1 && !ReportReduce(parent->m_productionId, parent, 0))
            m_error = SyntaxError::Refused;
        parent->m_productionId = -1;
        FreeChildren(parent);
    }
}

void CSyntaxLLRobot::End(SyntaxEnd again)
{
    PutToken(m_analysis.GetColumnCount() - 1, 0);
    if (m_error == SyntaxError::None)
        Restart();
    ReportEnd();
    m_stack.clear();
    m_pending = nullptr;
    m_recorded.clear();
    if (again == SyntaxEnd::Again)
        m_stack.push_back(m_tree.GetRoot());
}

void CSyntaxLLRobot::Restart()
{
    CSyntaxTreeNode* root = m_tree.GetRoot();
    FreeChildren(root);
    root->m_productionId = -1;
    root->m_pending = 0;
    root->m_tokenValue = -1;
    root->m_auxValue = -1;
    root->m_userValue = 0;
    root->m_keep = 0;
    root->m_flags = 0;
}
