/*
 * Takes the reduce columns of a completed item from FOLLOW of its left side, so the FOLLOW sets
 * must be computed before the tables are filled.
 */
#include "parsing/lr/CSyntaxSLRAnalysis.h"

#include "parsing/lr/CSyntaxLRClosure.h"

void CSyntaxSLRAnalysis::GetReduceLookaheads(const CSyntaxLRClosure& state, int32_t item,
                                             std::vector<int32_t>& columns, bool& end)
{
    const CSymbolData* data = state.GetItems()[static_cast<size_t>(item)].m_left->GetData();
    for (const SyntaxToken& token : data->m_follow.GetTokens())
        columns.push_back(token.m_id);
    end = data->m_followHasEnd;
}
