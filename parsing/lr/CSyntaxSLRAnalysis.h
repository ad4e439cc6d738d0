#pragma once

#include "parsing/lr/ISyntaxAnalysisLR.h"

// SLR: items carry no lookaheads; a completed item reduces on FOLLOW of its left side.
class CSyntaxSLRAnalysis final : public ISyntaxAnalysisLR
{
public:
    using ISyntaxAnalysisLR::ISyntaxAnalysisLR;

    bool AddGotoLookaheads(CSyntaxLRClosure&, CSyntaxLRItem&, const std::vector<int32_t>&) override
    {
        return false;
    }
    bool InitLookaheads(CSyntaxLRClosure&, CSyntaxLRItem&, const CSyntaxLRItem*) override { return false; }
    void MergeStates(CSyntaxLRClosure&, CSyntaxLRClosure&) override {}
    void GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns, bool& end) override;

private:
    ~CSyntaxSLRAnalysis() override = default;
};
