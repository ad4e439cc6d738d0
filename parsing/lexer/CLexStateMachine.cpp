/*
 * Builds and edits the scanner's state graph on top of the general state machine, supplying lexer
 * states and transitions through the New overrides. A bag finds states by name, and token names
 * get their ids from their place in a string array. The bag only points at states, and states
 * point at transitions, so removal runs in a fixed order: UnlinkState unlinks the transitions,
 * drops the name and the compiled numbering, and only then deletes the state. A bag entry counts
 * as stored once it reads back as the same box. Walks over the states stop at the list end, kind
 * -1.
 */
#include "parsing/lexer/CLexStateMachine.h"

#include <cstring>
#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "common/object/IQXVObjectT.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/lexer/LexMachineText.h"
#include "parsing/lexer/LexValue.h"

namespace {

// How the name bag holds a state: in a counted box, since bags hold objects or text.
using StateBox = IQXVObjectT<CLexState*>;

// The largest int16_t, the type in which AddFinalTransitions takes a token id.
constexpr int32_t kMaxTokenId = 0x7FFF;

} // namespace

CLexStateMachine::CLexStateMachine()
    : CLQStateMachine(States::Subclass), m_stateNames(MakeRef<CLQBDPropBag>(CaseFold::On)),
      m_tokenNames(MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Unique,
                                           CLQStringArray::LetterCase::Insensitive, nullptr, nullptr))
{
    auto* start = new (std::nothrow) CLexState(1, "S");
    auto* listEnd = new (std::nothrow) CLexState(-1, nullptr);
    auto* end = new (std::nothrow) CLexState(2, "D");
    InstallStates(start, listEnd, end);
    // m_ready stays false on either early return, and GetOrCreateState then answers null.
    if (GetStartState() == nullptr || !m_stateNames || !m_tokenNames)
        return;
    RefPtr<IQXVObject> startBox = MakeRef<StateBox>(start);
    RefPtr<IQXVObject> endBox = MakeRef<StateBox>(end);
    if (!startBox || !endBox)
        return;
    m_stateNames->SetObject("S", startBox.Get());
    m_stateNames->SetObject("D", endBox.Get());
    m_ready = m_stateNames->GetObject("S") == startBox.Get() && m_stateNames->GetObject("D") == endBox.Get();
}

CLexStateMachine::~CLexStateMachine() = default;

CLQState* CLexStateMachine::NewState()
{
    return new (std::nothrow) CLexState(0, nullptr);
}

CLQStateTransition* CLexStateMachine::NewConditionTransition(CLQState* from, IEVTransCondition* condition,
                                                             CLQState* to, const EVActionData* actionData,
                                                             IEVTransAction* action, uint32_t valueLow,
                                                             uint32_t valueHigh)
{
    return new (std::nothrow)
        CLexTransition(static_cast<CLexState*>(from), condition, static_cast<CLexState*>(to), actionData,
                       action, valueLow, valueHigh, CLexTransition::Listing::Once);
}

CLQStateTransition* CLexStateMachine::NewTransition(CLQState* from, CLQState* to, IEVTransAction*,
                                                    uint32_t valueLow, uint32_t valueHigh)
{
    return new (std::nothrow)
        CLexTransition(static_cast<CLexState*>(from), static_cast<CLexState*>(to), valueLow, valueHigh);
}

CLexState* CLexStateMachine::GetOrCreateState(const char* name)
{
    if (name == nullptr || !IsReady())
        return nullptr;
    // The bag folds case, so "d" finds the end state "D" and makes nothing. The cast holds because
    // only StateBox objects are put in the bag.
    if (IQXVObject* box = m_stateNames->GetObject(name))
        return static_cast<StateBox*>(box)->Value();
    auto* state = static_cast<CLexState*>(AddState(0));
    if (state == nullptr)
        return nullptr;
    RefPtr<IQXVObject> box = MakeRef<StateBox>(state);
    // From here on a failure has to take the new state out of the machine again, or it would stay
    // listed with no entry in the bag.
    if (!state->SetName(name) || !box) {
        UnlinkState(state);
        return nullptr;
    }
    m_stateNames->SetObject(name, box.Get());
    if (m_stateNames->GetObject(name) != box.Get()) {
        UnlinkState(state);
        return nullptr;
    }
    return state;
}

CLexState* CLexStateMachine::FindStateByNumber(int16_t number)
{
    // The walk below does not reach the end state, so it is checked apart; it also wins when
    // another state shares the number.
    if (GetLexEnd() != nullptr && GetLexEnd()->GetNumber() == number)
        return GetLexEnd();
    for (CLQState* state = GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext()) {
        if (static_cast<CLexState*>(state)->GetNumber() == number)
            return static_cast<CLexState*>(state);
    }
    return nullptr;
}

int32_t CLexStateMachine::GetTokenId(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    if (!m_tokenNames)
        return -1;
    const int index = m_tokenNames->Add(name);
    // Index 32766 gives id 32767, the last one allowed. Index 32767 would give 32768, so the name
    // just added is taken out again and the answer is -1.
    if (index < 0 || index + 1 > kMaxTokenId) {
        if (index >= 0)
            m_tokenNames->RemoveAt(index);
        return -1;
    }
    return index + 1;
}

const char* CLexStateMachine::GetTokenName(int32_t tokenId) const
{
    if (!m_tokenNames || tokenId < 1 || tokenId > m_tokenNames->GetCount())
        return "";
    return m_tokenNames->GetAt(tokenId - 1);
}

int32_t CLexStateMachine::GetTokenNameCount() const
{
    return m_tokenNames ? m_tokenNames->GetCount() : 0;
}

void CLexStateMachine::AddFinalTransitions(int16_t tokenId)
{
    for (CLQState* state = GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext()) {
        // States that already have a default keep it, so a token set by an earlier call is not
        // replaced by a later one.
        if (state->GetDefaultTransition() == nullptr)
            AddTransition(state, GetEndState(), nullptr, MakeLexValue(tokenId, 0, 0), 0);
    }
}

void CLexStateMachine::SetClassMap(const uint8_t* map, int classCount)
{
    // A refused call leaves the old map and columns. The limit of 255 classes gives at most 256
    // columns, the length of a state's m_classTable, which keeps GetClassEntry inside the table.
    if (map == nullptr || classCount < 0 || classCount > 255)
        return;
    std::memcpy(m_classMap, map, sizeof m_classMap);
    m_classColumns = static_cast<int16_t>(classCount + 1);
}

int16_t CLexStateMachine::GetClassEntry(const CLexState* state, int classNumber) const
{
    if (state == nullptr || classNumber < 0 || classNumber >= m_classColumns)
        return 0;
    return state->m_classTable[classNumber];
}

void CLexStateMachine::ResetVisited()
{
    for (CLQState* state = GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext())
        static_cast<CLexState*>(state)->SetVisited(false);
}

void CLexStateMachine::UnlinkState(CLexState* state)
{
    if (state == nullptr || state == GetStartState() || state == GetListEnd() || state == GetEndState())
        return;
    CLQStateTransition* transition = GetFirstTransition();
    while (transition != GetTransitionListEnd()) {
        auto* lexTransition = static_cast<CLexTransition*>(transition);
        // The next link is read first, because UnlinkTransition deletes the current one.
        transition = transition->GetNext();
        if (lexTransition->GetSource() == state || lexTransition->GetLexTarget() == state)
            UnlinkTransition(lexTransition);
    }
    if (m_stateNames && *state->GetName() != '\0') {
        IQXVObject* box = m_stateNames->GetObject(state->GetName());
        // The name goes only if its box holds this very state: when GetOrCreateState backs out,
        // the bag may hold nothing under that name.
        if (box != nullptr && static_cast<StateBox*>(box)->Value() == state)
            m_stateNames->Remove(state->GetName());
    }
    m_compiled.Forget();
    DeleteState(state);
}

void CLexStateMachine::UnlinkTransition(CLexTransition* transition)
{
    if (transition == nullptr)
        return;
    if (CLexState* source = transition->GetSource())
        source->ForgetOutgoing(transition);
    if (CLexState* target = transition->GetLexTarget())
        target->ForgetIncoming(transition);
    DeleteTransition(transition);
}

void CLexStateMachine::Clear()
{
    // Token names and the class map are not reset in this method, so ids already handed out keep
    // their names.
    CLQStateMachine::Clear();
    m_compiled.Forget();
    if (!IsReady())
        return;
    // Only the start and end states keep their names; their boxes are kept while the
    // bag empties.
    RefPtr<IQXVObject> startBox(m_stateNames->GetObject("S"));
    RefPtr<IQXVObject> endBox(m_stateNames->GetObject("D"));
    m_stateNames->RemoveAll();
    m_stateNames->SetObject("S", startBox.Get());
    m_stateNames->SetObject("D", endBox.Get());
    // Readiness is worked out anew: if either name fails to read back, the machine stops making
    // named states.
    m_ready = m_stateNames->GetObject("S") == startBox.Get() && m_stateNames->GetObject("D") == endBox.Get();
}

bool CLexStateMachine::ToText(CLQString& text)
{
    return PrintLexMachineText(*this, text);
}

bool CLexStateMachine::Dump(CLQString& text)
{
    return PrintLexMachineListing(*this, text);
}
