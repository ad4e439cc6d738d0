#include "gui/layouts/lists/CWidgetSeatArray.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "gui/widgets/seats/CWidgetSeatArrayNode.h"

// note [array numbering]
// Every seat answers its index as its position, and a seat inserted or removed moves the
// places of all the seats behind it. So that an insertion at the front costs no more than
// moving the pointers, a seat keeps its index counted from the array's origin: its place is
// the kept index less the origin (modulo 2^32). A change renumbers the shorter side: the
// seats that moved, or those before the change after moving the origin by the step, which
// moves every kept index at once. A seat that leaves the array keeps the place it had.

namespace {

constexpr int32_t kFirstSeatRoom = 16;

} // namespace

CWidgetSeatArray::~CWidgetSeatArray()
{
    Free();
}

void CWidgetSeatArray::StorageDeleter::operator()(CWidgetSeatArrayNode** seats) const
{
    ::operator delete(seats);
}

IGPWidgetSeatImpl* CWidgetSeatArray::GetAt(int32_t index) const
{
    return index >= 0 && index < m_count ? m_seats[index] : nullptr;
}

bool CWidgetSeatArray::MakeRoom()
{
    if (m_count < m_capacity)
        return true;
    if (m_capacity == INT32_MAX)
        return false;
    const int32_t capacity =
        m_capacity == 0 ? kFirstSeatRoom : (m_capacity > INT32_MAX / 2 ? INT32_MAX : m_capacity * 2);
    // 64-bit arithmetic: on the 32-bit target the byte count can pass size_t.
    const uint64_t bytes = static_cast<uint64_t>(capacity) * sizeof(CWidgetSeatArrayNode*);
    if (bytes > SIZE_MAX)
        return false;
    std::unique_ptr<CWidgetSeatArrayNode*[], StorageDeleter> grown(
        static_cast<CWidgetSeatArrayNode**>(::operator new(static_cast<size_t>(bytes), std::nothrow)));
    if (!grown)
        return false;
    std::copy_n(m_seats.get(), m_count, grown.get());
    m_seats = std::move(grown);
    m_capacity = capacity;
    return true;
}

// See note [array numbering].
void CWidgetSeatArray::StepSeats(int32_t before, int32_t first, int32_t step)
{
    CWidgetSeatArrayNode* const* seats = m_seats.get();
    if (m_count - first <= before) {
        for (int32_t index = first; index < m_count; ++index)
            seats[index]->StepIndex(step);
        return;
    }
    m_origin -= static_cast<uint32_t>(step);
    for (int32_t index = 0; index < before; ++index)
        seats[index]->StepIndex(-step);
}

int32_t CWidgetSeatArray::InsertAt(int32_t index, IGPWidgetSeatImpl* seat)
{
    auto* node = dynamic_cast<CWidgetSeatArrayNode*>(seat);
    if (index < 0 || index > m_count || node == nullptr || !MakeRoom())
        return -1;
    std::copy_backward(m_seats.get() + index, m_seats.get() + m_count, m_seats.get() + m_count + 1);
    m_seats[index] = node;
    ++m_count;
    StepSeats(index, index + 1, 1);
    node->SetNumbering(&m_origin, index);
    return index;
}

bool CWidgetSeatArray::RemoveAt(int32_t index)
{
    if (index < 0 || index >= m_count)
        return false;
    m_seats[index]->SetNumbering(nullptr, index);
    std::copy(m_seats.get() + index + 1, m_seats.get() + m_count, m_seats.get() + index);
    --m_count;
    StepSeats(index, index, -1);
    return true;
}

void CWidgetSeatArray::Free()
{
    for (int32_t index = 0; index < m_count; ++index)
        m_seats[index]->SetNumbering(nullptr, index);
    m_seats.reset();
    m_count = 0;
    m_capacity = 0;
}
