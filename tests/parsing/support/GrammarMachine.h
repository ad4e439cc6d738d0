#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "parsing/automata/CLexEpsilonDFABuilder.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/lexgrammar/CLexGrammarToNFA.h"
#include "parsing/support/ScanTokens.h"

// Token machines (start state, token id, productions in the order added) built into one
// lexer machine as the grammar scanner builds them: named classes first, machines newest
// first, each with push-back and trim 1, then the combined machine with its final states
// folded.
struct TokenMachine
{
    std::string start;
    int16_t token;
    std::vector<std::pair<std::string, std::string>> productions; // (state, text)
};

struct GrammarMachine
{
    RefPtr<CLexStateMachine> machine = MakeRef<CLexStateMachine>();
    int32_t error = 0;

    int16_t Accepts(const std::string& text) { return WholeToken(*machine, text); }
};

// The productions of a machine in list order: the newest first.
inline std::vector<CLexProduction> ProductionList(const TokenMachine& tokens)
{
    std::vector<CLexProduction> list;
    for (auto it = tokens.productions.rbegin(); it != tokens.productions.rend(); ++it)
        list.push_back(CLexProduction{it->first, it->second, EVActionData{}});
    return list;
}

inline GrammarMachine
BuildGrammarMachine(const std::vector<TokenMachine>& machines,
                    const std::vector<std::pair<std::string, std::string>>& classes = {})
{
    GrammarMachine built;
    ReaderPtr<CLexGrammarToNFA> reader = MakeReader<CLexGrammarToNFA>();
    for (const auto& [name, text] : classes)
        (void)reader->DefineName(name.c_str(), text.c_str());
    CLexEpsilonDFABuilder builder(*built.machine);
    for (auto tokens = machines.rbegin(); tokens != machines.rend(); ++tokens) {
        std::unique_ptr<CLexGrammarNFA> nfa =
            reader->BuildNFA(tokens->start.c_str(), ProductionList(*tokens));
        if (!nfa) {
            built.error = reader->GetError();
            return built;
        }
        (void)builder.AddRule(*nfa, MakeLexValue(tokens->token, 1, 1));
    }
    if (builder.BuildMachine())
        builder.FoldFinalStates();
    built.error = builder.GetError();
    return built;
}
