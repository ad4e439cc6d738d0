#include "parsing/lexgrammar/CLexGrammarToNFA.h"

#include <atomic>
#include <cstdio>
#include <new>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "parsing/automata/LexByteSet.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CGrammarStateMachine.h"
#include "parsing/recognizers/LexClassActions.h"

// note [productions]
//
// A production (state, text) says: from this state, read the steps of the text. Items:
// an ordinary character; "." (any byte but 0); a slash and any character (that character);
// {name} (a named class); [items] (a class: "^" first negates, "-" between characters
// makes a range, a slash before /, ^ (first item), ] or - (later items) is that character,
// before any other both the slash and the character). A bar between two items makes them
// one step over the union of both. An item followed by (name) leads to the state of that
// name; the last step without a target completes the token. Steps follow one another
// through generated states "_mid_t<n>_". So "{l}(N1)" is: on a character of class l go to
// N1; ">" is: on > the token is complete; an empty text lets the token end in this state;
// "(S2)" alone is an empty step to S2.
//
// Building: each production starts with an empty step from its state to the end, carrying
// its action data. A condition goes to the current step when the production has no
// conditioned step yet, or after a bar (as a union); otherwise a new state is put between
// the current step and its target and the condition goes to the new step from there. A
// target redirects the current step.

namespace {

// Intermediate states are numbered across the library, from 1.
std::atomic<uint32_t> g_nextMidNumber{1};

} // namespace

std::unique_ptr<CLexGrammarNFA> CLexGrammarToNFA::BuildNFA(const char* startName,
                                                           const std::vector<CLexProduction>& productions)
{
    if (GetError() != 0)
        return nullptr;
    try {
        auto machine = std::make_unique<CLexGrammarNFA>(startName);
        m_machine = machine.get();
        bool read = true;
        for (size_t i = 0; i < productions.size() && read; ++i) {
            BeginProduction(productions[i]);
            read = Run(productions[i].m_text.c_str()) && GetError() == 0;
        }
        m_machine = nullptr;
        m_class.Reset();
        if (read)
            return machine;
    } catch (const std::bad_alloc&) {
        m_machine = nullptr;
        SetError(kLexErrorNoMemory);
    }
    return nullptr;
}

void CLexGrammarToNFA::BeginProduction(const CLexProduction& production)
{
    const uint32_t from = m_machine->FindOrAddState(production.m_state);
    m_current = m_machine->AddStep(from, CLexGrammarNFA::kEnd, production.m_actionData);
    m_lastConditioned = kNone;
    m_pendingUnion = false;
}

void CLexGrammarToNFA::AddStep(RefPtr<CLexTransCondition> condition)
{
    if (m_current == m_lastConditioned) {
        char name[32];
        std::snprintf(name, sizeof name, "_mid_t%u_", g_nextMidNumber.fetch_add(1));
        const uint32_t middle = m_machine->AddUnlistedState(name);
        const uint32_t target = m_machine->GetStep(m_current).m_to;
        m_machine->GetStep(m_current).m_to = middle;
        m_current = m_machine->AddStep(middle, target, EVActionData{});
    }
    CLexGrammarNFA::Step& step = m_machine->GetStep(m_current);
    if (m_pendingUnion && step.m_condition) {
        LexByteSet both = LexByteSet::FromCondition(*step.m_condition);
        both.Merge(LexByteSet::FromCondition(*condition));
        condition = both.ToCondition();
        if (!condition)
            throw std::bad_alloc();
    }
    step.m_condition = condition;
    m_lastConditioned = m_current;
    m_pendingUnion = false;
}

bool CLexGrammarToNFA::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    const auto first = static_cast<uint8_t>(length > 0 ? lexeme[0] : 0);
    if (m_class && ApplyClassAction(*m_class, action, first, LexClassEscapes::Both))
        return true;
    switch (action) {
    case kRecognizeAny: {
        LexByteSet any;
        any.AddRange(1, 255);
        RefPtr<CLexTransCondition> condition = any.ToCondition();
        if (!condition)
            throw std::bad_alloc();
        AddStep(condition);
        return true;
    }
    case kRecognizeName: {
        CLexTransCondition* named = FindClass(std::string(lexeme, static_cast<size_t>(length)));
        if (named == nullptr)
            return false;
        // A step owns its condition: a union must not change the class.
        RefPtr<CLexTransCondition> copy = MakeRef<CLexTransCondition>(*named);
        if (!copy)
            throw std::bad_alloc();
        AddStep(copy);
        return true;
    }
    case kRecognizeClassOpen:
        m_class = MakeRef<CLexTransCondition>(false, uint8_t{0});
        if (!m_class)
            throw std::bad_alloc();
        return true;
    case kRecognizeClassClose:
        AddStep(std::move(m_class));
        return true;
    case kRecognizeClassEmpty:
        SetError(kLexErrorClass);
        return false;
    case CGrammarStateMachine::kAlternative:
        m_lastConditioned = kNone;
        m_pendingUnion = true;
        return true;
    case CGrammarStateMachine::kTarget:
        m_machine->GetStep(m_current).m_to =
            m_machine->FindOrAddState(std::string(lexeme, static_cast<size_t>(length)));
        return true;
    case CGrammarStateMachine::kCharacter: {
        LexByteSet one;
        one.Add(first);
        RefPtr<CLexTransCondition> condition = one.ToCondition();
        if (!condition)
            throw std::bad_alloc();
        AddStep(condition);
        return true;
    }
    default:
        return true; // the lexeme resets
    }
}
