/*
 * Turns calls that name or point to states into transitions of a state machine the scanner owns,
 * which Build then marks ready and optionally checks. A transition text goes through
 * CLexTransitionText, then either becomes one unconditional transition or a chain of conditions.
 * Failures recorded through SetError stay in m_error, and the calls that add states or transitions
 * or give out text refuse once it is set. GetStartState and GetEndState supply the fixed ends that
 * the pointer-based calls can join.
 */
#include "parsing/scanners/CLexScannerManual.h"

#include <atomic>
#include <cstdio>
#include <new>
#include <vector>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/CLQString.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/scanners/CLexScannerCondition.h"
#include "parsing/scanners/CLexTransitionText.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

// The states between the conditions of a pattern are numbered across the library, from 0.
std::atomic<uint32_t> g_nextPatternNumber{0};

} // namespace

bool CLexScannerManual::Build(int32_t, LexBuildCheck check)
{
    QXV_TRACE("check %d", static_cast<int>(check));
    // This test comes before the one on m_error, so once a build has succeeded the answer stays
    // true even if a later call records an error. A scanner with no machine also answers true, but
    // CreateScanRobot still gives null for it.
    if (m_built || !m_machine)
        return true;
    if (m_error != 0)
        return false;
    // LexBuildCheck::None skips the check; WriteTable builds that way.
    if (check == LexBuildCheck::Determinism && !CheckMachine())
        return false;
    m_built = true;
    return true;
}

CLQState* CLexScannerManual::GetEndState()
{
    return m_machine ? m_machine->GetEndState() : nullptr;
}

CLQState* CLexScannerManual::NewState()
{
    if (m_error != 0)
        return nullptr;
    CLQState* state = m_machine->AddState(0);
    if (state == nullptr)
        SetError(kLexErrorNoMemory);
    return state;
}

bool CLexScannerManual::AddPatternTransition(const char* fromName, const char* transitionText,
                                             const char* toName)
{
    QXV_TRACE("%s -> %s: %s", fromName != nullptr ? fromName : "(null)",
              toName != nullptr ? toName : "(null)", transitionText != nullptr ? transitionText : "(null)");
    // A null name is refused without recording an error, so the scanner stays usable.
    if (m_error != 0 || fromName == nullptr || toName == nullptr)
        return false;
    try {
        // Both states are obtained before the text is read, so a text that is then refused still
        // leaves them in the machine.
        CLexState* from = m_machine->GetOrCreateState(fromName);
        CLexState* to = m_machine->GetOrCreateState(toName);
        if (from == nullptr || to == nullptr)
            return SetError(kLexErrorNoMemory);
        CLexTransitionText read;
        if (const int32_t error =
                read.Read(transitionText, CLexTransitionText::Pattern::Conditions, *m_machine);
            error != 0)
            return SetError(error);
        if (read.m_other) {
            return SetOtherTransition(from, to, read.GetValue());
        }
        return AddConditionChain(from, fromName, read.m_pattern.c_str(), to, read.m_actionData,
                                 read.GetValue());
    } catch (const std::bad_alloc&) {
        return SetError(kLexErrorNoMemory);
    }
}

bool CLexScannerManual::AddConditionChain(CLexState* from, const char* fromName, const char* conditionText,
                                          CLexState* to, const EVActionData& actionData, uint32_t value)
{
    CLexScannerCondition* conditions = FindConditionScanner();
    std::vector<RefPtr<CLexTransCondition>> parsed;
    if (conditions == nullptr)
        return false;
    // A parse can fail without a code of its own; kLexErrorClass then stands in, so that m_error
    // does not stay 0 after a failure.
    if (!conditions->ParseConditions(conditionText, parsed))
        return SetError(conditions->GetError() != 0 ? conditions->GetError() : kLexErrorClass);
    // Links n conditions through n - 1 new states. With three conditions from A to B and the
    // counter at 7, the path is A, A_t7, A_t8, B. The action data and the value go on the last
    // transition only, so a partly matched pattern carries no token. An empty list adds nothing
    // and succeeds.
    for (size_t i = 0; i < parsed.size(); ++i) {
        if (!conditions->AddConditionToPartition(*parsed[i]))
            return SetError(conditions->GetError());
        const bool last = i + 1 == parsed.size();
        CLexState* target = to;
        if (!last) {
            char name[64];
            // The name is cut to 40 characters, so with "_t", ten digits at most and the
            // terminator it needs 53 of the 64 bytes. Names cut to the same text still differ by
            // number, and the atomic counter keeps threads from drawing the same one.
            std::snprintf(name, sizeof name, "%.40s_t%u", fromName, g_nextPatternNumber.fetch_add(1));
            target = m_machine->GetOrCreateState(name);
        }
        if (target == nullptr ||
            m_machine->InsertConditionTransition(from, parsed[i].Get(), target, last ? &actionData : nullptr,
                                                 nullptr, last ? value : 0, 0) == nullptr)
            return SetError(kLexErrorNoMemory);
        from = target;
    }
    return true;
}

ILexCondition* CLexScannerManual::AddConditionTransition(CLQState* from, CLQState* to,
                                                         const EVActionData* actionData, int32_t tokenId)
{
    if (m_error != 0 || from == nullptr || to == nullptr)
        return nullptr;
    // The test must precede the cast to 16 bits, which would turn 40000 into -25536.
    if (tokenId < INT16_MIN || tokenId > INT16_MAX) {
        SetError(kLexErrorClass);
        return nullptr;
    }
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, uint8_t{0});
    if (!condition || m_machine->InsertConditionTransition(from, condition.Get(), to, actionData, nullptr,
                                                           MakeLexValue(static_cast<int16_t>(tokenId), 0, 0),
                                                           0) == nullptr) {
        SetError(kLexErrorNoMemory);
        return nullptr;
    }
    return condition.Get(); // the transition holds it
}

bool CLexScannerManual::AddTransition(CLQState* from, CLQState* to, int32_t tokenId, LexTokenEnd end)
{
    if (m_error != 0 || from == nullptr || to == nullptr)
        return false;
    if (tokenId < INT16_MIN || tokenId > INT16_MAX)
        return SetError(kLexErrorClass);
    // Ending before the character sets push-back and trim to 1 together: token 5 gives 0x50101,
    // against 0x50000 when the character belongs to the token.
    const uint8_t readAgain = end == LexTokenEnd::Before ? 1 : 0;
    return SetOtherTransition(from, to, MakeLexValue(static_cast<int16_t>(tokenId), readAgain, readAgain));
}

char* CLexScannerManual::ToText()
{
    CLQString text;
    if (m_error != 0 || !m_machine->ToText(text))
        return nullptr;
    return CopyText(text);
}

char* CLexScannerManual::Dump()
{
    CLQString text;
    if (m_error != 0 || !m_machine->Dump(text))
        return nullptr;
    return CopyText(text);
}
