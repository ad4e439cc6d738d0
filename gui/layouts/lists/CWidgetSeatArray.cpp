#include "gui/layouts/lists/CWidgetSeatArray.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr int32_t kFirstSeatRoom = 16;

} // namespace

void CWidgetSeatArray::StorageDeleter::operator()(IGPWidgetSeatImpl** seats) const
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
    const uint64_t bytes = static_cast<uint64_t>(capacity) * sizeof(IGPWidgetSeatImpl*);
    if (bytes > SIZE_MAX)
        return false;
    std::unique_ptr<IGPWidgetSeatImpl*[], StorageDeleter> grown(
        static_cast<IGPWidgetSeatImpl**>(::operator new(static_cast<size_t>(bytes), std::nothrow)));
    if (!grown)
        return false;
    std::copy_n(m_seats.get(), m_count, grown.get());
    m_seats = std::move(grown);
    m_capacity = capacity;
    return true;
}

int32_t CWidgetSeatArray::InsertAt(int32_t index, IGPWidgetSeatImpl* seat)
{
    if (index < 0 || index > m_count || !MakeRoom())
        return -1;
    std::copy_backward(m_seats.get() + index, m_seats.get() + m_count, m_seats.get() + m_count + 1);
    m_seats[index] = seat;
    ++m_count;
    return index;
}

bool CWidgetSeatArray::RemoveAt(int32_t index)
{
    if (index < 0 || index >= m_count)
        return false;
    std::copy(m_seats.get() + index + 1, m_seats.get() + m_count, m_seats.get() + index);
    --m_count;
    return true;
}

void CWidgetSeatArray::Renumber(int32_t from)
{
    IGPWidgetSeatImpl* const* seats = m_seats.get();
    for (int32_t index = from < 0 ? 0 : from; index < m_count; ++index)
        seats[index]->SetPosition(index);
}

void CWidgetSeatArray::Free()
{
    m_seats.reset();
    m_count = 0;
    m_capacity = 0;
}
