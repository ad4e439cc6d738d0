/*
 * Holds a set of byte values as a 256-bit mask in four words and converts it to and from scanner
 * conditions. FromCondition reads a condition through its character table; ToCondition walks the
 * members with First and Next and lets the range list join neighbours. Equality and Hash both
 * depend on the words alone, so equal sets hash alike, as tables keyed by sets need.
 */
#include "parsing/automata/LexByteSet.h"

#include <bit>

#include "common/object/MakeRef.h"
#include "parsing/automata/LexHash.h"
#include "parsing/lexer/CLexCharRanges.h"
#include "parsing/lexer/CLexTransCondition.h"

LexByteSet LexByteSet::FromCondition(CLexTransCondition& condition)
{
    uint8_t table[256] = {};
    (void)condition.ToCharTable(table, LexCharTable::Flags);
    LexByteSet set;
    for (int c = 0; c < 256; ++c) {
        if (table[c] != 0)
            set.Add(static_cast<uint8_t>(c));
    }
    return set;
}

RefPtr<CLexTransCondition> LexByteSet::ToCondition() const
{
    RefPtr<CLexTransCondition> condition = MakeRef<CLexTransCondition>(false, uint8_t{0});
    if (!condition)
        return condition;
    uint8_t members[256] = {};
    for (int c = First(); c >= 0; c = Next(c))
        members[c] = 1;
    const CLexCharRanges ranges = CLexCharRanges::FromTable(members);
    // Conditions list their ranges newest first: the highest goes in first.
    for (int pair = ranges.GetCount() - 1; pair >= 0; --pair)
        condition->AddRange(ranges.GetLow(2 * pair), ranges.GetHigh(2 * pair));
    // A range that was not added shows in the count; a partial condition would match too few
    // bytes, so null is returned instead.
    if (condition->GetRangeCount() != ranges.GetCount())
        return RefPtr<CLexTransCondition>();
    return condition;
}

void LexByteSet::AddRange(uint8_t low, uint8_t high)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never pass a high of
    // 255.
    for (int c = low; c <= high; ++c)
        Add(static_cast<uint8_t>(c));
}

void LexByteSet::Invert()
{
    for (uint64_t& word : m_words)
        word = ~word;
}

void LexByteSet::Merge(const LexByteSet& other)
{
    for (int i = 0; i < 4; ++i)
        m_words[i] |= other.m_words[i];
}

bool LexByteSet::operator==(const LexByteSet& other) const
{
    for (int i = 0; i < 4; ++i) {
        if (m_words[i] != other.m_words[i])
            return false;
    }
    return true;
}

int LexByteSet::Next(int after) const
{
    // Empty words are skipped whole: after 69 the search starts at 70, bit 6 of word 1, and with
    // nothing left there it jumps to 128.
    for (int value = after + 1; value < 256;) {
        const uint64_t rest = m_words[value >> 6] >> (value & 63);
        if (rest != 0)
            return value + std::countr_zero(rest);
        value = (value | 63) + 1;
    }
    return -1;
}

uint64_t LexByteSet::Hash() const
{
    return HashWords(m_words);
}
