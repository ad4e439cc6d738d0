#include "parsing/lr/CSyntaxLALRAnalysis.h"

#include "parsing/lr/CSyntaxLRMachine.h"

std::vector<int32_t> ClosureLookaheads(ISyntaxAnalysisLR& analysis, const CSyntaxLRItem* parent)
{
    if (parent == nullptr)
        return {analysis.GetEndColumn()};
    bool nullable = false;
    std::vector<int32_t> columns = analysis.GetSuffixFirst(parent->m_core + 1, nullable);
    if (nullable)
        (void)MergeColumns(columns, parent->m_lookaheads);
    return columns;
}

bool CSyntaxLALRAnalysis::AddGotoLookaheads(CSyntaxLRClosure&, CSyntaxLRItem& item,
                                            const std::vector<int32_t>& source)
{
    return !MergeColumns(item.m_lookaheads, source).empty();
}

bool CSyntaxLALRAnalysis::InitLookaheads(CSyntaxLRClosure&, CSyntaxLRItem& item, const CSyntaxLRItem* parent)
{
    return !MergeColumns(item.m_lookaheads, ClosureLookaheads(*this, parent)).empty();
}

void CSyntaxLALRAnalysis::MergeStates(CSyntaxLRClosure& added, CSyntaxLRClosure& existing)
{
    GetMachine().MergeLookaheads(added, existing);
}

void CSyntaxLALRAnalysis::GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns,
                                              bool& end)
{
    columns = item.m_lookaheads;
    end = false;
}
