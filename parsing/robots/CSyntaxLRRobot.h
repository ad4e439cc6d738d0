#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "parsing/robots/CSyntaxStackRobot.h"

class ISyntaxAnalysisLR;
struct CSyntaxEntry;

// The robot of the SLR, LALR and canonical LR tables. See note [LR robot] in the .cpp.
class CSyntaxLRRobot final : public CSyntaxStackRobot
{
public:
    // The analysis and the notifier are borrowed. Throws std::bad_alloc.
    CSyntaxLRRobot(ISyntaxAnalysisLR& analysis, ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                   uintptr_t value2);

    bool Begin() override;
    void PutToken(int32_t column, int64_t value) override;
    void End(SyntaxEnd again) override;

private:
    ~CSyntaxLRRobot() override = default;

    // One step of the table for the column; false when the token is consumed or refused.
    bool Step(int32_t column, int64_t value);
    // False when the reduction cannot be made (error 13) or was refused (14).
    bool Reduce(int32_t reduction);
    // Whether pushing the state over the entries below repeats an earlier push of the
    // token's reductions that nothing has disturbed since; notes the push. See note [LR
    // robot].
    bool RepeatsPush(int32_t below, int32_t state);
    void Accept();
    // Reports what the node's children and the node itself still owe, then frees the
    // children unless the node is kept. See note [LR robot].
    void Finalise(CSyntaxTreeNode* node);
    // The end of a node's visit in Finalise: its own reduction reported, its children freed
    // unless it is kept.
    void Complete(CSyntaxTreeNode* node);

    // What a reduction needs of its production, read once from the analysis: its entries
    // (length of them), the goto index of its left side, its id, whether an entry has an
    // occurrence value (without one, no child is reported), and whether it folds into its
    // one entry's node. A length of -1 marks a reduction without production.
    struct ReductionStep
    {
        const CSyntaxEntry* m_entries;
        int32_t m_length;
        int32_t m_gotoIndex;
        int16_t m_productionId;
        bool m_reportsChildren;
        bool m_folds;
    };
    // The reduction's step, from the steps read at the start when it is among them.
    ReductionStep GetStep(int32_t reduction) const
    {
        if (reduction >= 0 && reduction < static_cast<int32_t>(m_steps.size()))
            return m_steps[static_cast<size_t>(reduction)];
        return ReadStep(reduction);
    }
    ReductionStep ReadStep(int32_t reduction) const;
    // Reduce's two ends: a folded reduction of more entries frees those after the first
    // (see note [LR robot]); any other makes its node over the entries from first on,
    // finalises it and pushes it with the target state.
    void FreeFoldedEntries(const ReductionStep& step, int32_t first);
    bool MakeReduction(const ReductionStep& step, int32_t first, int32_t target);
    // The action and goto cells, from the copies when they hold them.
    uint32_t GetAction(int32_t state, int32_t column) const
    {
        if (static_cast<uint32_t>(state) < static_cast<uint32_t>(m_stateCount) &&
            static_cast<uint32_t>(column) < static_cast<uint32_t>(m_columnCount))
            return m_actionCells[static_cast<size_t>(state) * static_cast<size_t>(m_columnCount) +
                                 static_cast<size_t>(column)];
        return ReadAction(state, column);
    }
    int32_t GetGoto(int32_t state, int32_t index) const
    {
        if (static_cast<uint32_t>(state) < static_cast<uint32_t>(m_stateCount) &&
            static_cast<uint32_t>(index) < static_cast<uint32_t>(m_gotoWidth))
            return m_gotoCells[static_cast<size_t>(state) * static_cast<size_t>(m_gotoWidth) +
                               static_cast<size_t>(index)];
        return ReadGoto(state, index);
    }
    uint32_t ReadAction(int32_t state, int32_t column) const;
    int32_t ReadGoto(int32_t state, int32_t index) const;
    // Copies the steps of every reduction and the cells of the tables (nothing while the
    // analysis has an error), unless the copies are of the same tables already.
    void ReadTables();
    // Visits the node's children that are not reported yet, in grammar order, then the node.
    void FinaliseChildren(CSyntaxTreeNode* node);
    // Reports the child's occurrence value once: a refusal becomes the robot's error.
    void ReportOccurrence(CSyntaxTreeNode* child);

    // A node of Finalise's walk, and the next child to visit (grammar order; null when done).
    struct FinaliseFrame
    {
        CSyntaxTreeNode* m_node;
        CSyntaxTreeNode* m_next;
    };

    ISyntaxAnalysisLR& m_analysis; // borrowed
    // The analysis's tables as the robot reads them per token, copied at the start: see
    // note [LR robot].
    std::vector<ReductionStep> m_steps;
    std::vector<uint32_t> m_actionCells; // m_stateCount rows of m_columnCount
    std::vector<int32_t> m_gotoCells;    // m_stateCount rows of m_gotoWidth
    int32_t m_stateCount = 0;
    int32_t m_columnCount = 0;
    int32_t m_gotoWidth = 0; // above every goto index of the steps
    // The current token's reduction pushes still undisturbed: (stack size after the push,
    // state), in stack order.
    std::vector<std::pair<int32_t, int32_t>> m_pushes;
    // Finalise's walk, kept between reductions so that each does not allocate its own; a
    // Finalise that a report starts again walks above the frames of the one it interrupts.
    std::vector<FinaliseFrame> m_frames;
};
