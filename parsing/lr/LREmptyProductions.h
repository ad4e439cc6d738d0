#pragma once

class ISyntaxAnalysisImpl;

// Removes the empty productions and the self-productions the LR kinds do not need, without
// changing the language or making it ambiguous: see note [empty productions] in the .cpp.
// Throws std::bad_alloc.
void RemoveEmptyProductions(ISyntaxAnalysisImpl& analysis);
