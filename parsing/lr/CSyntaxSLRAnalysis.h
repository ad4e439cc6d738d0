#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// SLR: items carry no lookaheads; a completed item reduces on FOLLOW of its left side.
class CSyntaxSLRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    bool AddGotoLookaheads(CSyntaxLRClosure&, int32_t, const uint64_t*) override { return false; }
    bool InitLookaheads(CSyntaxLRClosure&, int32_t, const uint64_t*) override { return false; }
    void MergeStates(CSyntaxLRClosure&, CSyntaxLRClosure&) override {}
    void GetReduceLookaheads(const CSyntaxLRClosure& state, int32_t item, std::vector<int32_t>& columns,
                             bool& end) override;
    int32_t GetLookaheadWords() const override { return 0; }

private:
    ~CSyntaxSLRAnalysis() override = default;
};
