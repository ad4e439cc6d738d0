#pragma once

#include <cstdint>

#include "parsing/grammar/GrammarCleanup.h"
#include "parsing/grammar/GrammarSets.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

// The common analysis with a computation that only cleans the grammar up and computes its
// sets, counting how often it runs: the grammar model without the tables of a kind.
class TestAnalysis final : public ISyntaxAnalysisImpl
{
public:
    explicit TestAnalysis(int32_t terminalCount) : ISyntaxAnalysisImpl(terminalCount, nullptr) {}

    bool Compute() override
    {
        ++m_computed;
        CleanUpGrammar(*this);
        ComputeNullable(*this);
        ComputeFirstSets(*this);
        ComputeFollowSets(*this);
        MarkBuilt();
        return true;
    }

    int m_computed = 0;

private:
    ~TestAnalysis() override = default;
};
