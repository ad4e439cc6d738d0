#include "gui/richtext/grid/CExTableRanges.h"

#include <new>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/richtext/grid/CExTableRange.h"

// note [range index]
// Every add looks for an equal range first, so a list built by single adds would compare
// each new range with all before it. The list files its ranges twice (CExTableRangeIndex):
// by pointer, which ranges are linked, and by kind and cells, the first linked range in
// list order of each key. Link and Unlink keep both. A range whose cells change in place
// (a selection's handle drop) moves CExTableRange::CellsEpoch(), and the next look-up files
// the whole list again, which also finds the rare twins such a move leaves; while twins
// exist an unlink drops the index, so that the next filing puts the next one in list order
// under the key. When memory runs out the index is dropped and the walks answer until the
// list can be filed again.

CExTableRanges::~CExTableRanges()
{
    RemoveAll();
}

void CExTableRanges::DropIndex() const
{
    m_index.Clear();
    m_indexed = false;
    m_twins = false;
}

bool CExTableRanges::EnsureIndex() const
{
    if (m_indexed && m_indexEpoch == CExTableRange::CellsEpoch())
        return true;
    DropIndex();
    try {
        for (CExTableRange* range = First(); range != nullptr; range = Next(range))
            m_twins = !m_index.Insert(range) || m_twins;
    } catch (const std::bad_alloc&) {
        DropIndex();
        return false;
    }
    m_indexEpoch = CExTableRange::CellsEpoch();
    m_indexed = true;
    return true;
}

// One look-up finds an equal range or files the new one; without an index the walk does.
bool CExTableRanges::LinkUnlessEqual(CExTableRange* range)
{
    if (EnsureIndex()) {
        try {
            if (!m_index.InsertUnlessEqual(range))
                return false;
            AddTail(range);
            return true;
        } catch (const std::bad_alloc&) {
            DropIndex();
        }
    }
    if (FindEqual(range) != nullptr)
        return false;
    AddTail(range);
    return true;
}

// The index lets go before the list does: the release may free the range. A range whose
// cells moved since it was filed cannot be found by them: the list is filed again later.
void CExTableRanges::Unlink(CExTableRange* range)
{
    if (m_indexed && m_indexEpoch == CExTableRange::CellsEpoch() && !m_twins)
        m_index.Erase(range);
    else
        DropIndex();
    Remove(range);
}

void CExTableRanges::RemoveAll()
{
    DropIndex();
    m_indexed = true;
    m_indexEpoch = CExTableRange::CellsEpoch();
    CLQObjectList3::RemoveAll();
}

CExTableRange* CExTableRanges::First() const
{
    CLQObjectNode3* sentinel = GetSentinel();
    if (sentinel == nullptr || sentinel->GetNext() == sentinel)
        return nullptr;
    return static_cast<CExTableRange*>(sentinel->GetNext());
}

CExTableRange* CExTableRanges::Next(const CExTableRange* range) const
{
    CLQObjectNode3* next = range->GetNext();
    return next == GetSentinel() ? nullptr : static_cast<CExTableRange*>(next);
}

CExTableRange* CExTableRanges::AddMade(CExTableRange* range, bool clear)
{
    if (range == nullptr)
        return nullptr;
    if (clear)
        RemoveAll();
    if (!LinkUnlessEqual(range)) {
        delete range;
        return nullptr;
    }
    return range;
}

CExTableRange* CExTableRanges::AddRange(int32_t top, int32_t left, int32_t bottom, int32_t right, bool clear)
{
    return AddMade(new (std::nothrow) CExTableRange(top, left, bottom, right, 0), clear);
}

CExTableRange* CExTableRanges::AddSpan(int32_t first, int32_t last, bool rows, bool clear)
{
    return AddMade(new (std::nothrow) CExTableRange(first, last, rows, 0), clear);
}

bool CExTableRanges::AddObject(CExTableRange* range, bool clear, bool releaseOnDuplicate)
{
    if (range == nullptr)
        return false;
    if (clear)
        RemoveAll();
    if (!LinkUnlessEqual(range)) {
        if (releaseOnDuplicate)
            range->Release();
        return false;
    }
    return true;
}

CExTableRange* CExTableRanges::AddCopy(const CExTableRange* range, bool clear)
{
    if (range == nullptr)
        return nullptr;
    return AddMade(new (std::nothrow) CExTableRange(*range, 0), clear);
}

// A list copied into itself stays as it is (every copy equal to its original); clearing it
// first would free the ranges being copied.
void CExTableRanges::AddCopies(const CExTableRanges* other, bool clear)
{
    if (other == nullptr || other == this)
        return;
    bool first = true;
    for (CExTableRange* range = other->First(); range != nullptr; range = other->Next(range)) {
        (void)AddCopy(range, clear && first);
        first = false;
    }
}

CExTableRange* CExTableRanges::FindAt(int32_t row, int32_t column, bool* isTopLeft) const
{
    for (CExTableRange* range = First(); range != nullptr; range = Next(range)) {
        if (range->Contains(row, column)) {
            if (isTopLeft != nullptr)
                *isTopLeft = row == range->GetFirstRow() && column == range->GetFirstColumn();
            return range;
        }
    }
    return nullptr;
}

CExTableRange* CExTableRanges::FindCovering(int32_t index, bool rows) const
{
    for (CExTableRange* range = First(); range != nullptr; range = Next(range)) {
        const CGPRect& cells = range->GetCells();
        const bool covers =
            rows ? index >= cells.top && index <= cells.bottom : index >= cells.left && index <= cells.right;
        if (covers)
            return range;
    }
    return nullptr;
}

CExTableRange* CExTableRanges::FindEqual(const CExTableRange* range) const
{
    if (range == nullptr)
        return nullptr;
    if (EnsureIndex())
        return m_index.FindEqual(*range);
    for (CExTableRange* each = First(); each != nullptr; each = Next(each)) {
        ++m_walked;
        if (each->IsSameAs(*range))
            return each;
    }
    return nullptr;
}

bool CExTableRanges::Contains(const CExTableRange* range) const
{
    if (range == nullptr)
        return false;
    if (EnsureIndex())
        return m_index.Contains(range);
    for (CExTableRange* each = First(); each != nullptr; each = Next(each)) {
        ++m_walked;
        if (each == range)
            return true;
    }
    return false;
}

CExTableRange* CExTableRanges::FindAtPoint(const CGPPoint& point) const
{
    for (CExTableRange* range = First(); range != nullptr; range = Next(range)) {
        const CGPRect& pixels = range->GetPixels();
        if (point.x >= pixels.left && point.x < pixels.right && point.y >= pixels.top &&
            point.y < pixels.bottom)
            return range;
    }
    return nullptr;
}

void CExTableRanges::RemoveRange(CExTableRange* range)
{
    if (Contains(range))
        Unlink(range);
}

void CExTableRanges::RemoveOverlappingCells(const CGPRect& cells)
{
    CExTableRange* range = First();
    while (range != nullptr) {
        CExTableRange* next = Next(range);
        if (range->Overlaps(cells))
            Unlink(range);
        range = next;
    }
}

void CExTableRanges::RemoveOverlapping(int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    CGPRect cells;
    cells.SetRect(left, top, right, bottom, CGPRect::Order::Normalize);
    RemoveOverlappingCells(cells);
}

void CExTableRanges::RemoveOverlappingSpan(int32_t first, int32_t last, bool columns)
{
    const CExTableRange span(first, last, !columns, 1);
    RemoveOverlappingCells(span.GetCells());
}

namespace {

bool GrowToFirstOverlap(const CExTableRanges& list, CGPRect& rect, bool pixels)
{
    for (CExTableRange* range = list.First(); range != nullptr; range = list.Next(range)) {
        const CGPRect& other = pixels ? range->GetPixels() : range->GetCells();
        const bool overlaps = other.left <= rect.right && rect.left <= other.right &&
                              other.top <= rect.bottom && rect.top <= other.bottom;
        if (!overlaps)
            continue;
        rect.left = other.left < rect.left ? other.left : rect.left;
        rect.top = other.top < rect.top ? other.top : rect.top;
        rect.right = other.right > rect.right ? other.right : rect.right;
        rect.bottom = other.bottom > rect.bottom ? other.bottom : rect.bottom;
        return true;
    }
    return false;
}

} // namespace

bool CExTableRanges::ExpandToMerges(CGPRect& cells) const
{
    return GrowToFirstOverlap(*this, cells, false);
}

bool CExTableRanges::ExpandToMergesPixels(CGPRect& pixels) const
{
    return GrowToFirstOverlap(*this, pixels, true);
}
