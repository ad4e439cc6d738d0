#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// Canonical LR(1): each item's lookaheads are part of its state's key set, so states with
// the same cores but other lookaheads stay apart.
class CSyntaxLRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    bool AddGotoLookaheads(CSyntaxLRClosure& target, CSyntaxLRItem& item,
                           const std::vector<int32_t>& source) override;
    bool InitLookaheads(CSyntaxLRClosure& state, CSyntaxLRItem& item, const CSyntaxLRItem* parent) override;
    void MergeStates(CSyntaxLRClosure&, CSyntaxLRClosure&) override {}
    void GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns, bool& end) override;

private:
    ~CSyntaxLRAnalysis() override = default;

    // Adds the columns to the item and their keys to the state.
    static bool AddKeyed(CSyntaxLRClosure& state, CSyntaxLRItem& item, const std::vector<int32_t>& columns);
};
