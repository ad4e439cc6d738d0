#include "parsing/robots/CSyntaxLRRobot.h"

#include <algorithm>
#include <new>
#include <vector>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/CSyntaxFormular.h"
#include "parsing/lr/ISyntaxAnalysisLR.h"
#include "parsing/tree/CSyntaxTreeNode.h"

QXV_DEBUG_CHANNEL("parsing")

// note [LR robot]
//
// PutToken repeats, for the same token, what the action cell of the top state and the
// token's column says, while no error is set:
//
//   | cell   | step                                                                    |
//   | shift  | a token node (value, column) is pushed with the target state; done      |
//   | reduce | the production's entries are popped into a new node, whose children get |
//   |        | their entries' symbols and occurrence values; the node is finalised and |
//   |        | pushed with the goto state of the uncovered state; again                |
//   | accept | the top node is finalised and freed; done                               |
//   | empty  | error 13 (also: a column outside the table, an empty stack, a missing   |
//   |        | entry or goto, and reductions that would never end, below)              |
//
// Reductions read no input, so a table that conflicts were settled in can make them go on
// for ever. A run of them that never ends does one of two things, and each ends in error 13
// as soon as it is certain, never in a run that would end:
// - climbing: once the token's reductions have pushed more entries than there are
//   states, some state stands twice above where they began, and all between repeats;
// - cycling: a reduction would push state q at height h where an earlier reduction of the
//   token pushed q, and the stack has not been popped below h - 1 since. The stack would
//   be what it was, so the same reductions would follow again (unit productions
//   A -> B -> A, or ones that add only empty nodes); that reduction is not made. A push is
//   remembered while the stack stays at or above its height less one.
//
// Finalising a node reports each child (grammar order) that still has an occurrence value
// through OnSymbol and finalises it in turn, then reports the node's own reduction through
// OnReduce, then frees its children unless the keep flag is set; a false answer sets error
// 14 and ends all further reports. A production none of whose entries has an occurrence
// value gives its children none, so its node goes straight to its own report. The walk keeps its own stack,
// so deep trees cost no call depth. Every node the robot made and no parent took (the accepted node, nodes
// left on the stack at End or when the robot goes) is freed, through the notifier's OnFreeNode.
//
// Over an analysis that folds unit reductions, a reduction of one entry whose production
// has no id and whose entry no occurrence value would make a node that nobody hears of,
// above a child that nobody hears of again: the entry's node stays on the stack in its
// place, under the goto state, and the parent takes it as that child. What the notifier
// sees changes in two ways only: the node is the entry's own (its value, its column), and
// one node fewer is freed. An analysis that folds silent reductions does the same for
// such a reduction of more entries: nobody could keep the node's children, so the entries
// after the first are freed at once, newest first, each with its entry's symbol, as the
// node's completion would free them, and the first stays in the node's place.
//
// The robot copies the action and goto cells, and what each reduction needs of its
// production, when it is made and when a parse begins over tables of other sizes, so that a
// step reads one flat row instead of the analysis's rows of rows; a cell outside the copies
// is read from the analysis, as every cell was.

CSyntaxLRRobot::CSyntaxLRRobot(ISyntaxAnalysisLR& analysis, ISyntaxAnalysisNotifier* notifier,
                               uintptr_t value1, uintptr_t value2)
    : CSyntaxStackRobot(notifier, value1, value2), m_analysis(analysis)
{
    m_error = analysis.GetError();
    ReadTables();
}

bool CSyntaxLRRobot::Begin()
{
    m_error = m_analysis.GetError();
    ReadTables();
    return m_error == SyntaxError::None;
}

void CSyntaxLRRobot::ReadTables()
{
    if (m_error != SyntaxError::None) {
        m_steps.clear();
        m_stateCount = 0;
        return;
    }
    const int32_t reductions = m_analysis.GetReductionCount();
    const int32_t states = m_analysis.GetStateCount();
    const int32_t columns = m_analysis.GetColumnCount();
    if (static_cast<int32_t>(m_steps.size()) == reductions && m_stateCount == states &&
        m_columnCount == columns)
        return;
    m_steps.clear();
    m_stateCount = 0;
    m_steps.reserve(static_cast<size_t>(reductions));
    int32_t gotoWidth = 0;
    for (int32_t reduction = 0; reduction < reductions; ++reduction) {
        m_steps.push_back(ReadStep(reduction));
        gotoWidth = std::max(gotoWidth, m_steps.back().m_gotoIndex + 1);
    }
    m_actionCells.resize(static_cast<size_t>(states) * static_cast<size_t>(columns));
    m_gotoCells.resize(static_cast<size_t>(states) * static_cast<size_t>(gotoWidth));
    uint32_t* action = m_actionCells.data();
    int32_t* target = m_gotoCells.data();
    for (int32_t state = 0; state < states; ++state) {
        for (int32_t column = 0; column < columns; ++column)
            *action++ = m_analysis.GetAction(state, column);
        for (int32_t index = 0; index < gotoWidth; ++index)
            *target++ = m_analysis.GetGoto(state, index);
    }
    m_stateCount = states;
    m_columnCount = columns;
    m_gotoWidth = gotoWidth;
}

CSyntaxLRRobot::ReductionStep CSyntaxLRRobot::ReadStep(int32_t reduction) const
{
    const ISyntaxAnalysisLR::Reduction* entry = m_analysis.GetReductionEntry(reduction);
    if (entry == nullptr || entry->m_production == nullptr || entry->m_left == nullptr)
        return ReductionStep{nullptr, -1, -1, -1, false, false};
    const CSyntaxFormular& production = *entry->m_production;
    bool reportsChildren = false;
    for (const CSyntaxEntry& part : production.GetEntries())
        reportsChildren = reportsChildren || static_cast<int16_t>(part.m_value) != -1;
    const auto productionId = static_cast<int16_t>(production.GetId());
    const bool silent = productionId == -1 && !reportsChildren && production.GetLength() > 0;
    const bool folds = silent && (m_analysis.FoldsSilentReductions() ||
                                  (m_analysis.FoldsUnitReductions() && production.GetLength() == 1));
    return ReductionStep{production.GetEntries().data(),
                         production.GetLength(),
                         entry->m_left->GetId(),
                         productionId,
                         reportsChildren,
                         folds};
}

uint32_t CSyntaxLRRobot::ReadAction(int32_t state, int32_t column) const
{
    return m_analysis.GetAction(state, column);
}

int32_t CSyntaxLRRobot::ReadGoto(int32_t state, int32_t index) const
{
    return m_analysis.GetGoto(state, index);
}

// Inlined into Reduce, which calls it for every reduction.
[[gnu::always_inline]] inline bool CSyntaxLRRobot::RepeatsPush(int32_t below, int32_t state)
{
    const int32_t height = below + 1;
    while (!m_pushes.empty() && m_pushes.back().first > height)
        m_pushes.pop_back();
    for (auto push = m_pushes.rbegin(); push != m_pushes.rend() && push->first == height; ++push) {
        if (push->second == state)
            return true;
    }
    m_pushes.emplace_back(height, state);
    return false;
}

// Inlined into Step: a folded reduction, which over the grammars that fold is most of them,
// takes no call of its own.
[[gnu::always_inline]] inline bool CSyntaxLRRobot::Reduce(int32_t reduction)
{
    const ReductionStep step = GetStep(reduction);
    if (step.m_length < 0 || m_stack.GetSize() <= step.m_length) {
        m_error = SyntaxError::Syntax;
        return false;
    }
    const int32_t first = m_stack.GetSize() - step.m_length;
    const int32_t target = GetGoto(m_stack.At(first - 1).m_state, step.m_gotoIndex);
    if (target < 0 || RepeatsPush(first, target)) {
        QXV_TRACE("no goto, or a cycle of reductions, to state %d", target);
        m_error = SyntaxError::Syntax;
        return false;
    }
    if (!step.m_folds)
        return MakeReduction(step, first, target);
    if (step.m_length > 1)
        FreeFoldedEntries(step, first);
    m_stack.SetTopState(target);
    return true;
}

// Inlined into PutToken, whose loop takes a step for every shift and every reduction.
[[gnu::always_inline]] inline bool CSyntaxLRRobot::Step(int32_t column, int64_t value)
{
    const int32_t state = m_stack.GetTopState();
    const uint32_t action = GetAction(state, column);
    const auto operand = static_cast<int32_t>(action & 0xFFFFFF);
    switch (static_cast<SyntaxAction>(action >> 24)) {
    case SyntaxAction::Shift:
        PushToken(operand, column, value);
        return false;
    case SyntaxAction::Reduce:
        return Reduce(operand);
    case SyntaxAction::Accept:
        Accept();
        return false;
    default:
        QXV_TRACE("no action in state %d for column %d", state, column);
        m_error = SyntaxError::Syntax;
        return false;
    }
}

void CSyntaxLRRobot::PutToken(int32_t column, int64_t value)
{
    // Reductions that climb: see note [LR robot].
    const int32_t states = m_stateCount > 0 ? m_stateCount : m_analysis.GetStateCount();
    const int32_t limit = m_stack.GetSize() + states;
    m_pushes.clear();
    try {
        while (m_error == SyntaxError::None && Step(column, value)) {
            if (m_stack.GetSize() > limit) {
                QXV_WARN("reductions without end at column %d", column);
                m_error = SyntaxError::Syntax;
            }
        }
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory at column %d", column);
        m_error = SyntaxError::Syntax;
    }
}

void CSyntaxLRRobot::FreeFoldedEntries(const ReductionStep& step, int32_t first)
{
    for (int32_t k = step.m_length - 1; k > 0; --k) {
        CSyntaxTreeNode* entry = m_stack.At(first + k).m_node;
        entry->m_symbol = step.m_entries[k].m_symbol;
        FreeNode(entry);
    }
    m_stack.Truncate(first + 1);
}

bool CSyntaxLRRobot::MakeReduction(const ReductionStep& step, int32_t first, int32_t target)
{
    auto* node = MakeNode();
    // The popped nodes become the children in right-side order, leftmost attached first.
    for (int32_t k = 0; k < step.m_length; ++k) {
        CSyntaxTreeNode* child = m_stack.At(first + k).m_node;
        child->m_symbol = step.m_entries[k].m_symbol;
        child->m_occurrence = static_cast<int16_t>(step.m_entries[k].m_value);
        node->AttachChild(child);
    }
    m_stack.Truncate(first);
    node->m_productionId = step.m_productionId;
    try {
        // Children without occurrence values are passed over by the walk: see note [LR robot].
        if (step.m_reportsChildren)
            Finalise(node);
        else
            Complete(node);
        m_stack.Push(target, 0, node);
    } catch (const std::bad_alloc&) {
        FreeNode(node);
        throw;
    }
    return m_error == SyntaxError::None;
}

void CSyntaxLRRobot::Accept()
{
    const CSyntaxLRStack::Entry top = m_stack.Pop();
    if (top.m_node == nullptr)
        return;
    try {
        Finalise(top.m_node);
    } catch (const std::bad_alloc&) {
        FreeNode(top.m_node);
        throw;
    }
    FreeNode(top.m_node);
}

void CSyntaxLRRobot::Finalise(CSyntaxTreeNode* node)
{
    // A reduction's children are tokens and reductions finalised when they were made, so
    // only a kept child (whose children stayed) needs the walk below it.
    CSyntaxTreeNode* const oldest = node->GetOldestChild();
    for (CSyntaxTreeNode* child = oldest; child != nullptr && m_error == SyntaxError::None;) {
        CSyntaxTreeNode* const next = child->m_previous == oldest ? nullptr : child->m_previous;
        if (child->m_occurrence != -1) {
            ReportOccurrence(child);
            if (child->m_firstChild == nullptr)
                Complete(child);
            else
                FinaliseChildren(child);
        }
        child = next;
    }
    Complete(node);
}

void CSyntaxLRRobot::ReportOccurrence(CSyntaxTreeNode* child)
{
    if (!ReportSymbol(child->m_occurrence, child))
        m_error = SyntaxError::Refused;
    child->m_occurrence = -1;
}

void CSyntaxLRRobot::FinaliseChildren(CSyntaxTreeNode* node)
{
    std::vector<FinaliseFrame>& frames = m_frames;
    const size_t base = frames.size();
    // A walk that memory cuts short leaves no frames behind for the next one.
    struct Unwind
    {
        std::vector<FinaliseFrame>& m_frames;
        size_t m_base;
        ~Unwind() { m_frames.resize(m_base); }
    } unwind{frames, base};
    frames.push_back(FinaliseFrame{node, node->GetOldestChild()});
    while (frames.size() > base) {
        FinaliseFrame& frame = frames.back();
        if (frame.m_next != nullptr && m_error == SyntaxError::None) {
            CSyntaxTreeNode* child = frame.m_next;
            frame.m_next = child->m_previous == frame.m_node->GetOldestChild() ? nullptr : child->m_previous;
            if (child->m_occurrence != -1) {
                ReportOccurrence(child);
                // A token, or a reduction whose children are gone, ends its visit at once.
                if (child->m_firstChild == nullptr)
                    Complete(child);
                else
                    frames.push_back(FinaliseFrame{child, child->GetOldestChild()});
            }
            continue;
        }
        CSyntaxTreeNode* done = frame.m_node;
        frames.pop_back();
        Complete(done);
    }
}

void CSyntaxLRRobot::Complete(CSyntaxTreeNode* node)
{
    if (node->m_productionId != -1 && m_error == SyntaxError::None) {
        if (!ReportReduce(node->m_productionId, node, 0))
            m_error = SyntaxError::Refused;
        node->m_productionId = -1;
    }
    if (node->m_keep == 0 && node->m_firstChild != nullptr)
        FreeChildren(node);
}

void CSyntaxLRRobot::End(SyntaxEnd again)
{
    EndParse(m_analysis.GetColumnCount() - 1, again);
}
