#pragma once

#include <cstdint>
#include <memory>

#include "common/containers/CLQBinaryArrayT.h"

class CExTableElem;

// A sparse table of grid elements over the indexes 0 .. kCapacity - 1: index i lives at page
// i / kPageSize, place i % kPageSize. Pages are made on first touch and zero-filled; the
// used indexes keep, sorted, every index that holds an element. The table owns its
// elements and deletes them with itself.
//
// A grid has a table for its rows and one in every row for its cells, so both levels stay
// small: the page list grows only to the highest page made, and a page is a few cache
// lines. A grid of a few thousand rows with some cells each then fits the processor's
// caches, and finding a cell reads the row, its page list and one page.
class CExTableElems
{
public:
    static constexpr int32_t kPageSize = 64;
    static constexpr int32_t kPageCount = 16384;
    static constexpr int32_t kCapacity = kPageSize * kPageCount;

    CExTableElems();
    CExTableElems(const CExTableElems&) = delete;
    CExTableElems& operator=(const CExTableElems&) = delete;
    virtual ~CExTableElems();

    // The element at the index, or null. With create a missing element is made by
    // MakeElement. The index's page is made on any touch; an index outside 0 .. kCapacity - 1
    // answers null and makes nothing.
    CExTableElem* GetAt(int32_t index, bool create);
    // The element at the index without touching any page; null when there is none.
    CExTableElem* Find(int32_t index) const
    {
        if (index < 0 || index >= kCapacity || index / kPageSize >= m_pageSlots)
            return nullptr;
        CExTableElem* const* page = m_pages[index / kPageSize].get();
        return page != nullptr ? page[index % kPageSize] : nullptr;
    }
    // Moves every element at index or above up by one place and puts the element (owned from
    // now on; may be null) at the index. An element carried past the last index is deleted.
    // False, with nothing moved and the element still the caller's, for an index outside
    // the table.
    bool InsertAt(int32_t index, CExTableElem* element);

    // The used indexes, sorted ascending.
    const CLQBinaryArray32& GetUsed() const { return m_used; }
    int32_t GetPageCountMade() const;
    // The elements stored in the pages; equals the count of used indexes.
    int32_t CountPlaced() const;

protected:
    // A new element for this table, owned by the caller; null when memory runs out.
    virtual CExTableElem* MakeElement() = 0;
    // Called when InsertAt has moved the elements at index and above up by one and stored
    // the element (null: none) at the index.
    virtual void OnInserted(int32_t, const CExTableElem*) {}

private:
    CExTableElem** EnsurePage(int32_t page);
    // Stores the element at the index (making its page); false when the page cannot be made.
    bool Place(int32_t index, CExTableElem* element);

    using Page = std::unique_ptr<CExTableElem*[]>; // kPageSize owned element pointers

    CLQBinaryArray32 m_used;
    std::unique_ptr<Page[]> m_pages; // m_pageSlots pages, null until made
    int32_t m_pageSlots = 0;
};
