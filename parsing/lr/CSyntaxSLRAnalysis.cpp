#include "parsing/lr/CSyntaxSLRAnalysis.h"

void CSyntaxSLRAnalysis::GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns,
                                             bool& end)
{
    const CSymbolData* data = item.m_left->GetData();
    for (const SyntaxToken& token : data->m_follow.GetTokens())
        columns.push_back(token.m_id);
    end = data->m_followHasEnd;
}
