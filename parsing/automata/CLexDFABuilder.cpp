#include "parsing/automata/CLexDFABuilder.h"

#include <cstring>
#include <new>

#include "LEX/LexErrors.h"
#include "common/object/RefPtr.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/automata/LexDFAPasses.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/CLexTransition.h"

QXV_DEBUG_CHANNEL("parsing")

// note [combined machine]
//
// Every token rule of a scanner goes into one deterministic machine. The builders hand
// their rules over as item automata (CLexItemAutomaton): the regular-expression builder one
// item per character position with the positions that may follow it, the grammar builder
// one item per state of its nondeterministic machine. BuildMachine runs four passes:
// 1. PartitionAlphabet: the bytes fall into classes, two bytes sharing a class when every
//    edge of every rule takes both or neither, starting from one class of all bytes as the
//    alphabet partition does. A class map holds a byte per character, so rules that need
//    more than 255 classes fail with error 8.
// 2. ConstructSubsets: a state is a set of items of any rules. From the set of every rule's
//    start items, each class leads to the set of the targets of every edge that takes it.
//    A state holding an accepting item ends a token; where several rules accept, the rule
//    added to the builder last wins, which is the rule the scanner's user added first (the
//    scanners add their newest rules first). Where edges of several rules take one class
//    with different action data, the same order decides. A machine that would need more
//    than 32766 states fails with error 1, as the compile step numbers states in 16 bits.
// 3. MinimizeStates: states from which no token can be reached are dropped (a scan fails
//    there anyway, only later), then states that no input tells apart are merged: the same
//    token ends in both and every class leads to equivalent states with the same data.
// 4. EmitMachine: the first state becomes the machine's start state. The moves of a state
//    to one target with the same action data become one transition whose condition lists
//    the bytes of their classes as ascending ranges; a state that ends a token gets an other
//    transition to the end state carrying the rule's accept value.
//
// The machine accepts exactly the union of the rules. It continues while a transition
// exists and accepts where it stops: the accept value pushes back the character that had
// no transition and trims it from the token. States of different rules never alias: rules
// whose first characters overlap without being equal, such as the letter i of «if» and the
// range a-z of «[a-z]+», part the start state's transitions by class (i alone, a-z without
// i), so no two transitions of a state share a byte and «if» added first scans "if" as the
// keyword, "iffy" as one identifier and "i " as an identifier. Rules whose first steps have
// equal conditions share that transition and its target.
//
// FoldFinalStates then shortens the states that only end a token: where the accept value
// reads one character again and trims it, ending the token on the transition into the
// state is the same, and saves the step. Other accept values read further characters again
// or keep more of them, which the end of the input treats differently, so those states
// stay. MergeTransitions joins parallel single-range transitions (same target, value and
// action data) into one; a machine from BuildMachine already has one transition per target.

namespace {

constexpr uint64_t kReadAgainOnce = 0x0101; // push-back 1, trim 1

} // namespace

CLexDFABuilder::CLexDFABuilder(CLexStateMachine& machine, CLexDFA::Naming naming) : m_machine(machine)
{
    m_dfa.m_naming = naming;
}

bool CLexDFABuilder::AddAutomaton(CLexItemAutomaton&& rule)
{
    try {
        m_dfa.m_rules.push_back(std::move(rule));
        return true;
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return false;
    }
}

void CLexDFABuilder::SetError(int32_t error)
{
    if (m_error == 0)
        m_error = error;
}

bool CLexDFABuilder::BuildMachine()
{
    QXV_TRACE("%d rules", static_cast<int>(m_dfa.m_rules.size()));
    if (m_error != 0)
        return false;
    try {
        int32_t error = PartitionAlphabet(m_dfa);
        if (error == 0)
            error = ConstructSubsets(m_dfa);
        if (error == 0) {
            MinimizeStates(m_dfa);
            error = EmitMachine(m_dfa, m_machine, m_finals);
        }
        SetError(error);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
    }
    m_dfa = CLexDFA{};
    return m_error == 0;
}

void CLexDFABuilder::FoldFinalStates()
{
    if (m_error != 0)
        return;
    try {
        std::vector<CLexTransition*> incoming;
        for (CLexState* state : m_finals) {
            const CLQStateTransitions* list = state->GetTransitions();
            const uint64_t value = state->GetDefaultValue();
            if (state == m_machine.GetLexStart() || (list != nullptr && list->GetCount() > 0) ||
                (value & 0xFFFF) != kReadAgainOnce || state->GetIncomingList() == nullptr)
                continue;
            incoming.clear();
            for (CLexTransitionsIterator it = state->GetIncomingList()->CreateIterator(); !it.IsDone();
                 it.Next())
                incoming.push_back(it.Current());
            for (CLexTransition* transition : incoming) {
                CLexState* source = transition->GetSource();
                const RefPtr<IEVTransCondition> condition(transition->GetCondition());
                const EVActionData actionData = transition->GetActionData();
                m_machine.UnlinkTransition(transition);
                if (m_machine.InsertConditionTransition(
                        source, condition.Get(), m_machine.GetEndState(), &actionData, nullptr,
                        static_cast<uint32_t>(value) & 0xFFFF0000u, 0) == nullptr) {
                    SetError(kLexErrorNoMemory);
                    return;
                }
            }
            m_machine.UnlinkState(state);
        }
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
    }
    m_finals.clear();
}

void CLexDFABuilder::MergeTransitions()
{
    if (m_error != 0)
        return;
    try {
        std::vector<CLexTransition*> transitions;
        std::vector<CLexTransition*> remembered;
        for (CLQState* state = m_machine.GetStartState(); state != nullptr && state->GetKind() != -1;
             state = state->GetNext()) {
            transitions.clear();
            remembered.clear();
            if (const auto* list = static_cast<CLexState*>(state)->GetLexTransitions()) {
                for (CLexTransitionsIterator it = list->CreateIterator(); !it.IsDone(); it.Next())
                    transitions.push_back(it.Current());
            }
            for (CLexTransition* transition : transitions) {
                CLexTransCondition* condition = transition->GetLexCondition();
                if (condition == nullptr || !condition->IsSingleRange())
                    continue;
                CLexTransition* into = nullptr;
                for (CLexTransition* earlier : remembered) {
                    if (earlier->GetTarget() == transition->GetTarget() &&
                        earlier->GetValue() == transition->GetValue() &&
                        std::memcmp(&earlier->GetActionData(), &transition->GetActionData(),
                                    sizeof(EVActionData)) == 0)
                        into = earlier;
                }
                if (into == nullptr) {
                    remembered.push_back(transition);
                    continue;
                }
                CLexTransCondition* joined = into->GetLexCondition();
                const int32_t ranges = joined->GetRangeCount();
                joined->AddRange(condition->GetFirstRange()->m_low, condition->GetFirstRange()->m_high);
                if (joined->GetRangeCount() == ranges) {
                    SetError(kLexErrorNoMemory);
                    return;
                }
                m_machine.UnlinkTransition(transition);
            }
        }
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
    }
}
