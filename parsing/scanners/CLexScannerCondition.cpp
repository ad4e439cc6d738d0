/*
 * Turns condition texts into condition objects and keeps the partition of the byte alphabet that
 * they refine. ParseConditions drops the previous results and runs the recogniser, which reports
 * each piece to OnAction; finished conditions are chained by Append and kept in m_parsed. Names
 * are stored as text and compiled by a separate scanner when first used. Once an error is kept,
 * ParseConditions refuses further texts, so AddToPartition and Parse fail with it.
 */
#include "parsing/scanners/CLexScannerCondition.h"

#include <new>

#include "LEX/LexErrors.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/CLQString.h"
#include "common/text/LQText.h"
#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CConditionStateMachine.h"
#include "parsing/recognizers/CLexStateMachines.h"
#include "parsing/recognizers/LexClassActions.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

RefPtr<CLexTransCondition> MakeCondition(bool negated)
{
    // Turning a null result into an exception spares OnAction a test after each creation;
    // ParseConditions catches it and records the memory error.
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(negated, uint8_t{0});
    if (!condition)
        throw std::bad_alloc();
    return condition;
}

} // namespace

bool CLexScannerCondition::Bind()
{
    return Attach(&CLexStateMachines::GetCondition);
}

bool CLexScannerCondition::DefineCondition(const char* name, const char* text)
{
    QXV_TRACE("%s = %s", name != nullptr ? name : "(null)", text != nullptr ? text : "(null)");
    if (name == nullptr || text == nullptr)
        return false;
    try {
        // The text is not examined yet, so a malformed definition shows up only when the name is
        // used. A repeated name is added beside the old one, not in place of it.
        m_named.push_back(NamedCondition{name, text, {}});
        return true;
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return false;
    }
}

ILexCondition* CLexScannerCondition::Parse(const char* text)
{
    QXV_TRACE("%s", text != nullptr ? text : "(null)");
    std::vector<RefPtr<CLexTransCondition>> parsed;
    // A text that yields no condition gives null as well, without an error being set for it here.
    if (!ParseConditions(text, parsed) || parsed.empty())
        return nullptr;
    // The pointer is borrowed: the local vector goes away on return, and m_parsed holds the
    // reference only until the next parse.
    return parsed.front().Get();
}

bool CLexScannerCondition::ParseConditions(const char* text, std::vector<RefPtr<CLexTransCondition>>& out)
{
    // Old results go before the error test, so even a refused call ends the life of pointers from
    // the last Parse.
    ReleaseParsed();
    if (GetError() != 0)
        return false;
    try {
        const bool read = Run(text);
        // A text that stops inside a class leaves it half built; dropping it keeps the next text
        // from adding to it.
        m_building.Reset();
        if (!read || GetError() != 0) {
            ReleaseParsed();
            return false;
        }
        // The caller shares the references, so its conditions outlive the next parse, but
        // ReleaseParsed will then cut the links between them.
        out = m_parsed;
        return true;
    } catch (const std::bad_alloc&) {
        ReleaseParsed();
        SetError(kLexErrorNoMemory);
        return false;
    }
}

bool CLexScannerCondition::AddToPartition(const char* text)
{
    QXV_TRACE("%s", text != nullptr ? text : "(null)");
    std::vector<RefPtr<CLexTransCondition>> parsed;
    if (!ParseConditions(text, parsed))
        return false;
    for (const RefPtr<CLexTransCondition>& condition : parsed) {
        // Conditions ahead of the failing one stay in the partition; nothing is rolled back.
        if (!AddConditionToPartition(*condition))
            return false;
    }
    return true;
}

bool CLexScannerCondition::AddConditionToPartition(CLexTransCondition& condition)
{
    if (m_partition.AddCondition(condition))
        return true;
    // AddCondition answers only false, so the cause is worked out afterwards by counting the
    // classes the condition would need. With 255 classes present, a condition that splits one of
    // them needs 256 and gives kLexErrorClass; a count within the limit leaves memory as the
    // cause.
    uint8_t members[256] = {};
    (void)condition.ToCharTable(members, LexCharTable::Flags);
    const bool tooMany = m_partition.CountAfterAdding(members) > CLexPartition::kMaxClasses;
    QXV_WARN("the partition cannot take the condition: %s", tooMany ? "more than 255 classes" : "no memory");
    SetError(tooMany ? kLexErrorClass : kLexErrorNoMemory);
    return false;
}

uint8_t CLexScannerCondition::FillClassMap(uint8_t* map)
{
    return map != nullptr ? static_cast<uint8_t>(m_partition.FillClassMap(map)) : 0;
}

const CLexPartitionClass* CLexScannerCondition::FirstClass()
{
    return m_partition.GetFirstClass();
}

const CLexPartitionClass* CLexScannerCondition::NextClass(const CLexPartitionClass* partitionClass)
{
    return partitionClass != nullptr ? partitionClass->m_next : nullptr;
}

CLQString* CLexScannerCondition::PrintClass(const CLexPartitionClass* partitionClass, CLQString* text)
{
    if (text == nullptr)
        return nullptr;
    // Emptied before the class is looked at, so a null class gives an empty text and not the
    // previous content.
    text->Empty();
    if (partitionClass != nullptr)
        partitionClass->m_ranges.Print(*text);
    return text;
}

void CLexScannerCondition::Append(RefPtr<CLexTransCondition> condition)
{
    // Parse hands out only the first condition; the others are reached through this chain, which
    // follows the order of the text.
    if (!m_parsed.empty())
        m_parsed.back()->SetNext(condition.Get());
    m_parsed.push_back(std::move(condition));
}

void CLexScannerCondition::ReleaseParsed()
{
    // Conditions that transitions keep must not point at released ones.
    for (const RefPtr<CLexTransCondition>& condition : m_parsed)
        condition->SetNext(nullptr);
    m_parsed.clear();
}

RefPtr<CLexTransCondition> CLexScannerCondition::FindNamed(const std::string& name)
{
    NamedCondition* entry = nullptr;
    // Searching from the back makes the latest definition of a name win, and case is ignored. With
    // two entries i takes 1, then 0; with none the body never runs.
    for (size_t i = m_named.size(); i-- > 0 && entry == nullptr;) {
        if (StrEqualNoCase(m_named[i].m_name.c_str(), name.c_str()))
            entry = &m_named[i];
    }
    if (entry == nullptr) {
        QXV_WARN("undefined named condition %s", name.c_str());
        SetError(kLexErrorClass);
        return {};
    }
    if (!entry->m_condition) {
        // Compiled alone, without names of its own, into exactly one condition.
        ReaderPtr<CLexScannerCondition> alone = MakeReader<CLexScannerCondition>(CLexPartition::Start::Empty);
        // Because that scanner knows no names, a definition that refers to another name fails, and
        // definitions cannot call each other in a loop.
        if (!alone)
            throw std::bad_alloc();
        std::vector<RefPtr<CLexTransCondition>> parsed;
        if (!alone->ParseConditions(entry->m_text.c_str(), parsed) || parsed.size() != 1) {
            // Running out of memory is passed on as such; any other cause, including a text with
            // no condition or several, counts as a bad class.
            SetError(alone->GetError() == kLexErrorNoMemory ? kLexErrorNoMemory : kLexErrorClass);
            return {};
        }
        parsed.front()->SetNext(nullptr);
        entry->m_condition = parsed.front();
    }
    // Each use needs its own object because Append sets its link. If a name stood twice in a row
    // in one text, a shared object would be linked to itself and the chain would never end.
    RefPtr<CLexTransCondition> copy = MakeRef<CLexTransCondition>(*entry->m_condition);
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

bool CLexScannerCondition::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    // An empty lexeme counts as byte 0. The cast keeps bytes above 127 positive where char is
    // signed: '\xE9' becomes 233, not -23.
    const auto first = static_cast<uint8_t>(length > 0 ? lexeme[0] : 0);
    // While a class is open its contents are handled here first; an action that ApplyClassAction
    // does not take falls through to the switch.
    if (m_building && ApplyClassAction(*m_building, action, first, LexClassEscapes::ControlCharacters))
        return true;
    switch (action) {
    case kRecognizeAny: {
        RefPtr<CLexTransCondition> every = MakeCondition(false);
        every->AddRange(0, 255);
        Append(every);
        return true;
    }
    case kRecognizeName: {
        RefPtr<CLexTransCondition> named = FindNamed(std::string(lexeme, static_cast<size_t>(length)));
        if (!named)
            return false;
        Append(named);
        return true;
    }
    case kRecognizeClassOpen:
        m_building = MakeCondition(false);
        return true;
    case kRecognizeClassClose:
        Append(std::move(m_building));
        return true;
    case kRecognizeClassEmpty:
        // A class with no members is refused as malformed and does not become a condition that
        // matches nothing.
        SetError(kLexErrorClass);
        return false;
    case CConditionStateMachine::kCharacter:
    case CConditionStateMachine::kNegatedCharacter: {
        RefPtr<CLexTransCondition> single =
            MakeCondition(action == CConditionStateMachine::kNegatedCharacter);
        single->AddChar(first);
        Append(single);
        return true;
    }
    default:
        return true; // the lexeme resets
    }
}
