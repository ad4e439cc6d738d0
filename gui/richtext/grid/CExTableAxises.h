#pragma once

#include <cstdint>
#include <memory>

#include "common/containers/CIntRangeSet.h"
#include "gui/richtext/grid/CExTableElem.h"
#include "gui/richtext/grid/CExTableElems.h"

class CExTableAxis;

// The rows or the columns of a grid: the element table, the default size, the number of
// addressable indexes and the indexes hidden by collapsed groups.
//
// note [axis offsets]
// Offsets are never cached. The sum of the sizes of first .. last is default × count plus,
// for every element in that span, its size minus the default; hidden indexes and group end
// marks count 0. Only the sized indexes are visited (those given a size of their own or an
// end mark; every other index has the default size), so whole spans cost what those
// elements cost. IndexAt answers the first index whose end is at or past the offset (an
// offset on a border belongs to the index that ends there): without hidden indexes by one
// pass over the sized indexes, crossing the default runs between them by division; with
// hidden indexes by estimating from a known offset with the default size and walking index
// by index, after bisecting the sums when the estimate is far off.
class CExTableAxises : public CExTableElem, public CExTableElems
{
public:
    static constexpr int32_t kMaxCount = CExTableElems::kCapacity;

    // A negative count or one above kMaxCount addresses kMaxCount indexes.
    CExTableAxises(int32_t count, uint16_t defaultSize);

    int32_t GetCount() const { return m_count; }
    bool IsAddressable(int32_t index) const { return index >= 0 && index < m_count; }
    uint16_t GetDefaultSize() const { return m_defaultSize; }
    void SetDefaultSize(uint16_t size) { m_defaultSize = size; }

    // The row or column at the index; null for an index that is not addressable or holds a
    // group end mark, also with create.
    CExTableAxis* GetAxis(int32_t index, bool create);
    // The element at the index without making a page; null when there is none.
    CExTableAxis* FindAxis(int32_t index) const;

    // Makes the element and gives it its own size.
    void SetSize(int32_t index, uint16_t size);

    // 0 outside the addressable indexes, for a hidden index and for a group end mark; else
    // the element's own size or the default.
    int32_t GetSize(int32_t index) const;
    // The sizes read by GetSize since the table was made: the indexes the sums and lookups
    // visited (see note [axis offsets]).
    int64_t GetSizeReadCount() const { return m_sizesRead; }
    // The sum of the sizes of first .. last (clamped to the addressable indexes); 0 when
    // the span is empty. See note [axis offsets].
    int64_t SumSizes(int32_t first, int32_t last) const;
    // The index whose span holds the offset, with its end offset; -1 before index 0 or past
    // the last index. See note [axis offsets].
    int32_t IndexAt(int32_t offset, int32_t* end, int32_t knownOffset, int32_t knownIndex) const;

    bool IsHidden(int32_t index) const { return m_hidden != nullptr && m_hidden->Contains(index); }
    // Marks first .. last hidden; false when memory runs out.
    bool Hide(int32_t first, int32_t last);
    // Drops the hidden set (each draw starts without one).
    void ClearHidden() { m_hidden.reset(); }

    int32_t GetFirstDrawn() const { return m_firstDrawn; }
    int32_t GetEndDrawn() const { return m_endDrawn; }
    void SetEndDrawn(int32_t end) { m_endDrawn = end; }

protected:
    void OnInserted(int32_t index, const CExTableElem* element) override;

private:
    // Estimates further than this many default sizes from the offset are bisected.
    static constexpr int64_t kFarWalk = 64;

    int32_t FirstEndingAtOrAfter(int32_t offset) const;
    int32_t WalkFromEstimate(int32_t offset, int32_t knownOffset, int32_t knownIndex) const;
    int32_t BisectEndingAtOrAfter(int32_t offset) const;
    int64_t SumOwnDifferences(int32_t first, int32_t last) const;
    int64_t CountHiddenWithoutElement(int32_t first, int32_t last) const;
    int32_t CountSized(int32_t first, int32_t last) const;

    CLQBinaryArray32 m_sized; // sorted; a superset of the indexes whose size is not the default
    uint16_t m_defaultSize;
    int32_t m_count;
    int32_t m_firstDrawn = 0;
    int32_t m_endDrawn = 0;
    std::unique_ptr<CIntRangeSet> m_hidden; // made on the first hide
    mutable int64_t m_sizesRead = 0;
};

class CExTableRows final : public CExTableAxises
{
public:
    static constexpr uint16_t kDefaultHeight = 17;
    // cellsChanged (the grid's, may be null) is set whenever cells are made or move: by this
    // table when it moves its rows, and by the cell table of every row it makes.
    CExTableRows(int32_t count, bool* cellsChanged)
        : CExTableAxises(count, kDefaultHeight), m_cellsChanged(cellsChanged)
    {
    }

protected:
    CExTableElem* MakeElement() override;
    void OnInserted(int32_t index, const CExTableElem* element) override;

private:
    bool* m_cellsChanged; // not owned
};

class CExTableColumns final : public CExTableAxises
{
public:
    static constexpr uint16_t kDefaultWidth = 80;
    explicit CExTableColumns(int32_t count) : CExTableAxises(count, kDefaultWidth) {}

protected:
    CExTableElem* MakeElement() override;
};
