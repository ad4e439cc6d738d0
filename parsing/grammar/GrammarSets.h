#pragma once

#include <cstdint>

class CSymbolTokens;
class CSyntaxFormular;
class ISyntaxAnalysisImpl;

// Nullable states, FIRST and FOLLOW sets of every non-terminal (see note [grammar sets] in
// the .cpp). They run in this order; the sets live in each non-terminal's symbol data. All
// throw std::bad_alloc.
void ComputeNullable(ISyntaxAnalysisImpl& analysis);
void ComputeFirstSets(ISyntaxAnalysisImpl& analysis);
void ComputeFollowSets(ISyntaxAnalysisImpl& analysis);

// Adds the FIRST tokens of the production's entries from position on into tokens; answers
// whether those entries can all derive the empty text (true for none).
bool AddFirstOfEntries(const CSyntaxFormular& production, int32_t position, CSymbolTokens& tokens);
