#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// Canonical LR(1): an item's lookaheads are part of what tells its state apart, so states
// with the same cores but other lookaheads stay apart.
class CSyntaxLRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    bool ComparesLookaheads() const override { return true; }

private:
    ~CSyntaxLRAnalysis() override = default;
};
