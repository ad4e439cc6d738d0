/*
 * Turns static tables into scanner machines and grammar productions. DefineGrammarTokens defines
 * the named classes before the rules that may use them, and DefineGrammar gathers all symbols in a
 * map before resolving productions through it. A false answer leaves the entries added so far in
 * place, so the scanner or analysis is then only partly defined.
 */
#include "parsing/interpret/GrammarTables.h"

#include <map>
#include <string>
#include <string_view>

#include "EV/EVActionData.h"
#include "LEX/ILexScannerGrammar.h"
#include "LEX/ISyntaxAnalysis.h"

bool DefineGrammarTokens(ILexScannerGrammar& scanner, std::span<const GrammarClass> classes,
                         std::span<const GrammarTokenRule> rules)
{
    for (const GrammarClass& named : classes) {
        if (!scanner.DefineName(named.m_name, named.m_classText))
            return false;
    }
    CLexTokenMachine* machine = nullptr;
    int32_t token = 0;
    for (const GrammarTokenRule& rule : rules) {
        // A change of token starts a machine: tokens 5, 5, 7, 5 give three, the last separate from
        // the first. The null test covers a first row whose token is 0.
        if (machine == nullptr || rule.m_token != token) {
            token = rule.m_token;
            machine = scanner.AddMachine(rule.m_state, token, 1, 1);
            if (machine == nullptr)
                return false;
        }
        EVActionData action;
        action.m_kind = rule.m_actionKind;
        if (!scanner.AddProduction(machine, rule.m_state, rule.m_text,
                                   rule.m_actionKind != 0 ? &action : nullptr))
            return false;
    }
    return true;
}

bool DefineGrammar(ISyntaxAnalysis& analysis, std::span<const GrammarTerminal> terminals,
                   std::span<const char* const> nonTerminals, std::span<const GrammarProduction> productions)
{
    std::map<std::string, CSymbolVBase*, std::less<>> symbols;
    for (const GrammarTerminal& terminal : terminals)
        symbols[terminal.m_name] =
            analysis.NewTerminal(terminal.m_tokenId, terminal.m_name, SyntaxReuse::New);
    // Later entries replace earlier ones of the same name, so a non-terminal listed as "S" would
    // hide the start symbol.
    symbols["S"] = analysis.GetStartSymbol();
    for (const char* name : nonTerminals)
        symbols[name] = analysis.NewNonTerminal(name, SyntaxReuse::New);
    for (const GrammarProduction& production : productions) {
        const auto left = symbols.find(std::string_view(production.m_left));
        if (left == symbols.end() || left->second == nullptr)
            return false;
        CSyntaxFormular* formular = analysis.NewProduction(left->second, production.m_id, 0);
        if (formular == nullptr)
            return false;
        std::string_view right = production.m_right;
        // For "A B" the first pass appends A and leaves "B"; the second finds no blank, appends B
        // and empties the rest. An empty right side appends nothing.
        while (!right.empty()) {
            const size_t blank = right.find(' ');
            const auto symbol = symbols.find(right.substr(0, blank));
            if (symbol == symbols.end() || symbol->second == nullptr)
                return false;
            analysis.AppendSymbol(formular, symbol->second, -1);
            right = blank == std::string_view::npos ? std::string_view() : right.substr(blank + 1);
        }
    }
    return true;
}
