#pragma once

#include <cstdint>

#include "common/containers/CLQObjectList3.h"
#include "gui/richtext/grid/CExTableRangeIndex.h"

class CExTableRange;
class CGPPoint;
class CGPRect;

// A list of grid ranges holding one reference to each. No two ranges of a list are equal
// (same kind and cells): every add refuses a range equal to one already there. With clear
// an add first empties the list. Ranges made by the adds start with count 0, so the list
// holds their only reference. Ranges are linked and unlinked only through the list's own
// operations, which keep its index (see note [range index] in CExTableRanges.cpp).
class CExTableRanges : private CLQObjectList3
{
public:
    CExTableRanges() = default;
    virtual ~CExTableRanges();

    // The new cell range, or null when an equal one exists or memory runs out.
    CExTableRange* AddRange(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear);
    // The new whole-rows (rows) or whole-columns range, or null.
    CExTableRange* AddSpan(int32_t first, int32_t last, bool rows, bool clear);
    // Links the range (taking a reference); false when an equal one exists, and then the
    // range is released when releaseOnDuplicate asks for it. False for null.
    bool AddObject(CExTableRange* range, bool clear, bool releaseOnDuplicate);
    // Links a range made with count 0 (the list takes its only reference), or deletes it when
    // an equal range is there; answers the range or null (also for null).
    CExTableRange* AddMade(CExTableRange* range, bool clear);
    // A copy of the same kind and cells, without fill or border; null when an equal range
    // exists, for null or when memory runs out.
    CExTableRange* AddCopy(const CExTableRange* range, bool clear);
    // AddCopy of every range of the other list, clearing only before the first.
    void AddCopies(const CExTableRanges* other, bool clear);

    // The first range holding the cell; isTopLeft (may be null) tells whether the cell is
    // its top-left cell.
    CExTableRange* FindAt(int32_t row, int32_t column, bool* isTopLeft) const;
    // The first range whose rows (rows) or columns take in the index.
    CExTableRange* FindCovering(int32_t index, bool rows) const;
    // The first range (list order) of the same kind and cells.
    CExTableRange* FindEqual(const CExTableRange* range) const;
    // Whether the range is linked in this list; the pointer is compared, never read, so a
    // range already released may be asked about.
    bool Contains(const CExTableRange* range) const;
    // Ranges and index slots looked at by FindEqual, Contains and the adds since the list was
    // made: see note [range index].
    uint64_t GetLookupWork() const { return m_walked + m_index.GetProbeCount(); }
    // The first range whose pixel rectangle holds the point, right and bottom edges outside.
    CExTableRange* FindAtPoint(const CGPPoint& point) const;

    // Unlinks and releases a range of this list; any other pointer does nothing.
    void RemoveRange(CExTableRange* range);
    void RemoveAll();
    bool IsEmpty() const { return CLQObjectList3::IsEmpty(); }
    // Removes every range whose cells overlap the rectangle, edges inclusive.
    void RemoveOverlapping(int32_t top, int32_t left, int32_t bottom, int32_t right);
    // The same with whole rows first .. last, or whole columns.
    void RemoveOverlappingSpan(int32_t first, int32_t last, bool columns);

    // When a range overlaps the cell rectangle, the rectangle grows to take in the first such
    // range (list order); false when none overlaps.
    bool ExpandToMerges(CGPRect& cells) const;
    // The same over pixel rectangles.
    bool ExpandToMergesPixels(CGPRect& pixels) const;

    // The ranges in list order: first is the sentinel's next node, the walk ends at the
    // sentinel.
    CExTableRange* First() const;
    CExTableRange* Next(const CExTableRange* range) const;

private:
    void RemoveOverlappingCells(const CGPRect& cells);
    // AddTail unless an equal range is linked (false then), and Remove, with the index kept.
    bool LinkUnlessEqual(CExTableRange* range);
    void Unlink(CExTableRange* range);
    // Makes the index current (filed again after any range changed its cells); false when it
    // cannot be had, and the walks stand in for it.
    bool EnsureIndex() const;
    void DropIndex() const;

    mutable CExTableRangeIndex m_index;
    mutable uint64_t m_indexEpoch = 0; // CExTableRange::CellsEpoch() when the ranges were filed
    mutable bool m_indexed = true;     // the index describes the list
    mutable bool m_twins = false;      // two linked ranges share a key (cells moved in place)
    mutable uint64_t m_walked = 0;     // ranges the walks without the index looked at
};

// The grid's selection.
class CExTableRangesSelect final : public CExTableRanges
{
};

// The grid's styled ranges, which carry fills and borders over their cells.
class CExTableRangesNormal final : public CExTableRanges
{
};
