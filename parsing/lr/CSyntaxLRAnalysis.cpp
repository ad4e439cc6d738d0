/*
 * Keeps an item's lookaheads as a column list and records each newly gained column as a key of its
 * state. Seeding a closure item and carrying lookaheads over a goto both go through AddKeyed, so
 * list and keys grow together.
 */
#include "parsing/lr/CSyntaxLRAnalysis.h"

#include "parsing/lr/CSyntaxLALRAnalysis.h"
#include "parsing/lr/CSyntaxLRClosure.h"

bool CSyntaxLRAnalysis::AddKeyed(CSyntaxLRClosure& state, CSyntaxLRItem& item,
                                 const std::vector<int32_t>& columns)
{
    // Only columns the item lacked come back, so repeating a merge adds no key and answers false.
    const std::vector<int32_t> fresh = MergeColumns(item.m_lookaheads, columns);
    for (int32_t column : fresh)
        (void)state.AddKey(CSyntaxLRClosure::LookaheadKey(item.m_core, column));
    return !fresh.empty();
}

bool CSyntaxLRAnalysis::AddGotoLookaheads(CSyntaxLRClosure& target, CSyntaxLRItem& item,
                                          const std::vector<int32_t>& source)
{
    return AddKeyed(target, item, source);
}

bool CSyntaxLRAnalysis::InitLookaheads(CSyntaxLRClosure& state, CSyntaxLRItem& item,
                                       const CSyntaxLRItem* parent)
{
    return AddKeyed(state, item, ClosureLookaheads(*this, parent));
}

void CSyntaxLRAnalysis::GetReduceLookaheads(const CSyntaxLRItem& item, std::vector<int32_t>& columns,
                                            bool& end)
{
    columns = item.m_lookaheads;
    end = false;
}
