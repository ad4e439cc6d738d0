#pragma once

#include <string>

class CSyntaxFormular;
class ISyntaxAnalysisImpl;

// The clean-up every grammar computation starts with. Both throw std::bad_alloc.
//
// Deletes the non-terminals the start symbol cannot reach, with their productions.
void RemoveUnreachable(ISyntaxAnalysisImpl& analysis);
// Deletes, in each non-terminal but the start symbol, every production equal to a newer one:
// equal productions hold, position by position, the same non-terminal or terminals of the
// same token id (names do not matter).
void RemoveDuplicateProductions(ISyntaxAnalysisImpl& analysis);
// Both, in that order.
void CleanUpGrammar(ISyntaxAnalysisImpl& analysis);

// The production's right side as bytes, equal for equal right sides in the sense above.
std::string RightSideKey(const CSyntaxFormular& production);
