#include "parsing/lexer/CLexCharRanges.h"

#include <algorithm>
#include <cstring>

#include "common/text/CLQString.h"

// note [splitting]
//
// SplitWith refines one class s of the alphabet partition by a set p being added. It
// works on a copy c of s and repeats: find the first pair of c, scanning c's pairs
// against p's pairs in order, that meets a pair of p; move the pair shared by both (the
// whole pair when they are identical, else the intersection: the greater low, the lesser
// high) to the result, and remove it from c and from p. When no pair of c meets p, or
// either is empty:
// - the result is empty: nothing changes;
// - c still holds pairs: s becomes c (s minus p) and the result holds s and p's common part;
// - c is empty (s lay inside p): the result is cleared and s stays as it was.
// In every case the common part has been removed from p, so the next classes see only
// what no earlier class claimed.

CLexCharRanges::CLexCharRanges(uint8_t low, uint8_t high)
{
    m_pairs[0] = low;
    m_pairs[1] = high;
    m_count = 1;
}

CLexCharRanges CLexCharRanges::FromTable(const uint8_t* table)
{
    CLexCharRanges ranges;
    for (int c = 0; c < 256; ++c) {
        if (table[c] == 0)
            continue;
        const int low = c;
        while (c < 255 && table[c + 1] != 0)
            ++c;
        // At most 128 runs fit in 256 entries, so the append cannot fail.
        (void)ranges.AppendRange(static_cast<uint8_t>(low), static_cast<uint8_t>(c));
    }
    return ranges;
}

bool CLexCharRanges::AppendRange(uint8_t low, uint8_t high)
{
    if (m_count == kCapacity)
        return false;
    m_pairs[2 * m_count] = low;
    m_pairs[2 * m_count + 1] = high;
    ++m_count;
    return true;
}

void CLexCharRanges::RemoveAt(int byteIndex)
{
    const int pair = (byteIndex & 0xFF) / 2;
    if (pair >= m_count)
        return;
    std::memmove(&m_pairs[2 * pair], &m_pairs[2 * pair + 2], static_cast<size_t>(2 * (m_count - pair - 1)));
    --m_count;
    m_pairs[2 * m_count] = 0;
    m_pairs[2 * m_count + 1] = 0;
}

bool CLexCharRanges::operator==(const CLexCharRanges& other) const
{
    return m_count == other.m_count && std::memcmp(m_pairs, other.m_pairs, 2u * m_count) == 0;
}

bool CLexCharRanges::Overlaps(const CLexCharRanges& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return false;
    if (GetHigh(2 * (m_count - 1)) < other.GetLow(0) || other.GetHigh(2 * (other.m_count - 1)) < GetLow(0))
        return false;
    for (int i = 0; i < 2 * other.m_count; i += 2) {
        if (FindMeeting(other.GetLow(i), other.GetHigh(i)) >= 0)
            return true;
    }
    return false;
}

int CLexCharRanges::FindMeeting(uint8_t low, uint8_t high) const
{
    for (int i = 0; i < 2 * m_count; i += 2) {
        if (GetLow(i) <= high && low <= GetHigh(i))
            return i;
    }
    return -1;
}

bool CLexCharRanges::CanSubtract(int byteIndex, uint8_t low, uint8_t high) const
{
    const int i = byteIndex & 0xFE;
    return m_count < kCapacity || low == m_pairs[i] || high == m_pairs[i + 1];
}

bool CLexCharRanges::SubtractRange(int byteIndex, uint8_t low, uint8_t high)
{
    const int i = byteIndex & 0xFE;
    if (i >= 2 * m_count)
        return false;
    const uint8_t pairLow = m_pairs[i];
    const uint8_t pairHigh = m_pairs[i + 1];
    if (low == pairLow && high == pairHigh) {
        RemoveAt(i);
        return true;
    }
    if (low == pairLow) {
        m_pairs[i] = static_cast<uint8_t>(high + 1);
        return false;
    }
    if (high == pairHigh) {
        m_pairs[i + 1] = static_cast<uint8_t>(low - 1);
        return false;
    }
    if (m_count == kCapacity)
        return false;
    std::memmove(&m_pairs[i + 4], &m_pairs[i + 2], static_cast<size_t>(2 * m_count - i - 2));
    m_pairs[i + 1] = static_cast<uint8_t>(low - 1);
    m_pairs[i + 2] = static_cast<uint8_t>(high + 1);
    m_pairs[i + 3] = pairHigh;
    ++m_count;
    return true;
}

void CLexCharRanges::SplitWith(CLexCharRanges& added, CLexCharRanges& intersection)
{
    intersection = CLexCharRanges();
    CLexCharRanges rest = *this;
    while (!rest.IsEmpty() && !added.IsEmpty()) {
        int mine = -1;
        int theirs = -1;
        for (int i = 0; i < 2 * rest.m_count && mine < 0; i += 2) {
            theirs = added.FindMeeting(rest.GetLow(i), rest.GetHigh(i));
            if (theirs >= 0)
                mine = i;
        }
        if (mine < 0)
            break;
        const uint8_t low = std::max(rest.GetLow(mine), added.GetLow(theirs));
        const uint8_t high = std::min(rest.GetHigh(mine), added.GetHigh(theirs));
        // Sets kept ascending and apart never need a split at full capacity; other
        // input must not loop.
        if (!rest.CanSubtract(mine, low, high) || !added.CanSubtract(theirs, low, high))
            break;
        (void)intersection.AppendRange(low, high);
        (void)rest.SubtractRange(mine, low, high);
        (void)added.SubtractRange(theirs, low, high);
    }
    if (intersection.IsEmpty())
        return;
    if (rest.IsEmpty())
        intersection = CLexCharRanges();
    else
        *this = rest;
}

void CLexCharRanges::FillClassMap(uint8_t* map, uint8_t classNumber) const
{
    for (int i = 0; i < 2 * m_count; i += 2) {
        for (int c = GetLow(i); c <= GetHigh(i); ++c)
            map[c] = classNumber;
    }
}

void CLexCharRanges::Print(CLQString& text) const
{
    for (int i = 0; i < 2 * m_count; i += 2) {
        if (i > 0)
            text.Append(", ");
        const char low[2] = {static_cast<char>(GetLow(i)), '\0'};
        const char high[2] = {static_cast<char>(GetHigh(i)), '\0'};
        text.Append(low);
        if (GetLow(i) != GetHigh(i)) {
            text.Append(" - ");
            text.Append(high);
        }
    }
}
