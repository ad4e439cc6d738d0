#include "parsing/lexer/CLexCompiledTables.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "common/containers/LQArrayGrowth.h"
#include "common/runtime/LQAssert.h"
#include "parsing/lexer/CLexState.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/CLexTransition.h"
#include "parsing/lexer/LexValue.h"

// note [lexer compile step]
//
// NumberStates gives the listed states the numbers 0, 1, ... from the start state (so the
// newest state comes right after it) and the end state the next number.
//
// CheckDeterminism walks depth-first from the start state. Each state visited has a mask
// of the characters no entry claimed yet. Each of its conditional transitions, newest
// first, becomes an entry (counted when its action data says so, else plain; both kinds
// are numbered from 1) that claims the class of each of its characters in the state's
// class table, and the walk goes into its target before the next transition. Then the
// default transition, if any, becomes an entry that claims every character still
// unclaimed, and the walk goes into its target. A claim of character c by entry e looks
// at the slot of c's class:
//
//   | claim   | slot 0  | slot e (or -e)  | slot k > 0, k != e   | slot -k, k != e                 |
//   | plain   | e       | fine            | conflict             | k's fallback: e if none, else   |
//   |         |         |                 |                      | must be e (conflict otherwise)  |
//   | counted | -e      | fine            | k becomes e's        | conflict                        |
//   |         |         |                 | fallback; -e         |                                 |
//
// The first conflict stops the walk and records the character and the state where it
// was found. The class tables therefore say, per state and class: 0 no transition, k
// plain entry k, -k counted entry k with its fallback for a total that does not match.

namespace {

constexpr int kMaxSigned16 = 0x7FFF;

void PutU16(uint8_t*& out, int value)
{
    *out++ = static_cast<uint8_t>(value);
    *out++ = static_cast<uint8_t>(value >> 8);
}

// Grows the malloc'd array in steps of 16 so that index fits. False when it cannot.
template <typename T> bool Reserve(T*& array, int32_t& capacity, int32_t index)
{
    if (index < capacity)
        return true;
    const int64_t wanted = (static_cast<int64_t>(index) / 16 + 1) * 16;
    void* grown = GrowZeroFilled(array, capacity, wanted, sizeof(T));
    if (grown == nullptr)
        return false;
    array = static_cast<T*>(grown);
    capacity = static_cast<int32_t>(wanted);
    return true;
}

} // namespace

// The depth-first walk's stack, one frame per state being worked on.
struct CLexCompiledTables::Walk
{
    struct Frame
    {
        CLexState* m_state;
        const CLQStateTransitions::Node* m_next; // the next conditional transition
        bool m_defaultDone;
        uint8_t m_unclaimed[256];
    };

    ~Walk() { std::free(m_frames); }

    // Pushes a frame for a state not visited yet; false when memory runs out.
    bool Enter(CLexState* state)
    {
        if (state == nullptr || state->IsVisited())
            return true;
        if (!Reserve(m_frames, m_capacity, m_depth))
            return false;
        state->SetVisited(true);
        Frame& frame = m_frames[m_depth++];
        frame.m_state = state;
        const CLQStateTransitions* list = state->GetTransitions();
        frame.m_next = list != nullptr ? list->GetFirst() : nullptr;
        frame.m_defaultDone = false;
        std::memset(frame.m_unclaimed, 1, sizeof frame.m_unclaimed);
        return true;
    }

    Frame* m_frames = nullptr; // malloc
    int32_t m_capacity = 0;
    int32_t m_depth = 0;
};

CLexCompiledTables::~CLexCompiledTables()
{
    std::free(m_byNumber);
    std::free(m_plain);
    std::free(m_counted);
}

bool CLexCompiledTables::NumberStates(CLexStateMachine& machine)
{
    if (!machine.IsReady())
        return false;
    int count = 0;
    for (CLQState* state = machine.GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext())
        ++count;
    if (count + 1 > kMaxSigned16 || !Reserve(m_byNumber, m_byNumberCapacity, count)) {
        m_numbered = 0;
        return false;
    }
    int16_t number = 0;
    for (CLQState* state = machine.GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext()) {
        auto* lexState = static_cast<CLexState*>(state);
        lexState->SetNumber(number);
        lexState->SetVisited(false);
        m_byNumber[number++] = lexState;
    }
    CLexState* end = machine.GetLexEnd();
    end->SetNumber(number);
    end->SetVisited(true);
    m_byNumber[number] = end;
    m_numbered = static_cast<int16_t>(number + 1);
    return true;
}

bool CLexCompiledTables::CheckDeterminism(CLexStateMachine& machine)
{
    if (!machine.IsReady())
        return false;
    m_conflictChar = -1;
    m_conflictState = nullptr;
    m_plainCount = 0;
    m_countedCount = 0;
    m_classMap = machine.GetClassMap();
    // Every walk starts afresh: tables from an earlier compile must not claim anything.
    for (CLQState* state = machine.GetStartState(); state != nullptr && state->GetKind() != -1;
         state = state->GetNext()) {
        auto* lexState = static_cast<CLexState*>(state);
        lexState->SetVisited(false);
        std::memset(lexState->m_classTable, 0, sizeof lexState->m_classTable);
    }
    std::memset(machine.GetLexEnd()->m_classTable, 0, sizeof machine.GetLexEnd()->m_classTable);
    machine.GetLexEnd()->SetVisited(true);

    Walk walk;
    if (!walk.Enter(machine.GetLexStart()))
        return false;
    while (walk.m_depth > 0 && !HasConflict()) {
        // Frames move when the stack grows: reach the top through its index each time.
        const int32_t top = walk.m_depth - 1;
        CLexState& state = *walk.m_frames[top].m_state;
        const CLexTransition* transition = nullptr;
        if (walk.m_frames[top].m_next != nullptr) {
            transition = static_cast<const CLexTransition*>(walk.m_frames[top].m_next->m_transition);
            walk.m_frames[top].m_next = walk.m_frames[top].m_next->m_next;
            if (transition->GetCondition() == nullptr)
                continue;
        } else if (!walk.m_frames[top].m_defaultDone) {
            walk.m_frames[top].m_defaultDone = true;
            transition = static_cast<const CLexTransition*>(state.GetDefaultTransition());
            if (transition == nullptr)
                continue;
        } else {
            --walk.m_depth;
            continue;
        }
        const int16_t entry = AddEntry(*transition);
        if (entry == 0)
            return false;
        if (transition->GetCondition() != nullptr)
            ClaimCondition(state, *transition, entry, walk.m_frames[top].m_unclaimed);
        else if (transition->IsOther())
            ClaimUnclaimed(state, *transition, entry, walk.m_frames[top].m_unclaimed);
        if (!HasConflict() && !walk.Enter(transition->GetLexTarget()))
            return false;
    }
    return true;
}

void CLexCompiledTables::Forget()
{
    m_numbered = 0;
    m_plainCount = 0;
    m_countedCount = 0;
    m_conflictChar = -1;
    m_conflictState = nullptr;
}

CLexState* CLexCompiledTables::GetNumberedState(int number) const
{
    return number >= 0 && number < m_numbered ? m_byNumber[number] : nullptr;
}

const CLexPlainEntry* CLexCompiledTables::GetPlainEntry(int number) const
{
    return number >= 1 && number <= m_plainCount ? &m_plain[number - 1] : nullptr;
}

const CLexCountedEntry* CLexCompiledTables::GetCountedEntry(int number) const
{
    return number >= 1 && number <= m_countedCount ? &m_counted[number - 1] : nullptr;
}

int16_t CLexCompiledTables::AddEntry(const CLexTransition& transition)
{
    const CLexState* target = transition.GetLexTarget();
    const EVActionData& data = transition.GetActionData();
    const int16_t targetNumber = target != nullptr ? target->GetNumber() : static_cast<int16_t>(-1);
    if (transition.IsCounted()) {
        if (m_countedCount == kMaxSigned16 || !Reserve(m_counted, m_countedCapacity, m_countedCount))
            return 0;
        m_counted[m_countedCount] = CLexCountedEntry{targetNumber,
                                                     transition.GetTokenId(),
                                                     data.m_kind,
                                                     data.m_adjust,
                                                     transition.GetPushBack(),
                                                     0,
                                                     static_cast<uint8_t>(data.m_count)};
        return ++m_countedCount;
    }
    if (m_plainCount == kMaxSigned16 || !Reserve(m_plain, m_plainCapacity, m_plainCount))
        return 0;
    m_plain[m_plainCount] = CLexPlainEntry{targetNumber, transition.GetTokenId(), data.m_kind, data.m_adjust,
                                           transition.GetPushBack()};
    return ++m_plainCount;
}

void CLexCompiledTables::Claim(CLexState& state, uint8_t character, int16_t entry, bool counted)
{
    int16_t& slot = state.m_classTable[m_classMap[character]];
    bool fine = true;
    if (counted) {
        if (slot < 0)
            fine = slot == -entry;
        else if (slot > 0)
            m_counted[entry - 1].m_fallback = slot;
        if (fine)
            slot = static_cast<int16_t>(-entry);
    } else if (slot == 0) {
        slot = entry;
    } else if (slot < 0) {
        QXV_ASSERT(-slot <= m_countedCount, "class tables name only the entries of this compile");
        int16_t& fallback = m_counted[-slot - 1].m_fallback;
        if (fallback == 0)
            fallback = entry;
        fine = fallback == entry;
    } else {
        fine = slot == entry;
    }
    if (!fine) {
        m_conflictChar = character;
        m_conflictState = &state;
    }
}

void CLexCompiledTables::ClaimCondition(CLexState& state, const CLexTransition& transition, int16_t entry,
                                        uint8_t* unclaimed)
{
    const bool counted = transition.IsCounted();
    uint8_t members[256] = {};
    CLexTransCondition* condition = transition.GetLexCondition();
    if (condition != nullptr && !condition->IsNegated()) {
        for (const CLexTransCondition::Range* range = condition->GetFirstRange(); range != nullptr;
             range = range->m_next) {
            for (int c = range->m_low; c <= range->m_high && !HasConflict(); ++c) {
                unclaimed[c] = 0;
                Claim(state, static_cast<uint8_t>(c), entry, counted);
            }
        }
        return;
    }
    // A negated lexer condition claims what its table marks; another kind of condition
    // what it matches as robots step bytes.
    if (condition != nullptr) {
        (void)condition->ToCharTable(members, LexCharTable::Flags);
    } else {
        for (int c = 0; c < 256; ++c)
            members[c] = transition.GetCondition()->Match(static_cast<int8_t>(c)) ? 1 : 0;
    }
    for (int c = 0; c < 256 && !HasConflict(); ++c) {
        if (members[c] != 0) {
            unclaimed[c] = 0;
            Claim(state, static_cast<uint8_t>(c), entry, counted);
        }
    }
}

void CLexCompiledTables::ClaimUnclaimed(CLexState& state, const CLexTransition& transition, int16_t entry,
                                        uint8_t* unclaimed)
{
    for (int c = 0; c < 256 && !HasConflict(); ++c) {
        if (unclaimed[c] != 0) {
            unclaimed[c] = 0;
            Claim(state, static_cast<uint8_t>(c), entry, transition.IsCounted());
        }
    }
}

bool CLexCompiledTables::Write(const CLexStateMachine& machine, ICOByteStream* stream) const
{
    if (stream == nullptr)
        return false;
    const int columns = machine.GetClassColumns();
    const size_t size = 2 + 256 + 2 + 8u * m_plainCount + 2 + 12u * m_countedCount + 2 +
                        2u * static_cast<size_t>(columns) * m_numbered + 2;
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
    if (!bytes)
        return false;
    uint8_t* out = bytes.get();
    PutU16(out, columns);
    std::memcpy(out, machine.GetClassMap(), 256);
    out += 256;
    PutU16(out, m_plainCount);
    for (int i = 0; i < m_plainCount; ++i) {
        const CLexPlainEntry& entry = m_plain[i];
        PutU16(out, entry.m_target);
        PutU16(out, entry.m_tokenId);
        *out++ = entry.m_kind;
        *out++ = static_cast<uint8_t>(entry.m_adjust);
        *out++ = entry.m_pushBack;
        *out++ = 0;
    }
    PutU16(out, m_countedCount);
    for (int i = 0; i < m_countedCount; ++i) {
        const CLexCountedEntry& entry = m_counted[i];
        PutU16(out, entry.m_target);
        PutU16(out, entry.m_tokenId);
        *out++ = entry.m_kind;
        *out++ = static_cast<uint8_t>(entry.m_adjust);
        *out++ = entry.m_pushBack;
        *out++ = 0;
        PutU16(out, entry.m_fallback);
        *out++ = entry.m_count;
        *out++ = 0;
    }
    PutU16(out, m_numbered);
    for (int number = 0; number < m_numbered; ++number) {
        for (int column = 0; column < columns; ++column)
            PutU16(out, m_byNumber[number]->m_classTable[column]);
    }
    PutU16(out, 0);
    return stream->Write(bytes.get(), 1, static_cast<uint32_t>(size)) == size;
}
