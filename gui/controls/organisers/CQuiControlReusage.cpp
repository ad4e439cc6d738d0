#include "gui/controls/organisers/CQuiControlReusage.h"

#include <algorithm>

#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/composition/CLODemander.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// note [recent list]
// The list is a ring: AddRecent writes at the next position and moves it on, starting again
// at 0 after the last place, so the place at the next position holds the oldest control.
// RemoveRecent keeps that order: before the next position the newer entries move one place
// down and the next position follows them; after it the older entries (from the next
// position up to the gap) move one place up, leaving the oldest place empty.

namespace {

constexpr uint16_t kPositionInvalidBit = 0x8000;

void ReleaseControl(IQuiControl* control)
{
    if (control != nullptr)
        control->Release();
}

} // namespace

CLODemander* DemanderHolding(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    return widget != nullptr ? dynamic_cast<CLODemander*>(widget->GetParent()) : nullptr;
}

int32_t ClampReusageCount(int32_t count)
{
    return std::clamp(count, int32_t{1}, CQuiControlReusage::kMaxCount);
}

CQuiControlReusage::CQuiControlReusage(int32_t poolCount, int32_t recentSize)
    : m_pools(static_cast<size_t>(poolCount)),
      m_recent(static_cast<size_t>(std::clamp(recentSize, int32_t{0}, kMaxCount)), nullptr)
{
}

CQuiControlReusage::~CQuiControlReusage()
{
    // Each list is emptied before its controls go: releasing one may run application code.
    for (Pool& pool : m_pools) {
        std::vector<IQuiControl*> kept = std::move(pool.kept);
        pool.kept.clear();
        std::for_each(kept.begin(), kept.end(), ReleaseControl);
    }
    std::vector<IQuiControl*> recent = std::move(m_recent);
    m_recent.clear();
    std::for_each(recent.begin(), recent.end(), ReleaseControl);
}

bool CQuiControlReusage::Keep(uint8_t key, IQuiControl* control)
{
    Pool& pool = PoolOf(key);
    if (!pool.enabled || control == nullptr || static_cast<int32_t>(pool.kept.size()) + 1 > pool.capacity)
        return false;
    pool.kept.push_back(control);
    control->AddRef();
    return true;
}

IQuiControl* CQuiControlReusage::Take(uint8_t key)
{
    Pool& pool = PoolOf(key);
    if (!pool.enabled || pool.kept.empty())
        return nullptr;
    IQuiControl* control = pool.kept.back();
    pool.kept.pop_back();
    return control;
}

int32_t CQuiControlReusage::GetCapacity(uint8_t key)
{
    return PoolOf(key).capacity;
}

void CQuiControlReusage::SetCapacity(uint8_t key, int32_t count)
{
    PoolOf(key).capacity = ClampReusageCount(count);
}

int16_t CQuiControlReusage::AddRecent(IQuiControl* control, IQuiControl** displaced)
{
    if (displaced != nullptr)
        *displaced = nullptr;
    if (control == nullptr || m_recent.empty())
        return -1;
    if (m_next >= m_recent.size())
        m_next = 0;
    control->AddRef();
    IQuiControl* previous = std::exchange(m_recent[m_next], control);
    const uint16_t position = m_next++;
    if (displaced != nullptr)
        *displaced = previous;
    else
        ReleaseControl(previous);
    return static_cast<int16_t>(position);
}

IQuiControl* CQuiControlReusage::GetRecent(uint16_t position)
{
    if ((position & kPositionInvalidBit) != 0 || position >= m_recent.size())
        return nullptr;
    return m_recent[position];
}

void CQuiControlReusage::MoveRecent(size_t from, size_t to)
{
    IQuiControl* control = std::exchange(m_recent[from], nullptr);
    m_recent[to] = control;
    CLODemander* demander = DemanderHolding(control);
    if (demander != nullptr && demander->GetRecentPosition() == static_cast<int16_t>(from))
        demander->SetRecentPosition(static_cast<int16_t>(to));
}

void CQuiControlReusage::RemoveRecent(uint16_t position)
{
    if ((position & kPositionInvalidBit) != 0 || position >= m_recent.size())
        return;
    // see note [recent list]
    IQuiControl* removed = std::exchange(m_recent[position], nullptr);
    if (position < m_next) {
        for (size_t at = position; at + 1 < m_next; ++at)
            MoveRecent(at + 1, at);
        --m_next;
    } else if (position > m_next) {
        for (size_t at = position; at > m_next; --at)
            MoveRecent(at - 1, at);
    }
    ReleaseControl(removed);
}
