#pragma once

#include <cstdint>

#include "parsing/automata/CLexDFABuilder.h"

class CLexGrammarNFA;

// The builder of the grammar scanner: each rule is the nondeterministic machine of a token
// machine; the items of the combined construction are its states, and a set of states
// always holds what their empty steps reach (see note [combined machine] in
// CLexDFABuilder.cpp). States of the built machine are named after their items.
class CLexEpsilonDFABuilder final : public CLexDFABuilder
{
public:
    explicit CLexEpsilonDFABuilder(CLexStateMachine& machine)
        : CLexDFABuilder(machine, CLexDFA::Naming::ByItems)
    {
    }

    // Adds the rule of the machine (borrowed for the call) whose tokens carry the accept
    // value. False with the error code set.
    [[nodiscard]] bool AddRule(const CLexGrammarNFA& nfa, uint64_t acceptValue);
};
