/*
 * Keeps the token ids and character sets of a grammar under names compared without regard to case.
 * A set is filled by adding ranges and removing characters, then read as runs of neighbouring
 * members, either to write a class text or to fill a condition.
 */
#include "parsing/interpret/CBnfSymbolTable.h"

#include <cctype>
#include <utility>

#include "LEX/ILexCondition.h"

std::string FoldBnfName(const char* name)
{
    // Null becomes the empty name, so both find the same entry.
    std::string folded = name != nullptr ? name : "";
    // Bytes above 127 may be negative as char, which tolower does not accept, hence the cast.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

void CBnfCharSet::AddRange(uint8_t low, uint8_t high)
{
    if (low > high)
        std::swap(low, high);
    // The counter is wider than a byte: with high at 255 a uint8_t would wrap to 0 and never end
    // the loop.
    for (int32_t byte = low; byte <= high; ++byte) {
        // Only new members count, so that overlapping ranges keep the count true.
        if (m_members[byte] == 0)
            ++m_count;
        m_members[byte] = 1;
    }
}

void CBnfCharSet::RemoveChars(const char* text)
{
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        const auto byte = static_cast<uint8_t>(*c);
        // A character repeated in the text is counted off once.
        if (m_members[byte] != 0)
            --m_count;
        m_members[byte] = 0;
    }
}

std::string CBnfCharSet::ToClassText() const
{
    // A slash makes /, ^, ] and - plain characters wherever they stand.
    const auto append = [](std::string& text, int32_t byte) {
        if (byte == '/' || byte == '^' || byte == ']' || byte == '-')
            text += '/';
        text += static_cast<char>(byte);
    };
    std::string text = "[";
    ForEachRun([&](uint8_t low, uint8_t high) {
        // Byte 0 is never written: a run 0 to 0 is skipped, 0 to 1 gives byte 1 alone, and 0 to 5
        // starts at 1.
        if (high == 0)
            return;
        append(text, low == 0 ? 1 : low);
        if (high > low && high > 1) {
            text += '-';
            append(text, high);
        }
    });
    // A set with nothing to write gives an empty string, not "[]".
    return text.size() > 1 ? text + "]" : std::string();
}

int32_t CBnfSymbolTable::GetTokenId(const char* name)
{
    // A known name leaves the counter alone, so "Num" and then "num" share one id.
    const auto [entry, added] = m_tokenIds.try_emplace(FoldBnfName(name), m_nextTokenId);
    if (added)
        ++m_nextTokenId;
    return entry->second;
}

bool CBnfSymbolTable::FindTokenId(const char* name, int32_t* outId) const
{
    const auto entry = m_tokenIds.find(FoldBnfName(name));
    if (entry == m_tokenIds.end())
        return false;
    if (outId != nullptr)
        *outId = entry->second;
    return true;
}

CBnfCharSet* CBnfSymbolTable::DefineCharSet(const char* name)
{
    if (CBnfCharSet* existing = FindCharSet(name))
        return existing;
    return &m_charSets.emplace_front(name != nullptr ? name : "");
}

CBnfCharSet* CBnfSymbolTable::FindCharSet(const char* name)
{
    const std::string folded = FoldBnfName(name);
    for (CBnfCharSet& set : m_charSets) {
        // Sets keep their first spelling, so it is folded at each comparison.
        if (FoldBnfName(set.GetName().c_str()) == folded)
            return &set;
    }
    return nullptr;
}

void CBnfSymbolTable::AddCharSetToCondition(ILexCondition* condition, const char* name)
{
    const CBnfCharSet* set = FindCharSet(name);
    if (condition == nullptr || set == nullptr)
        return;
    // Unlike in the class text, byte 0 is passed on here.
    set->ForEachRun([condition](uint8_t low, uint8_t high) { condition->AddRange(low, high); });
}
