#pragma once

#include <cstdint>

#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// The analyses of the parsing library. Each answers a new analysis owned by the caller
// (ReleaseSyntaxAnalysis), or null when memory runs out; the conflicter is borrowed.

// The LR kinds. terminalCount is clamped to 0..8196; Quiet leaves out the dumps of the build;
// Kept builds the states from the empty productions as written.
ISyntaxAnalysis* CreateSyntaxSLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                         SyntaxDumps dumps, SyntaxEmpty empty = SyntaxEmpty::Expanded);
ISyntaxAnalysis* CreateSyntaxLALRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                          SyntaxDumps dumps, SyntaxEmpty empty = SyntaxEmpty::Expanded);
ISyntaxAnalysis* CreateSyntaxLRAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                        SyntaxDumps dumps, SyntaxEmpty empty = SyntaxEmpty::Expanded);

// The LL kind. Keep leaves productions that begin with another non-terminal as they are,
// settling their conflicts by nested lookahead tables; Expand substitutes them.
ISyntaxAnalysis* CreateSyntaxLLAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                        SyntaxLeading leading);

// The loose (error-tolerant) kind: a table of rows by columns that the caller fills.
ISyntaxAnalysis* CreateSyntaxLooseAnalysis(int32_t columnsPerRow, int32_t rows);

// Calls Release; null is ignored.
void ReleaseSyntaxAnalysis(ISyntaxAnalysis* analysis);
