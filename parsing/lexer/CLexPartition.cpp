/*
 * Divides byte values into disjoint classes so that each added set is a union of whole classes. A
 * set arrives as a 256-entry table, is checked against the class limit, and then refines a linked
 * list of ranges. Position in that list is the class number, so a map filled before a later
 * addition may be out of date.
 */
#include "parsing/lexer/CLexPartition.h"

#include <new>

#include "parsing/lexer/CLexTransCondition.h"

CLexPartition::CLexPartition(Start start)
{
    if (start == Start::AllBytes) {
        m_first = new (std::nothrow) Class{CLexCharRanges(0, 255), nullptr};
        m_classCount = m_first != nullptr ? 1 : 0;
    }
}

CLexPartition::~CLexPartition()
{
    while (m_first != nullptr) {
        Class* next = m_first->m_next;
        delete m_first;
        m_first = next;
    }
}

bool CLexPartition::AddCondition(CLexTransCondition& condition)
{
    uint8_t members[256] = {};
    (void)condition.ToCharTable(members, LexCharTable::Flags);
    return AddMembers(members);
}

bool CLexPartition::AddMembers(const uint8_t* members)
{
    // Counting first means a set that would pass the limit is refused with the classes unchanged.
    if (CountAfterAdding(members) > kMaxClasses)
        return false;
    return Refine(CLexCharRanges::FromTable(members));
}

int CLexPartition::CountAfterAdding(const uint8_t* members) const
{
    // A class gains a sibling when the set takes part of it; bytes in no class make one more.
    uint8_t map[256] = {};
    const int classes = FillClassMap(map);
    bool taken[kMaxClasses + 1] = {};
    bool kept[kMaxClasses + 1] = {};
    for (int c = 0; c < 256; ++c)
        (members[c] != 0 ? taken : kept)[map[c]] = true;
    int count = classes + (taken[0] ? 1 : 0);
    // With classes 48-57 and all other bytes, adding 53-60 takes part of both, so the count goes
    // from 2 to 4.
    for (int k = 1; k <= classes; ++k)
        count += taken[k] && kept[k] ? 1 : 0;
    return count;
}

bool CLexPartition::Refine(CLexCharRanges added)
{
    Class* last = nullptr;
    for (Class* current = m_first; current != nullptr && !added.IsEmpty(); current = current->m_next) {
        last = current;
        // By now added holds only what earlier classes left of the set.
        if (current->m_ranges == added)
            return true; // the set is a class already
        if (!current->m_ranges.Overlaps(added))
            continue;
        // Made before the split: a failure leaves classes that still part the same bytes.
        Class* sibling = new (std::nothrow) Class{CLexCharRanges(), current->m_next};
        if (sibling == nullptr)
            return false;
        current->m_ranges.SplitWith(added, sibling->m_ranges);
        // An empty sibling here means the class lay wholly inside the set; its bytes have still
        // left added.
        if (sibling->m_ranges.IsEmpty()) {
            delete sibling;
            continue;
        }
        current->m_next = sibling;
        ++m_classCount;
        // Steps over the new sibling, which holds only bytes already taken from added.
        current = last = sibling;
    }
    if (added.IsEmpty())
        return true;
    while (last != nullptr && last->m_next != nullptr)
        last = last->m_next;
    Class* tail = new (std::nothrow) Class{added, nullptr};
    if (tail == nullptr)
        return false;
    (last != nullptr ? last->m_next : m_first) = tail;
    ++m_classCount;
    return true;
}

int CLexPartition::FillClassMap(uint8_t* map) const
{
    // Numbers start at 1, so 0 in a map cleared by the caller means no class.
    int number = 0;
    for (const Class* current = m_first; current != nullptr; current = current->m_next)
        current->m_ranges.FillClassMap(map, static_cast<uint8_t>(++number));
    return number;
}
