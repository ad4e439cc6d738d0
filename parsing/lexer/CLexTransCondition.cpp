/*
 * Holds a set of bytes as a linked list of ranges plus a negation flag, and matches, edits, prints
 * and streams it. The Add methods put new ranges in front without sorting or merging, so the list
 * runs in reverse order of adding and ranges may overlap. InsertChar instead keeps the list
 * ascending and merged, and relies on finding it so. InsertAfter announces new ranges itself;
 * FreeRanges does not, so Reset does. The private copy is a snapshot that later edits do not
 * reach.
 */
#include "parsing/lexer/CLexTransCondition.h"

#include <cstring>
#include <memory>
#include <new>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQDebug.h"
#include "common/text/CLQString.h"
#include "parsing/states/EVSelection.h"

// Match runs once per byte scanned and is not traced.
QXV_DEBUG_CHANNEL("parsing")

CLexTransCondition::CLexTransCondition(bool negated, uint8_t firstCharacter) : m_negated(negated ? 1 : 0)
{
    if (firstCharacter != 0)
        AddRange(firstCharacter, firstCharacter);
}

CLexTransCondition::CLexTransCondition(const CLexTransCondition& other)
    : CLQRefCountImpl(), ILexCondition(), m_negated(other.m_negated), m_rangeOpen(other.m_rangeOpen)
{
    // Adding in front turns the order round: ranges 1-2, 5-6 come out as 5-6, 1-2. The chain link
    // and the private copy are not taken over.
    for (const Range* range = other.m_ranges; range != nullptr; range = range->m_next)
        AddRange(range->m_low, range->m_high);
}

CLexTransCondition::~CLexTransCondition()
{
    FreeRanges();
}

bool CLexTransCondition::Match(int32_t input)
{
    const auto c = static_cast<uint8_t>(input);
    for (const Range* range = m_ranges; range != nullptr; range = range->m_next) {
        if (c >= range->m_low && c <= range->m_high)
            return m_negated == 0;
    }
    // No range held the byte, so an empty condition matches nothing and an empty negated one
    // matches every byte.
    return m_negated != 0;
}

bool CLexTransCondition::IsCompound()
{
    if (m_negated != 0)
        return true;
    if (m_privateCopy)
        return m_privateCopy->IsCompound();
    // Ranges are counted, not members: adding 'a' twice leaves two ranges, which counts as
    // compound.
    return m_rangeCount > 1;
}

void CLexTransCondition::AddString(const char* text)
{
    QXV_TRACE("%s", text != nullptr ? text : "(null)");
    for (; text != nullptr && *text != '\0'; ++text)
        AddChar(static_cast<uint8_t>(*text));
}

void CLexTransCondition::AddRange(uint8_t low, uint8_t high)
{
    QXV_TRACE("%d-%d", low, high);
    (void)InsertAfter(nullptr, low, high);
}

void CLexTransCondition::AddChar(uint8_t character)
{
    QXV_TRACE("%d", character);
    // With 'a' newest and the range open, adding 'c' turns a-a into a-c without a new node. With
    // no range to close, the flag is dropped and the character becomes a member of its own.
    if (m_rangeOpen != 0 && m_ranges != nullptr) {
        m_ranges->m_high = character;
        m_rangeOpen = 0;
        NoteSelectionChanged();
        return;
    }
    m_rangeOpen = 0;
    AddRange(character, character);
}

void CLexTransCondition::SetNegated(bool negated)
{
    QXV_TRACE("%d", negated ? 1 : 0);
    m_negated = negated ? 1 : 0;
    NoteSelectionChanged();
}

int CLexTransCondition::ToCharTable(uint8_t* table, LexCharTable form)
{
    QXV_TRACE("table %p, compact %d", static_cast<void*>(table), form == LexCharTable::Compact ? 1 : 0);
    if (table == nullptr)
        return 0;
    // A negated set fills the whole table first, but a plain one writes only its members, so the
    // caller must pass a zeroed table, as SameSet does.
    if (m_negated != 0)
        std::memset(table, 1, 256);
    for (const Range* range = m_ranges; range != nullptr; range = range->m_next) {
        for (int c = range->m_low; c <= range->m_high; ++c)
            table[c] = m_negated != 0 ? 0 : 1;
    }
    if (form != LexCharTable::Compact)
        return 0;
    int members = 0;
    for (int c = 0; c < 256; ++c) {
        // Members are packed in place: the write position never passes the read position.
        if (table[c] == 1)
            table[members++] = static_cast<uint8_t>(c);
    }
    // For the single range a-c the table now begins 97, 98, 99 and the answer is 3; entries from
    // there on are leftovers of the marking.
    return members;
}

void CLexTransCondition::OpenRange()
{
    m_rangeOpen = 1;
}

void CLexTransCondition::Reset(bool negated)
{
    FreeRanges();
    m_rangeOpen = 0;
    m_negated = negated ? 1 : 0;
    NoteSelectionChanged();
}

void CLexTransCondition::InsertChar(const CLexTransCondition& other)
{
    if (other.m_ranges == nullptr)
        return;
    const uint8_t c = other.m_ranges->m_low;
    Range* previous = nullptr;
    Range* range = m_ranges;
    // Stops at the first range that holds c, ends directly before it or lies beyond it. The sums
    // are done in int, so 255 + 1 is 256 and never equals a byte.
    while (range != nullptr && range->m_high < c && range->m_high + 1 != c) {
        previous = range;
        range = range->m_next;
    }
    if (range != nullptr && c >= range->m_low && c <= range->m_high)
        return;
    if (range != nullptr && range->m_high + 1 == c) {
        range->m_high = c; // directly after the range
        Range* following = range->m_next;
        // Filling the gap joins two ranges: with 97-98 and 100-101, adding 99 gives 97-99, then
        // 97-101, and one node goes.
        if (following != nullptr && following->m_low == c + 1) {
            range->m_high = following->m_high;
            range->m_next = following->m_next;
            delete following;
            --m_rangeCount;
        }
    } else if (range != nullptr && range->m_low == c + 1) {
        // No join with the previous range can be needed here: had it ended at c - 1, the search
        // would have stopped there.
        range->m_low = c; // directly before the range
    } else {
        (void)InsertAfter(previous, c, c);
        return;
    }
    NoteSelectionChanged();
}

bool CLexTransCondition::MakePrivateCopy(uint32_t limit)
{
    if (m_privateCopy || m_count.GetCount() <= limit)
        return true;
    RefPtr<CLexTransCondition> copy = MakeRef<CLexTransCondition>(m_negated != 0, uint8_t{0});
    if (!copy)
        return false;
    copy->m_rangeOpen = m_rangeOpen;
    for (const Range* range = m_ranges; range != nullptr; range = range->m_next)
        copy->AddRange(range->m_low, range->m_high);
    m_privateCopy = copy;
    return true;
}

bool CLexTransCondition::SameSet(CLexTransCondition& other)
{
    if (&other == this)
        return true;
    if (other.m_negated != m_negated || other.m_rangeCount != m_rangeCount)
        return false;
    uint8_t mine[256] = {};
    uint8_t theirs[256] = {};
    (void)ToCharTable(mine, LexCharTable::Flags);
    (void)other.ToCharTable(theirs, LexCharTable::Flags);
    return std::memcmp(mine, theirs, sizeof mine) == 0;
}

void CLexTransCondition::Describe(CLQString& text) const
{
    const auto appendChar = [&text](uint8_t c) {
        const char one[2] = {static_cast<char>(c), '\0'};
        text.Append(one);
    };
    if (m_negated == 0 && m_rangeCount == 1) {
        if (m_ranges->m_low == m_ranges->m_high) {
            appendChar(m_ranges->m_low);
            return;
        }
        text.Append("[");
        appendChar(m_ranges->m_low);
        text.Append("-");
        appendChar(m_ranges->m_high);
        text.Append("]");
        return;
    }
    text.Append(m_negated != 0 ? "[^" : "[");
    // Bytes go in raw and in list order: adding "ab" to an empty condition prints [ba], and a
    // member '-' looks like the range sign.
    for (const Range* range = m_ranges; range != nullptr; range = range->m_next) {
        appendChar(range->m_low);
        if (range->m_low != range->m_high) {
            text.Append("-");
            appendChar(range->m_high);
        }
    }
    text.Append("]");
}

bool CLexTransCondition::WriteRanges(ICOByteStream* stream, bool listing) const
{
    if (stream == nullptr)
        return false;
    bool complete = true;
    for (const Range* range = m_ranges; range != nullptr; range = range->m_next) {
        const uint8_t pair[2] = {range->m_low, range->m_high};
        // The write stands before && complete, so a short write does not stop the later ranges and
        // is still remembered. The number of ranges and the negation are not written.
        complete = stream->Write(pair, 1, 2) == 2 && complete;
        DebugPrint(listing, "    [%d,\t%d ]\r\n", range->m_low, range->m_high);
    }
    return complete;
}

bool CLexTransCondition::ReadRanges(ICOByteStream* stream, uint16_t count)
{
    if (stream == nullptr)
        return false;
    if (count == 0)
        return true;
    std::unique_ptr<uint8_t[]> pairs(new (std::nothrow) uint8_t[2u * count]);
    // Read counts whole pairs here, and nothing is added until they have all arrived. Each pair
    // then lands in front, so the last one read comes first in the list.
    if (!pairs || stream->Read(pairs.get(), 2, count) != count)
        return false;
    for (int i = 0; i < count; ++i)
        AddRange(pairs[2 * i], pairs[2 * i + 1]);
    return true;
}

void CLexTransCondition::FreeRanges()
{
    while (m_ranges != nullptr) {
        Range* next = m_ranges->m_next;
        delete m_ranges;
        m_ranges = next;
    }
    m_rangeCount = 0;
}

bool CLexTransCondition::InsertAfter(Range* previous, uint8_t low, uint8_t high)
{
    Range* range = new (std::nothrow) Range{low, high, previous != nullptr ? previous->m_next : m_ranges};
    if (range == nullptr)
        return false;
    (previous != nullptr ? previous->m_next : m_ranges) = range;
    ++m_rangeCount;
    NoteSelectionChanged();
    return true;
}
