#include "gui/richtext/grid/CExTableElems.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "gui/richtext/grid/CExTableElem.h"

CExTableElems::CExTableElems() : m_used(CompareInt32) {}

CExTableElems::~CExTableElems()
{
    for (int32_t i = 0; i < m_used.GetCount(); ++i)
        delete Find(m_used.GetAt(i));
}

int32_t CExTableElems::GetPageCountMade() const
{
    int32_t made = 0;
    for (int32_t slot = 0; slot < m_pageSlots; ++slot)
        made += m_pages[slot] != nullptr ? 1 : 0;
    return made;
}

int32_t CExTableElems::CountPlaced() const
{
    int32_t placed = 0;
    for (int32_t slot = 0; slot < m_pageSlots; ++slot) {
        const CExTableElem* const* page = m_pages[slot].get();
        for (int32_t place = 0; page != nullptr && place < kPageSize; ++place)
            placed += page[place] != nullptr ? 1 : 0;
    }
    return placed;
}

// The page list doubles, up to kPageCount slots, when a page past its end is made.
CExTableElem** CExTableElems::EnsurePage(int32_t page)
{
    if (page >= m_pageSlots) {
        const int32_t slots = std::min(std::max(page + 1, m_pageSlots * 2), kPageCount);
        std::unique_ptr<Page[]> grown(new (std::nothrow) Page[static_cast<size_t>(slots)]);
        if (grown == nullptr)
            return nullptr;
        for (int32_t slot = 0; slot < m_pageSlots; ++slot)
            grown[slot] = std::move(m_pages[slot]);
        m_pages = std::move(grown);
        m_pageSlots = slots;
    }
    if (m_pages[page] == nullptr)
        m_pages[page].reset(new (std::nothrow) CExTableElem*[kPageSize]());
    return m_pages[page].get();
}

CExTableElem* CExTableElems::GetAt(int32_t index, bool create)
{
    if (index < 0 || index >= kCapacity)
        return nullptr;
    CExTableElem** page = EnsurePage(index / kPageSize);
    if (page == nullptr)
        return nullptr; // a page that cannot be made reads as empty
    CExTableElem*& slot = page[index % kPageSize];
    if (slot != nullptr || !create)
        return slot;
    CExTableElem* made = MakeElement();
    if (made == nullptr)
        return nullptr;
    if (m_used.InsertSorted(&index) < 0) {
        delete made;
        return nullptr;
    }
    slot = made;
    return made;
}

bool CExTableElems::Place(int32_t index, CExTableElem* element)
{
    CExTableElem** page = EnsurePage(index / kPageSize);
    if (page == nullptr)
        return false;
    page[index % kPageSize] = element;
    return true;
}

// Only the used indexes at or above the insertion point move, from the top down, so the
// work follows the elements rather than the pages. The moved indexes are taken off the end
// of the used array and put back one higher, which keeps it sorted.
bool CExTableElems::InsertAt(int32_t index, CExTableElem* element)
{
    if (index < 0 || index >= kCapacity)
        return false;
    int32_t first = m_used.GetCount();
    (void)m_used.FindSorted(&index, &first);
    std::vector<int32_t> moved;
    moved.reserve(static_cast<size_t>(m_used.GetCount() - first));
    while (m_used.GetCount() > first) {
        const int32_t from = m_used.GetAt(m_used.GetCount() - 1);
        (void)m_used.RemoveAt(m_used.GetCount() - 1);
        CExTableElem* moving = Find(from);
        m_pages[from / kPageSize][from % kPageSize] = nullptr; // the page exists: it holds the element
        if (from + 1 >= kCapacity || !Place(from + 1, moving))
            delete moving; // nowhere to go: past the last index, or no page for it
        else
            moved.push_back(from + 1);
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        (void)m_used.InsertAt(m_used.GetCount(), *it);
    if (element != nullptr && (!Place(index, element) || m_used.InsertSorted(&index) < 0)) {
        (void)Place(index, nullptr);
        delete element;
        element = nullptr;
    }
    OnInserted(index, element);
    return true;
}
