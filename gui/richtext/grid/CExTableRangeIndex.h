#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CExTableRange;

// The look-up tables of one range list (see note [range index] in CExTableRanges.cpp): the
// linked ranges by pointer, and the first linked range of each kind and cells. Both are
// open-addressed tables of pointers with linear probing, kept at most half full. A range is
// filed by the cells it has when it is filed; the list files everything again when cells
// change in place, so a range is read here only while it is linked and filed as it stands.
// Growing may throw std::bad_alloc; the tables are then left as they were.
class CExTableRangeIndex
{
public:
    void Clear();
    // Room for count ranges without growing.
    void Reserve(size_t count);
    // Files a linked range; false when a range of the same kind and cells was filed first,
    // which keeps the key.
    bool Insert(CExTableRange* range);
    // Files a range that is about to be linked unless a range of the same kind and cells
    // is filed: false then, and nothing changes.
    bool InsertUnlessEqual(CExTableRange* range);
    // Forgets a range filed by its present cells; nothing for one never filed.
    void Erase(const CExTableRange* range);
    CExTableRange* FindEqual(const CExTableRange& range) const;
    // The pointer is compared, never read.
    bool Contains(const CExTableRange* range) const;
    // Slots looked at by every look-up and filing since the index was made.
    uint64_t GetProbeCount() const { return m_probes; }

private:
    static size_t HashCells(const CExTableRange& range);
    static size_t HashPointer(const CExTableRange* range);
    void Grow();
    // The tables' slot of the entry, or of the empty slot where it would go.
    size_t SlotOfCells(const CExTableRange& range) const;
    size_t SlotOfPointer(const CExTableRange* range) const;
    // Closes the gap left at the slot so that every later entry stays reachable.
    void CloseGap(std::vector<CExTableRange*>& slots, size_t gap, bool byCells);

    std::vector<CExTableRange*> m_byCells; // not counted: the list holds the ranges
    std::vector<CExTableRange*> m_members; // likewise
    size_t m_memberCount = 0;
    mutable uint64_t m_probes = 0;
};
