#pragma once

#include <cstdint>
#include <span>

class ILexScannerGrammar;
class ISyntaxAnalysis;

// The scanners and grammars of the readers written as tables, one entry per line.

// A named class for {name} in token rules.
struct GrammarClass
{
    const char* m_name;
    const char* m_classText;
};

// One production of a token machine: the rows of a machine are consecutive and its first
// row's state is its start; the machine ends its token with push-back and trim 1.
// m_actionKind goes with the production's first step (2: the scan notifier may veto it).
struct GrammarTokenRule
{
    int32_t m_token;
    const char* m_state;
    const char* m_text;
    uint8_t m_actionKind = 0;
};

struct GrammarTerminal
{
    int32_t m_tokenId;
    const char* m_name;
};

// The right side is the symbols' names separated by single blanks; "S" is the start symbol.
struct GrammarProduction
{
    const char* m_left;
    const char* m_right;
    int32_t m_id; // -1: reported to no rule
};

// Defines the classes and the token machines; false when the scanner refused a part (its
// error says why).
[[nodiscard]] bool DefineGrammarTokens(ILexScannerGrammar& scanner, std::span<const GrammarClass> classes,
                                       std::span<const GrammarTokenRule> rules);
// Makes the terminals, the non-terminals (in the order given) and the productions, every
// occurrence value -1 and conflict value 0; false when a name is unknown or memory runs out.
[[nodiscard]] bool DefineGrammar(ISyntaxAnalysis& analysis, std::span<const GrammarTerminal> terminals,
                                 std::span<const char* const> nonTerminals,
                                 std::span<const GrammarProduction> productions);
