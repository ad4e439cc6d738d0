#pragma once

#include <cstdint>

#include "parsing/robots/CSyntaxLRStack.h"
#include "parsing/robots/ISyntaxRobotImpl.h"

class ISyntaxAnalysisLR;

// The robot of the SLR, LALR and canonical LR tables. See note [LR robot] in the .cpp.
class CSyntaxLRRobot final : public ISyntaxRobotImpl
{
public:
    // The analysis and the notifier are borrowed; the stack starts with state 0. Throws
    // std::bad_alloc.
    CSyntaxLRRobot(ISyntaxAnalysisLR& analysis, ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                   uintptr_t value2);

    bool Begin() override;
    void PutToken(int32_t column, int64_t value) override;
    // Ignored: LR robots are fed tokens.
    void PutText(const char*) override {}
    void End(SyntaxEnd again) override;

private:
    ~CSyntaxLRRobot() override;

    // One step of the table for the column; false when the token is consumed or refused.
    bool Step(int32_t column, int64_t value);
    void Shift(int32_t target, int32_t column, int64_t value);
    // False when the reduction cannot be made (error 13) or was refused (14).
    bool Reduce(int32_t reduction);
    void Accept();
    // Reports what the node's children and the node itself still owe, then frees the
    // children unless the node is kept. See note [LR robot].
    void Finalise(CSyntaxTreeNode* node);
    void FreeStack();

    ISyntaxAnalysisLR& m_analysis; // borrowed
    CSyntaxLRStack m_stack;
};
