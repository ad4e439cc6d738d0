/*
 * Takes a state machine from a filled builder to tables that can be queried and written out.
 * FinishBuild makes the machine's states from the builder; CheckMachine then refines the alphabet
 * partition, maps bytes to classes, numbers the states and looks for conflicts. The remaining
 * accessors read the compiled tables and answer a neutral value when the machine or the entry is
 * absent. Failures in the build steps end up in m_error through SetError, where the first one
 * stays.
 */
#include "parsing/scanners/CLexScanner.h"

#include <cstdlib>
#include <cstring>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/CLQString.h"
#include "parsing/automata/CLexDFABuilder.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/CLexTransition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/scanners/CLexScannerCondition.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

const char* KindText(uint8_t kind)
{
    // Only Ignore has a text; other kinds, and the 0 used for a missing entry, go by this one
    // comparison.
    return kind == static_cast<uint8_t>(LexActionKind::Ignore) ? "ignore" : "";
}

// A field of an entry; missing for an entry number outside the tables.
template <typename Entry, typename Field>
Field FieldOf(const Entry* entry, Field Entry::*field, Field missing)
{
    // Field is deduced from both the member pointer and the fallback, so their types must match
    // exactly; that is why callers write int16_t{-1} and not a plain -1.
    return entry != nullptr ? entry->*field : missing;
}

} // namespace

CLexScanner::CLexScanner(LexOptimize option) : m_machine(MakeRef<CLexStateMachine>()), m_option(option)
{
    // A constructor has no result to refuse with, so the failure waits in m_error for later calls
    // to test.
    if (!m_machine || !m_machine->IsReady())
        m_error = kLexErrorNoMemory;
}

CLexScanner::~CLexScanner() = default;

bool CLexScanner::SetError(int32_t error)
{
    // A code of 0 is not recorded, yet the answer is still false: the caller's step fails either
    // way.
    if (m_error == 0 && error != 0) {
        QXV_TRACE("error %d", error);
        m_error = error;
    }
    return false;
}

CLexScannerCondition* CLexScanner::FindConditionScanner()
{
    if (!m_conditionScanner) {
        // A failed creation leaves the pointer null, so a later call tries again, while the error
        // already kept stays.
        m_conditionScanner = MakeReader<CLexScannerCondition>(CLexPartition::Start::AllBytes);
        if (!m_conditionScanner)
            SetError(kLexErrorNoMemory);
    }
    return m_conditionScanner.get();
}

ILexScannerCondition* CLexScanner::GetConditionScanner()
{
    return FindConditionScanner();
}

bool CLexScanner::BuildClassMap()
{
    CLexScannerCondition* conditions = FindConditionScanner();
    if (conditions == nullptr || !m_machine)
        return false;
    uint8_t map[256] = {};
    // The count fits a uint8_t because the partition refuses to grow beyond 255 classes.
    const uint8_t classes = conditions->FillClassMap(map);
    m_machine->SetClassMap(map, classes);
    return true;
}

bool CLexScanner::FinishBuild(CLexDFABuilder& builder)
{
    // The order matters: folding and merging work on states that BuildMachine has written. Those
    // two steps are called as plain statements, so the builder's error code is read once more at
    // the end to catch a failure in either.
    if (!builder.BuildMachine())
        return SetError(builder.GetError());
    builder.FoldFinalStates();
    if (m_option == LexOptimize::On)
        builder.MergeTransitions();
    return builder.GetError() == 0 || SetError(builder.GetError());
}

bool CLexScanner::CheckMachine()
{
    CLexScannerCondition* conditions = FindConditionScanner();
    if (conditions == nullptr)
        return false;
    // The list ends at a sentinel, not at null. The cast below relies on every transition in this
    // machine being a CLexTransition.
    for (CLQStateTransition* transition = m_machine->GetFirstTransition();
         transition != m_machine->GetTransitionListEnd(); transition = transition->GetNext()) {
        CLexTransCondition* condition = static_cast<CLexTransition*>(transition)->GetLexCondition();
        // A transition without a condition, such as one made by SetOtherTransition, tests no
        // character set and so has nothing to refine.
        if (condition != nullptr && !conditions->AddConditionToPartition(*condition))
            return SetError(conditions->GetError());
    }
    // The class map must wait until the loop above has added the last condition, since each one
    // can split classes further. The steps then run left to right and stop at the first failure.
    // SetError keeps an earlier code, so the memory error here applies only when no step has
    // recorded its own.
    if (!BuildClassMap() || !m_machine->NumberStates() || !m_machine->CheckDeterminism())
        return SetError(kLexErrorNoMemory);
    // A conflict is not a failure of CheckDeterminism: that call can succeed and still leave a
    // conflict to be asked for separately.
    if (m_machine->HasConflict()) {
        QXV_WARN("conflict in state %s on character %d",
                 m_machine->GetCompiled().GetConflictState()->GetName(),
                 m_machine->GetCompiled().GetConflictChar());
        return SetError(kLexErrorConflict);
    }
    return true;
}

bool CLexScanner::SetOtherTransition(CLQState* from, CLQState* to, uint32_t valueLow)
{
    // Success is read from the state itself: passing no condition makes the new transition the
    // default one, so an unchanged default pointer after the call means that none was made.
    const CLQStateTransition* before = from->GetDefaultTransition();
    m_machine->AddTransition(from, to, nullptr, valueLow, 0);
    return from->GetDefaultTransition() != before || SetError(kLexErrorNoMemory);
}

char* CLexScanner::CopyText(const std::string& text)
{
    // The extra byte holds the terminator, which c_str() supplies, so an empty text still gives a
    // valid one-byte block. The block comes from malloc and must be released by the matching free,
    // not by delete.
    auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy == nullptr) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

char* CLexScanner::CopyText(const CLQString& text)
{
    // Going by the stored length keeps zero bytes inside the text, where a terminator search would
    // cut it short.
    return CopyText(std::string(text.GetText(), static_cast<size_t>(text.GetLength())));
}

int16_t CLexScanner::GetClassColumns()
{
    return m_machine ? m_machine->GetClassColumns() : int16_t{0};
}

int16_t CLexScanner::GetStateNumber(CLQState* state)
{
    // The cast is unchecked: the caller must pass a state of a lexer machine. Null is the one bad
    // value caught here, and it answers -1.
    return state != nullptr ? static_cast<CLexState*>(state)->GetNumber() : int16_t{-1};
}

const char* CLexScanner::GetStateName(CLQState* state)
{
    return state != nullptr ? static_cast<CLexState*>(state)->GetName() : "";
}

CLQState* CLexScanner::NextState(CLQState* state)
{
    // The walk gives the listed states, then the end state, then null. With states A and B in the
    // list, the calls answer B for A, the end state for B and null for the end state, so a loop
    // that runs until null finishes.
    if (state == nullptr || !m_machine || state == m_machine->GetEndState())
        return nullptr;
    CLQState* next = state->GetNext();
    return next == nullptr || next == m_machine->GetListEnd() ? m_machine->GetEndState() : next;
}

int16_t CLexScanner::GetEntryCount()
{
    return m_machine ? m_machine->GetCompiled().GetPlainCount() : int16_t{0};
}

int16_t CLexScanner::GetClassEntry(CLQState* state, int32_t classNumber)
{
    // Neither argument is checked here; a null state or a class number out of range reaches the
    // machine as given.
    return m_machine ? m_machine->GetClassEntry(static_cast<CLexState*>(state), classNumber) : int16_t{0};
}

const CLexPlainEntry* CLexScanner::FindPlain(int32_t entry) const
{
    return m_machine ? m_machine->GetCompiled().GetPlainEntry(entry) : nullptr;
}

const CLexCountedEntry* CLexScanner::FindCounted(int32_t entry) const
{
    return m_machine ? m_machine->GetCompiled().GetCountedEntry(entry) : nullptr;
}

const char* CLexScanner::NameOfNumber(int16_t number) const
{
    // The machine is used without a test because callers get here only after FindPlain or
    // FindCounted found an entry, which they cannot do without a machine.
    const CLexState* state = m_machine->GetCompiled().GetNumberedState(number);
    return state != nullptr ? state->GetName() : "";
}

int16_t CLexScanner::GetEntryTarget(int32_t entry)
{
    // A missing entry gives -1 here, but 0 for the adjust and push-back values, where it looks the
    // same as a stored 0.
    return FieldOf(FindPlain(entry), &CLexPlainEntry::m_target, int16_t{-1});
}

const char* CLexScanner::GetEntryTargetName(int32_t entry)
{
    const CLexPlainEntry* plain = FindPlain(entry);
    return plain != nullptr ? NameOfNumber(plain->m_target) : "";
}

const char* CLexScanner::GetEntryTokenName(int32_t entry)
{
    const CLexPlainEntry* plain = FindPlain(entry);
    return plain != nullptr ? m_machine->GetTokenName(plain->m_tokenId) : "";
}

const char* CLexScanner::GetEntryKindText(int32_t entry)
{
    return KindText(FieldOf(FindPlain(entry), &CLexPlainEntry::m_kind, uint8_t{0}));
}

int8_t CLexScanner::GetEntryAdjust(int32_t entry)
{
    return FieldOf(FindPlain(entry), &CLexPlainEntry::m_adjust, int8_t{0});
}

uint8_t CLexScanner::GetEntryPushBack(int32_t entry)
{
    return FieldOf(FindPlain(entry), &CLexPlainEntry::m_pushBack, uint8_t{0});
}

int16_t CLexScanner::GetCountedCount()
{
    return m_machine ? m_machine->GetCompiled().GetCountedCount() : int16_t{0};
}

uint8_t CLexScanner::GetCountedValue(int32_t entry)
{
    return FieldOf(FindCounted(entry), &CLexCountedEntry::m_count, uint8_t{0});
}

int16_t CLexScanner::GetCountedFallback(int32_t entry)
{
    // Unlike the targets, a missing entry answers 0, so the result alone does not tell whether the
    // entry exists.
    return FieldOf(FindCounted(entry), &CLexCountedEntry::m_fallback, int16_t{0});
}

int16_t CLexScanner::GetCountedTarget(int32_t entry)
{
    return FieldOf(FindCounted(entry), &CLexCountedEntry::m_target, int16_t{-1});
}

const char* CLexScanner::GetCountedTargetName(int32_t entry)
{
    const CLexCountedEntry* counted = FindCounted(entry);
    return counted != nullptr ? NameOfNumber(counted->m_target) : "";
}

const char* CLexScanner::GetCountedTokenName(int32_t entry)
{
    const CLexCountedEntry* counted = FindCounted(entry);
    return counted != nullptr ? m_machine->GetTokenName(counted->m_tokenId) : "";
}

const char* CLexScanner::GetCountedKindText(int32_t entry)
{
    return KindText(FieldOf(FindCounted(entry), &CLexCountedEntry::m_kind, uint8_t{0}));
}

int8_t CLexScanner::GetCountedAdjust(int32_t entry)
{
    return FieldOf(FindCounted(entry), &CLexCountedEntry::m_adjust, int8_t{0});
}

uint8_t CLexScanner::GetCountedPushBack(int32_t entry)
{
    return FieldOf(FindCounted(entry), &CLexCountedEntry::m_pushBack, uint8_t{0});
}

int32_t CLexScanner::GetTokenNameCount()
{
    return m_machine ? m_machine->GetTokenNameCount() : 0;
}

const char* CLexScanner::GetTokenName(int32_t index)
{
    // Indexes count from 0 here and from 1 in the machine: index 0 asks for name 1, and the last
    // valid index is GetTokenNameCount() - 1.
    return m_machine ? m_machine->GetTokenName(index + 1) : "";
}

const char* CLexScanner::GetConflict(int32_t* outChar)
{
    const bool conflict = m_machine && m_machine->HasConflict();
    // The character is written in both cases, so a caller never reads a stale value; -1 means no
    // conflict. The pointer may be null when only the name is wanted.
    if (outChar != nullptr)
        *outChar = conflict ? m_machine->GetCompiled().GetConflictChar() : -1;
    return conflict ? m_machine->GetCompiled().GetConflictState()->GetName() : "";
}

bool CLexScanner::WriteCompiled(ICOByteStream* stream)
{
    QXV_TRACE("stream %p", static_cast<void*>(stream));
    // A failed write shows only in the answer; m_error is left as it was.
    return m_machine && m_machine->WriteCompiled(stream);
}
