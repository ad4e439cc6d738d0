#pragma once

#include <cstdint>
#include <vector>

#include "parsing/automata/CLexDFA.h"

class CLexState;
class CLexStateMachine;

// Turns the token rules of a scanner into one deterministic lexer machine: rules are added
// (by the regular-expression and grammar builders, which derive from this class), then
// BuildMachine writes the machine of all of them, then the finishing passes run. See note
// [combined machine] in the .cpp. Serves one build; one thread at a time.
class CLexDFABuilder
{
public:
    // The machine (borrowed; it outlives the builder) receives the states, its start state
    // being the start of every rule.
    CLexDFABuilder(CLexStateMachine& machine, CLexDFA::Naming naming);

    CLexDFABuilder(const CLexDFABuilder&) = delete;
    CLexDFABuilder& operator=(const CLexDFABuilder&) = delete;

    // Builds the combined machine of every rule added and writes it into the target
    // machine. False with the error code set (then nothing more is built).
    [[nodiscard]] bool BuildMachine();
    // A state that ends a token, reading the character after it again, and has no
    // conditional transition is folded away: each transition into it ends the token at once.
    void FoldFinalStates();
    // Joins the single-range conditions of each state's transitions that share target, value
    // and action data into one transition.
    void MergeTransitions();

    // The first error met; 0 none.
    int32_t GetError() const { return m_error; }

protected:
    // Takes the rule over; a later rule wins where two end a token on the same text. False
    // (error kLexErrorNoMemory) when memory runs out.
    [[nodiscard]] bool AddAutomaton(CLexItemAutomaton&& rule);
    // Keeps the first error.
    void SetError(int32_t error);

private:
    CLexStateMachine& m_machine;      // not owned
    CLexDFA m_dfa;                    // the rules, then the states, until the machine is written
    std::vector<CLexState*> m_finals; // states of m_machine that end a token; not owned
    int32_t m_error = 0;
};
