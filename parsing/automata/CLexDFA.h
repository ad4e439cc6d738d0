#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EV/EVActionData.h"
#include "parsing/automata/CLexItemAutomaton.h"

// The combined deterministic machine between the passes of CLexDFABuilder: states over the
// character classes of every rule, before they are written into a lexer machine.
struct CLexDFAMove
{
    uint16_t m_class;
    uint16_t m_actionData; // index into CLexDFA::m_actionData
    int32_t m_target;
};

struct CLexDFAState
{
    std::vector<uint32_t> m_items;    // the rules' items, numbered across all rules
    int32_t m_rule = -1;              // the rule whose token ends here; -1 none
    std::vector<CLexDFAMove> m_moves; // ascending classes, one move per class at most
    std::string m_name;
};

struct CLexDFA
{
    // What the states are called, for the grammar builder: after the items (see note
    // [combined machine]); the regular-expression builder leaves them unnamed.
    enum class Naming : uint8_t
    {
        None,
        ByItems,
    };

    static constexpr int32_t kMaxStates = 0x7FFE; // the compile step numbers states in 16 bits

    std::vector<CLexItemAutomaton> m_rules; // in the order added; a later rule wins ties
    Naming m_naming = Naming::None;
    uint8_t m_classOf[256] = {}; // byte -> class, 0 .. m_classCount - 1
    int32_t m_classCount = 0;
    std::vector<EVActionData> m_actionData; // distinct action data of the moves; 0: zeros
    std::vector<CLexDFAState> m_states;     // 0: the start state
};
