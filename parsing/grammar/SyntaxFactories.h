#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// The analyses of the parsing library. Each answers a new analysis owned by the caller
// (ReleaseSyntaxAnalysis), or null when memory runs out; the conflicter is borrowed.

// Calls Release; null is ignored.
void ReleaseSyntaxAnalysis(ISyntaxAnalysis* analysis);
