#include "gui/richtext/grid/CExTableAxises.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "gui/richtext/grid/CExTableAxis.h"
#include "gui/richtext/grid/CExTableRow.h"

CExTableAxises::CExTableAxises(int32_t count, uint16_t defaultSize)
    : m_sized(CompareInt32), m_defaultSize(defaultSize),
      m_count(count < 0 || count > kMaxCount ? kMaxCount : count)
{
}

CExTableAxis* CExTableAxises::GetAxis(int32_t index, bool create)
{
    if (!IsAddressable(index))
        return nullptr;
    CExTableElem* element = GetAt(index, create);
    return element != nullptr && element->IsTypeOf(2) ? static_cast<CExTableAxis*>(element) : nullptr;
}

CExTableAxis* CExTableAxises::FindAxis(int32_t index) const
{
    if (!IsAddressable(index))
        return nullptr;
    CExTableElem* element = Find(index);
    return element != nullptr && element->IsTypeOf(2) ? static_cast<CExTableAxis*>(element) : nullptr;
}

int32_t CExTableAxises::GetSize(int32_t index) const
{
    ++m_sizesRead;
    if (!IsAddressable(index) || IsHidden(index))
        return 0;
    CExTableElem* element = Find(index);
    if (element == nullptr)
        return m_defaultSize;
    if (!element->IsTypeOf(2))
        return 0; // a group end mark
    const uint16_t own = static_cast<CExTableAxis*>(element)->GetSize();
    return own == CExTableAxis::kDefaultSize ? m_defaultSize : own;
}

void CExTableAxises::SetSize(int32_t index, uint16_t size)
{
    CExTableAxis* axis = GetAxis(index, true);
    if (axis == nullptr || m_sized.InsertSorted(&index) < 0)
        return; // not noted as sized, so the size must not change
    axis->SetSize(size);
}

// The sized indexes move with the elements; one carried past the last index goes with its
// element. An inserted element is noted as sized: an end mark has no size at all.
void CExTableAxises::OnInserted(int32_t index, const CExTableElem* element)
{
    int32_t first = m_sized.GetCount();
    (void)m_sized.FindSorted(&index, &first);
    std::vector<int32_t> moved;
    while (m_sized.GetCount() > first) {
        const int32_t last = m_sized.GetAt(m_sized.GetCount() - 1);
        (void)m_sized.RemoveAt(m_sized.GetCount() - 1);
        if (last + 1 < kCapacity)
            moved.push_back(last + 1);
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        (void)m_sized.InsertAt(m_sized.GetCount(), *it);
    if (element != nullptr)
        (void)m_sized.InsertSorted(&index);
}

bool CExTableAxises::Hide(int32_t first, int32_t last)
{
    if (m_hidden == nullptr) {
        m_hidden.reset(new (std::nothrow) CIntRangeSet);
        if (m_hidden == nullptr)
            return false;
    }
    return m_hidden->AddRange(first, last);
}

int32_t CExTableAxises::CountSized(int32_t first, int32_t last) const
{
    const CLQBinaryArray32& used = m_sized;
    int32_t low = 0;
    int32_t high = 0;
    const int32_t after = last + 1;
    (void)used.FindSorted(&first, &low);
    (void)used.FindSorted(&after, &high);
    return high - low;
}

// Every sized index in first .. last adds its size minus the default (a hidden one or an end
// mark counts 0, so it takes the default off); every other index has the default size.
int64_t CExTableAxises::SumOwnDifferences(int32_t first, int32_t last) const
{
    const CLQBinaryArray32& used = m_sized;
    int32_t position = 0;
    (void)used.FindSorted(&first, &position);
    int64_t sum = 0;
    for (; position < used.GetCount(); ++position) {
        const int32_t index = used.GetAt(position);
        if (index > last)
            break;
        sum += GetSize(index) - m_defaultSize;
    }
    return sum;
}

int64_t CExTableAxises::CountHiddenWithoutElement(int32_t first, int32_t last) const
{
    if (m_hidden == nullptr)
        return 0;
    int64_t count = 0;
    for (int32_t i = 0; i < m_hidden->GetCount(); ++i) {
        const CIntRangeSet::Range& range = m_hidden->GetRange(i);
        const int32_t low = std::max(range.low, first);
        const int32_t high = std::min(range.high, last);
        if (low <= high)
            count += static_cast<int64_t>(high) - low + 1 - CountSized(low, high);
    }
    return count;
}

int64_t CExTableAxises::SumSizes(int32_t first, int32_t last) const
{
    first = std::max(first, 0);
    last = std::min(last, m_count - 1);
    if (first > last)
        return 0;
    const int64_t span = static_cast<int64_t>(last) - first + 1;
    return (span - CountHiddenWithoutElement(first, last)) * m_defaultSize + SumOwnDifferences(first, last);
}

// The first index whose end is at or past the offset, found in one pass over the used
// indexes: the default runs between them are crossed by division. Without hidden indexes
// only. -1 past the end.
int32_t CExTableAxises::FirstEndingAtOrAfter(int32_t offset) const
{
    const CLQBinaryArray32& used = m_sized;
    int64_t start = 0;
    int32_t next = 0; // the first index not yet crossed
    for (int32_t position = 0; position <= used.GetCount(); ++position) {
        const int32_t element =
            position < used.GetCount() ? std::min(used.GetAt(position), m_count) : m_count;
        const int64_t runEnd = start + static_cast<int64_t>(element - next) * m_defaultSize;
        if (element > next && offset <= runEnd) {
            const int64_t step =
                m_defaultSize > 0 ? (offset - start + m_defaultSize - 1) / m_defaultSize - 1 : 0;
            return next + static_cast<int32_t>(std::max<int64_t>(step, 0));
        }
        if (element >= m_count)
            break;
        start = runEnd + GetSize(element);
        if (offset <= start)
            return element;
        next = element + 1;
    }
    return -1;
}

int32_t CExTableAxises::BisectEndingAtOrAfter(int32_t offset) const
{
    int32_t low = 0;
    int32_t high = m_count - 1;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (SumSizes(0, middle) < offset)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// see note [axis offsets].
int32_t CExTableAxises::IndexAt(int32_t offset, int32_t* end, int32_t knownOffset, int32_t knownIndex) const
{
    if (m_count <= 0 || offset < 0)
        return -1;
    int32_t index = -1;
    if (m_hidden == nullptr)
        index = FirstEndingAtOrAfter(offset);
    else
        index = WalkFromEstimate(offset, knownOffset, knownIndex);
    if (index >= 0 && end != nullptr)
        *end =
            static_cast<int32_t>(std::min<int64_t>(SumSizes(0, index), std::numeric_limits<int32_t>::max()));
    return index;
}

// With hidden runs the default-size estimate is refined by walking; when its end is far from
// the offset the sums are bisected first.
int32_t CExTableAxises::WalkFromEstimate(int32_t offset, int32_t knownOffset, int32_t knownIndex) const
{
    int64_t estimate = knownIndex;
    if (m_defaultSize > 0)
        estimate += (static_cast<int64_t>(offset) - knownOffset) / m_defaultSize;
    int32_t index = static_cast<int32_t>(std::clamp<int64_t>(estimate, 0, m_count - 1));
    int64_t indexEnd = SumSizes(0, index);
    const int64_t far = kFarWalk * std::max<int64_t>(m_defaultSize, 1);
    if (indexEnd - offset > far || offset - indexEnd > far) {
        if (SumSizes(0, m_count - 1) < offset)
            return -1;
        index = BisectEndingAtOrAfter(offset);
        indexEnd = SumSizes(0, index);
    }
    while (indexEnd < offset) {
        if (index + 1 >= m_count)
            return -1;
        indexEnd += GetSize(++index);
    }
    while (offset < indexEnd - GetSize(index)) {
        indexEnd -= GetSize(index);
        if (--index < 0)
            return -1;
    }
    return index;
}

CExTableElem* CExTableRows::MakeElement()
{
    return new (std::nothrow) CExTableRow(m_cellsChanged);
}

void CExTableRows::OnInserted(int32_t index, const CExTableElem* element)
{
    CExTableAxises::OnInserted(index, element);
    if (m_cellsChanged != nullptr)
        *m_cellsChanged = true;
}

CExTableElem* CExTableColumns::MakeElement()
{
    return new (std::nothrow) CExTableColumn;
}
