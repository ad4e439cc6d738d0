#pragma once

#include <cstdint>
#include <vector>

#include "parsing/automata/CLexDFA.h"

class CLexState;
class CLexStateMachine;

// The passes of the combined construction, in the order CLexDFABuilder::BuildMachine runs
// them (see note [combined machine] in CLexDFABuilder.cpp). Those that answer an error code
// answer 0 when they succeed; all of them may throw std::bad_alloc.

// Parts the bytes into the classes of the rules: two bytes share a class when every edge of
// every rule takes both or neither. kLexErrorClass when more than 255 classes are needed.
[[nodiscard]] int32_t PartitionAlphabet(CLexDFA& dfa);

// The subset construction over the classes; kLexErrorNoMemory when the machine would need
// more than CLexDFA::kMaxStates states.
[[nodiscard]] int32_t ConstructSubsets(CLexDFA& dfa);

// Removes the states from which no token can be reached (the start state stays), then
// merges the states that no input tells apart.
void MinimizeStates(CLexDFA& dfa);

// Writes the states into the machine, the first into its start state, and appends the
// states that end a token to finals. kLexErrorNoMemory when the machine cannot grow.
[[nodiscard]] int32_t EmitMachine(const CLexDFA& dfa, CLexStateMachine& machine,
                                  std::vector<CLexState*>& finals);
