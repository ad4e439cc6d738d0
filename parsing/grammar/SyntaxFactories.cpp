/*
 * Ends the caller's ownership of an analysis through its own Release.
 */
#include "parsing/grammar/SyntaxFactories.h"

#include "LEX/ISyntaxAnalysis.h"

void ReleaseSyntaxAnalysis(ISyntaxAnalysis* analysis)
{
    if (analysis != nullptr)
        analysis->Release();
}
