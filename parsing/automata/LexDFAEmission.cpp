/*
 * Writes the finished automaton into a state machine. EmitMachine first creates the machine
 * states, then turns the class map back into byte sets, and last gives each state its transitions,
 * with GroupMoves joining the moves that can share one condition. The states vector ties the two
 * sides together: its index is the automaton's state number, so move targets can be looked up
 * directly. At least one automaton state must exist, since state 0 is mapped to the machine's
 * start state.
 */
#include <algorithm>

#include "LEX/LexErrors.h"
#include "parsing/automata/LexDFAPasses.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"

namespace {

// The moves of one state that share target and action data become one transition.
struct Group
{
    int32_t m_target;
    uint16_t m_actionData;
    LexByteSet m_bytes;
};

// The construction gives a state at most one move per class, so the byte sets of its groups do not
// overlap and their lowest bytes differ, which makes the sort order definite. Moves on classes 1
// and 3 that both lead to state 4 with the same action data become one group holding the bytes of
// both classes.
std::vector<Group> GroupMoves(const CLexDFAState& state, const std::vector<LexByteSet>& classBytes)
{
    std::vector<Group> groups;
    for (const CLexDFAMove& move : state.m_moves) {
        auto group = std::find_if(groups.begin(), groups.end(), [&move](const Group& g) {
            return g.m_target == move.m_target && g.m_actionData == move.m_actionData;
        });
        if (group == groups.end()) {
            groups.push_back(Group{move.m_target, move.m_actionData, {}});
            group = groups.end() - 1;
        }
        group->m_bytes.Merge(classBytes[move.m_class]);
    }
    // States list their transitions newest first: the lowest bytes are added last.
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.m_bytes.First() > b.m_bytes.First(); });
    return groups;
}

[[nodiscard]] int32_t EmitTransitions(const CLexDFA& dfa, const CLexDFAState& from, CLexState* source,
                                      const std::vector<CLexState*>& states,
                                      const std::vector<LexByteSet>& classBytes, CLexStateMachine& machine)
{
    for (const Group& group : GroupMoves(from, classBytes)) {
        RefPtr<CLexTransCondition> condition = group.m_bytes.ToCondition();
        if (!condition || machine.InsertConditionTransition(
                              source, condition.Get(), states[static_cast<size_t>(group.m_target)],
                              &dfa.m_actionData[group.m_actionData], nullptr, 0, 0) == nullptr)
            return kLexErrorNoMemory;
    }
    return 0;
}

} // namespace

int32_t EmitMachine(const CLexDFA& dfa, CLexStateMachine& machine, std::vector<CLexState*>& finals)
{
    // All states must exist before the first transition is written, because a move may lead to a
    // state with a higher number.
    std::vector<CLexState*> states(dfa.m_states.size(), nullptr);
    states[0] = machine.GetLexStart();
    // New states go right after the start state: made last to first, they list in order.
    for (size_t s = dfa.m_states.size(); s-- > 1;) {
        auto* state = static_cast<CLexState*>(machine.AddState(0));
        if (state == nullptr)
            return kLexErrorNoMemory;
        states[s] = state;
        if (!state->SetName(dfa.m_states[s].m_name.c_str()))
            return kLexErrorNoMemory;
    }
    std::vector<LexByteSet> classBytes(static_cast<size_t>(dfa.m_classCount));
    for (int c = 0; c < 256; ++c)
        classBytes[dfa.m_classOf[c]].Add(static_cast<uint8_t>(c));
    for (size_t s = 0; s < dfa.m_states.size(); ++s) {
        const CLexDFAState& state = dfa.m_states[s];
        if (const int32_t error = EmitTransitions(dfa, state, states[s], states, classBytes, machine);
            error != 0)
            return error;
        if (state.m_rule < 0)
            continue;
        // The accept value travels on the default transition in two halves: 0x0000000500000002 is
        // passed as 2, then 5.
        const uint64_t value = dfa.m_rules[static_cast<size_t>(state.m_rule)].m_acceptValue;
        machine.AddTransition(states[s], machine.GetEndState(), nullptr, static_cast<uint32_t>(value),
                              static_cast<uint32_t>(value >> 32));
        // The result of AddTransition is not used; a state still without a default transition is
        // how a failure is noticed.
        if (states[s]->GetDefaultTransition() == nullptr)
            return kLexErrorNoMemory;
        finals.push_back(states[s]);
    }
    return 0;
}
