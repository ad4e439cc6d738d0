/*
 * Finds ranges quickly by their cells and by their address. Two hash tables of equal, power-of-two
 * size hold the same pointers: m_members has each inserted range, m_byCells one range for each
 * distinct kind and cells. Insertion grows both before they pass half full, so a probe meets an
 * empty slot and stops. The index neither counts nor deletes ranges, and a range's cells must not
 * change while it is filed, since its slot follows from them.
 */
#include "gui/richtext/grid/CExTableRangeIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "gui/richtext/grid/CExTableRange.h"

namespace {

constexpr size_t kFirstCapacity = 16;

size_t Mix(uint64_t hash)
{
    hash *= 0x9E3779B97F4A7C15ull;
    // Slots are taken from the low bits, and multiplying leaves the zero low bits of an aligned
    // address zero; folding the high bits down spreads such addresses out.
    return static_cast<size_t>(hash ^ (hash >> 29));
}

} // namespace

// Tables that were well filled are kept for the ranges that come next (a list emptied
// and filled again); sparse ones are let go.
void CExTableRangeIndex::Clear()
{
    // Kept when at least one slot in eight is used: of 64 slots, 8 members keep the tables and 7
    // let them go.
    if (8 * m_memberCount >= m_members.size()) {
        std::fill(m_byCells.begin(), m_byCells.end(), nullptr);
        std::fill(m_members.begin(), m_members.end(), nullptr);
    } else {
        std::vector<CExTableRange*>().swap(m_byCells);
        std::vector<CExTableRange*>().swap(m_members);
    }
    m_memberCount = 0;
}

size_t CExTableRangeIndex::HashCells(const CExTableRange& range)
{
    const CGPRect& cells = range.GetCells();
    uint64_t hash = range.GetKind();
    // Kind and cells are just what IsSameAs compares, so equal ranges hash alike. Multiplying
    // after each part makes the order count: left 1, top 2 differs from left 2, top 1.
    for (const int32_t part : {cells.left, cells.top, cells.right, cells.bottom})
        hash = (hash ^ static_cast<uint32_t>(part)) * 0x9E3779B97F4A7C15ull;
    return Mix(hash);
}

size_t CExTableRangeIndex::HashPointer(const CExTableRange* range)
{
    return Mix(reinterpret_cast<uintptr_t>(range));
}

void CExTableRangeIndex::Reserve(size_t count)
{
    // Leaves the tables at most half full with count members: 10 asks for 22 and gets 32 slots.
    // Tables do not shrink here.
    const size_t wanted = std::bit_ceil(2 * count + 2);
    if (wanted <= m_members.size())
        return;
    // Both new tables are made before the members are touched, so a failed allocation leaves the
    // index as it was.
    std::vector<CExTableRange*> byCells(wanted, nullptr);
    std::vector<CExTableRange*> members(wanted, nullptr);
    std::swap(byCells, m_byCells);
    std::swap(members, m_members);
    // Refiled in the old tables' order: a key's first range was filed alone under it.
    for (CExTableRange* range : byCells) {
        if (range != nullptr)
            m_byCells[SlotOfCells(*range)] = range;
    }
    for (CExTableRange* range : members) {
        if (range != nullptr)
            m_members[SlotOfPointer(range)] = range;
    }
}

// An empty index reserves for 7 and gets 16 slots; one of 16 slots reserves for 15 and gets 32.
void CExTableRangeIndex::Grow()
{
    // Twice the slots: 2 * count + 2 rounds up to the size wanted.
    Reserve(m_members.empty() ? kFirstCapacity / 2 - 1 : m_members.size() - 1);
}

size_t CExTableRangeIndex::SlotOfCells(const CExTableRange& range) const
{
    // The mask works because the size is a power of two. The tables must not be empty here, as
    // size 0 would give a mask of all ones; callers grow or test first.
    const size_t mask = m_byCells.size() - 1;
    size_t at = HashCells(range) & mask;
    ++m_probes;
    // Ends at the equal range or at the empty slot where it would be filed; callers tell the two
    // apart by the null.
    while (m_byCells[at] != nullptr && !m_byCells[at]->IsSameAs(range)) {
        at = (at + 1) & mask;
        ++m_probes;
    }
    return at;
}

size_t CExTableRangeIndex::SlotOfPointer(const CExTableRange* range) const
{
    const size_t mask = m_members.size() - 1;
    size_t at = HashPointer(range) & mask;
    ++m_probes;
    while (m_members[at] != nullptr && m_members[at] != range) {
        at = (at + 1) & mask;
        ++m_probes;
    }
    return at;
}

bool CExTableRangeIndex::Insert(CExTableRange* range)
{
    if (2 * (m_memberCount + 1) > m_members.size())
        Grow();
    // The slot is looked up after growing, since growing replaces the tables and would leave an
    // earlier reference dangling.
    CExTableRange*& member = m_members[SlotOfPointer(range)];
    if (member == nullptr) {
        member = range;
        ++m_memberCount;
    }
    CExTableRange*& filed = m_byCells[SlotOfCells(*range)];
    // False means another range with the same cells was filed first. The new one is still a member
    // by then, so it has to be erased like the others; inserting the same range twice answers
    // true.
    if (filed != nullptr)
        return filed == range;
    filed = range;
    return true;
}

bool CExTableRangeIndex::InsertUnlessEqual(CExTableRange* range)
{
    if (2 * (m_memberCount + 1) > m_members.size())
        Grow();
    CExTableRange*& filed = m_byCells[SlotOfCells(*range)];
    if (filed != nullptr)
        return false;
    filed = range;
    // The member count goes up without a look at the slot, so the range must not be a member
    // already. Unlike Insert, a refusal above leaves the range out of both tables.
    m_members[SlotOfPointer(range)] = range;
    ++m_memberCount;
    return true;
}

void CExTableRangeIndex::Erase(const CExTableRange* range)
{
    // Also keeps the probes below away from tables that have no slots yet.
    if (m_memberCount == 0)
        return;
    const size_t member = SlotOfPointer(range);
    if (m_members[member] == nullptr)
        return;
    m_members[member] = nullptr;
    --m_memberCount;
    CloseGap(m_members, member, false);
    const size_t filed = SlotOfCells(*range);
    // A range that came second with the same cells is not the one filed, so the first keeps its
    // place.
    if (m_byCells[filed] != range)
        return;
    m_byCells[filed] = nullptr;
    CloseGap(m_byCells, filed, true);
}

// Linear probing without markers: every entry after the gap in its run that would not be
// found from its home slot moves into the gap.
void CExTableRangeIndex::CloseGap(std::vector<CExTableRange*>& slots, size_t gap, bool byCells)
{
    const size_t mask = slots.size() - 1;
    for (size_t at = (gap + 1) & mask; slots[at] != nullptr; at = (at + 1) & mask) {
        // With the gap at 3, an entry at 4 whose home is 3 moves into the gap, and 4 becomes the
        // gap; an entry at 5 with home 5 then stays. Across the end of 16 slots, with the gap at
        // 14, an entry at 1 stays if its home is 15 and moves if it is 14.
        const size_t home = (byCells ? HashCells(*slots[at]) : HashPointer(slots[at])) & mask;
        // Whether home lies cyclically in (gap, at]: then the entry stays.
        const bool stays = gap <= at ? (gap < home && home <= at) : (gap < home || home <= at);
        if (stays)
            continue;
        slots[gap] = slots[at];
        slots[at] = nullptr;
        gap = at;
    }
}

CExTableRange* CExTableRangeIndex::FindEqual(const CExTableRange& range) const
{
    // The range passed in serves as a key and need not be in the index itself.
    return m_byCells.empty() ? nullptr : m_byCells[SlotOfCells(range)];
}

bool CExTableRangeIndex::Contains(const CExTableRange* range) const
{
    // Compares addresses, so a different range with equal cells does not count; the range's cells
    // are not read.
    return !m_members.empty() && m_members[SlotOfPointer(range)] != nullptr;
}
