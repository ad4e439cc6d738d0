/*
 * Builds the parts a script robot runs on: a keyword set, a token scanner and an LALR analysis.
 * The Enter and Build methods return nothing, so a failure shows only as a null member, a warning
 * or both.
 */
#include "resource/forms/scripts/CScriptRobot.h"

#include <new>

#include "LEX/ILexScannerGrammar.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "resource/forms/program/CCPIdentityNames.h"

QXV_DEBUG_CHANNEL("forms")

int32_t CScriptRobot::ClassifyIdentifier(const char* text) const
{
    const int32_t kind = FindKeyword(text);
    return kind > 0 ? kind : kScriptIdentifier;
}

void CScriptRobot::EnterKeywords(int32_t bagCount, std::span<const ScriptKeyword> keywords)
{
    auto* names = new (std::nothrow) CCPIdentityNames(NameCase::Kept, 0);
    if (names == nullptr)
        return;
    // All keywords go to bag 0, the one FindKeyword searches; further bags are left empty here.
    names->SetBagCount(bagCount);
    for (const ScriptKeyword& keyword : keywords)
        names->Add(0, keyword.m_word, keyword.m_kind);
    m_names = names;
    // The base gets the set, and m_names stays as a second pointer to it for lookups, so this
    // class must not delete it.
    SetIdentityNames(names);
}

int32_t CScriptRobot::FindKeyword(const char* text) const
{
    const int32_t kind = m_names != nullptr ? m_names->Find(0, text) : 0;
    // Zero and negative answers both mean no keyword, so a keyword's kind must be above 0 to be
    // found; ClassifyIdentifier then turns the 0 into kind 1.
    return kind > 0 ? kind : 0;
}

void CScriptRobot::BuildTokenScanner(const char* language, std::span<const GrammarClass> classes,
                                     std::span<const GrammarTokenRule> tokens)
{
    ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
    m_scanner = scanner;
    if (scanner != nullptr && !DefineGrammarTokens(*scanner, classes, tokens))
        QXV_WARN("the %s token rules were refused: error %d", language, scanner->GetError());
}

ISyntaxAnalysis* CScriptRobot::CreateGrammarAnalysis(int32_t terminalCount,
                                                     ISyntaxAnalysisConflicter* conflicter,
                                                     GrammarDefiner define)
{
    ISyntaxAnalysis* analysis =
        CreateSyntaxLALRAnalysis(terminalCount, conflicter, SyntaxDumps::Quiet, SyntaxEmpty::Kept);
    if (analysis != nullptr && !define(*analysis)) {
        // A half-defined grammar is released here, so the caller gets a complete definition or
        // null and has nothing to release after a refusal.
        ReleaseSyntaxAnalysis(analysis);
        return nullptr;
    }
    return analysis;
}

void CScriptRobot::BuildGrammarAnalysis(const char* language, int32_t terminalCount,
                                        ISyntaxAnalysisConflicter* conflicter, GrammarDefiner define)
{
    m_analysis = CreateGrammarAnalysis(terminalCount, conflicter, define);
    if (m_analysis == nullptr)
        QXV_WARN("the %s grammar could not be made", language);
}
