#pragma once

class ISyntaxAnalysisImpl;

// Removes empty productions the LR kinds do not need, without changing the language: see
// note [empty productions] in the .cpp. Throws std::bad_alloc.
void RemoveEmptyProductions(ISyntaxAnalysisImpl& analysis);
