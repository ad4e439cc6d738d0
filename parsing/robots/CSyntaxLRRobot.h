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
    // (length of them), the goto index of its left side and its id. A length of -1 marks a
    // reduction without production.
    struct ReductionStep
    {
        const CSyntaxEntry* m_entries;
        int32_t m_length;
        int32_t m_gotoIndex;
        int16_t m_productionId;
    };
    // The reduction's step, from the steps read at the start when it is among them.
    ReductionStep GetStep(int32_t reduction) const;
    // Reads the steps of every reduction of the analysis (none while it has an error).
    void ReadSteps();
    // Visits the node's children that are not reported yet, in grammar order, then the node.
    void FinaliseChildren(CSyntaxTreeNode* node);

    // A node of Finalise's walk, and the next child to visit (grammar order; null when done).
    struct FinaliseFrame
    {
        CSyntaxTreeNode* m_node;
        CSyntaxTreeNode* m_next;
    };

    ISyntaxAnalysisLR& m_analysis; // borrowed
    std::vector<ReductionStep> m_steps;
    // The current token's reduction pushes still undisturbed: (stack size after the push,
    // state), in stack order.
    std::vector<std::pair<int32_t, int32_t>> m_pushes;
    // Finalise's walk, kept between reductions so that each does not allocate its own; a
    // Finalise that a report starts again walks above the frames of the one it interrupts.
    std::vector<FinaliseFrame> m_frames;
};
