#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// LALR(1): states are told apart by their cores; items carry lookaheads, and a state met
// again merges the new lookaheads into the existing one and propagates them (note [LR
// states] in CSyntaxLRMachine.cpp).
class CSyntaxLALRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    void MergeStates(CSyntaxLRClosure& added, CSyntaxLRClosure& existing) override;

private:
    ~CSyntaxLALRAnalysis() override = default;
};
