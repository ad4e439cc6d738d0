#include "gui/controls/table/CQuiRichTableRange.h"

#include <new>

#include "gui/richtext/grid/CExTableRange.h"
#include "gui/richtext/grid/CExTableRanges.h"

CQuiRichTableRangeImpl* CQuiRichTableRangeImpl::NewOwning()
{
    auto* ranges = new (std::nothrow) CExTableRanges();
    if (ranges == nullptr)
        return nullptr;
    auto* made = new (std::nothrow) CQuiRichTableRangeImpl(ranges, 0, nullptr);
    if (made == nullptr)
        delete ranges;
    return made;
}

CQuiRichTableRangeImpl* CQuiRichTableRangeImpl::NewBorrowing(CExTableRanges* ranges, IGPWidgetImpl* holder)
{
    if (ranges == nullptr)
        return nullptr;
    return new (std::nothrow) CQuiRichTableRangeImpl(ranges, kBorrowed, holder);
}

CExTableRanges* CQuiRichTableRangeImpl::RangesOf(IQuiRichTableRange* range)
{
    auto* impl = dynamic_cast<CQuiRichTableRangeImpl*>(range);
    return impl != nullptr ? impl->m_ranges : nullptr;
}

CQuiRichTableRangeImpl::CQuiRichTableRangeImpl(CExTableRanges* ranges, uint8_t flags, IGPWidgetImpl* holder)
    : m_flags(flags), m_ranges(ranges), m_holder(holder)
{
}

// A borrowed list stays with its table; the holder reference goes after it is no longer read.
CQuiRichTableRangeImpl::~CQuiRichTableRangeImpl()
{
    if (!IsBorrowing()) {
        m_ranges->RemoveAll();
        delete m_ranges;
    }
}

int CQuiRichTableRangeImpl::Release()
{
    const int left = --m_count;
    if (left == 0)
        delete this;
    return left;
}

CExTableRange* CQuiRichTableRangeImpl::AddCells(int32_t top, int32_t left, int32_t bottom, int32_t right,
                                                bool clear)
{
    return m_ranges->AddRange(top, left, bottom, right, clear);
}

CExTableRange* CQuiRichTableRangeImpl::AddLines(int32_t first, int32_t last, bool rows, bool clear)
{
    return m_ranges->AddSpan(first, last, rows, clear);
}

// Only a range of this list is unlinked: another list's range must not be taken out of it
// through this one, and a range removed before is no longer read.
void CQuiRichTableRangeImpl::RemoveRange(CExTableRange* range)
{
    m_ranges->RemoveRange(range);
}

void CQuiRichTableRangeImpl::RemoveTouching(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_ranges->RemoveOverlapping(top, left, bottom, right);
}

void CQuiRichTableRangeImpl::RemoveLines(int32_t first, int32_t last, bool rows)
{
    m_ranges->RemoveOverlappingSpan(first, last, !rows);
}
