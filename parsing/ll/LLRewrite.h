#pragma once

#include "LEX/SyntaxTypes.h"

class ISyntaxAnalysisImpl;

// The rewrites that make a grammar fit a predictive parser; see note [LL rewrites] in the
// .cpp. Each sets error 11 on the analysis when the grammar cannot be made LL. All throw
// std::bad_alloc.
void RemoveLeftRecursion(ISyntaxAnalysisImpl& analysis);
void FactorLeft(ISyntaxAnalysisImpl& analysis, SyntaxLeading leading);
// Whether a non-terminal can derive a form that starts with itself (through nullable
// prefixes too); needs the nullable states.
bool HasLeftRecursion(ISyntaxAnalysisImpl& analysis);
