#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// LALR(1): states are told apart by their cores; items carry lookaheads, and a state met
// again merges the new lookaheads into the existing one and propagates them (note [LR
// states] in CSyntaxLRMachine.cpp).
class CSyntaxLALRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    bool AddGotoLookaheads(CSyntaxLRClosure& target, CSyntaxLRItem& item,
                           const std::vector<int32_t>& source) override;
    bool InitLookaheads(CSyntaxLRClosure& state, CSyntaxLRItem& item, const CSyntaxLRItem* parent) override;
    void MergeStates(CSyntaxLRClosure& added, CSyntaxLRClosure& existing) override;
    void GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns, bool& end) override;

private:
    ~CSyntaxLALRAnalysis() override = default;
};

// The lookaheads a closure item takes from the item whose dot stands before its left side:
// FIRST of what follows that symbol, and the parent's own lookaheads when all of that is
// nullable; for the added start's item (no parent) the end marker. Shared by LALR and LR.
std::vector<int32_t> ClosureLookaheads(ISyntaxAnalysisLR& analysis, const CSyntaxLRItem* parent);
