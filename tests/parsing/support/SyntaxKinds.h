#pragma once

#include <cstdint>
#include <string>

#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/support/GrammarText.h"
#include "parsing/support/SyntaxHolders.h"

// The kinds of grammar analysis, made over a grammar text with as many terminal columns as
// the text's highest token id needs.
enum class SyntaxKind
{
    SLR,
    LALR,
    LR,
};

// Every kind, in that order.
inline constexpr SyntaxKind kSyntaxKinds[] = {SyntaxKind::SLR, SyntaxKind::LALR, SyntaxKind::LR};

inline const char* KindName(SyntaxKind kind)
{
    switch (kind) {
    case SyntaxKind::SLR:
        return "SLR";
    case SyntaxKind::LALR:
        return "LALR";
    default:
        return "LR";
    }
}

inline AnalysisPtr MakeAnalysis(SyntaxKind kind, int32_t terminals, ISyntaxAnalysisConflicter* conflicter,
                                SyntaxDumps dumps = SyntaxDumps::Quiet,
                                SyntaxEmpty empty = SyntaxEmpty::Expanded)
{
    switch (kind) {
    case SyntaxKind::SLR:
        return AnalysisPtr(CreateSyntaxSLRAnalysis(terminals, conflicter, dumps, empty));
    case SyntaxKind::LALR:
        return AnalysisPtr(CreateSyntaxLALRAnalysis(terminals, conflicter, dumps, empty));
    default:
        return AnalysisPtr(CreateSyntaxLRAnalysis(terminals, conflicter, dumps, empty));
    }
}

// The analysis of the kind with the grammar built into it (not yet computed).
inline AnalysisPtr MakeGrammar(SyntaxKind kind, GrammarText& grammar, ISyntaxAnalysisConflicter* conflicter,
                               SyntaxDumps dumps = SyntaxDumps::Quiet,
                               SyntaxEmpty empty = SyntaxEmpty::Expanded)
{
    AnalysisPtr analysis = MakeAnalysis(kind, grammar.GetMaxTokenId() + 1, conflicter, dumps, empty);
    grammar.Build(*analysis);
    return analysis;
}
