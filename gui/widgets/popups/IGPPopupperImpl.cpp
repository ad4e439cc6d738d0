#include "gui/widgets/popups/IGPPopupperImpl.h"

#include <algorithm>
#include <vector>

// note [popup closing]
// Start marks the popup running and, when it is given a window and the setting has a
// delay, runs the play timer on the window with the delay in milliseconds (at most
// 32,767,000, within 32 bits). The timer's step stops the timer and closes the popup with
// 0. Dismiss closes the anchor's service and, while each service closes willingly (Close
// answers true) and has an anchor service of its own, the next one outward. A chain that
// leads back to a service already closed ends there, so a cycle of services terminates;
// IsOwnedBy walks the chain the same way.

namespace {

constexpr uint32_t kMillisecondsPerSecond = 1000;

bool Seen(const std::vector<IGPPopupper*>& seen, IGPPopupper* service)
{
    return std::find(seen.begin(), seen.end(), service) != seen.end();
}

} // namespace

IGPPopupperImpl::IGPPopupperImpl() = default;

IGPPopupperImpl::~IGPPopupperImpl()
{
    if (IGPPopupperProvider* owner = m_owner) {
        m_owner = nullptr;
        owner->OnPopupperClosed(this);
    }
    m_anchorService.Reset();
    m_timer.StopPlay(CWidgetPlayTimer::kPlayTimerId);
}

bool IGPPopupperImpl::IsOwnedBy(const CGPPoint& point)
{
    std::vector<IGPPopupper*> seen{this};
    for (IGPPopupper* service = m_anchorService.Get(); service != nullptr && !Seen(seen, service);
         service = service->GetAnchorService()) {
        if (service->Contains(point))
            return true;
        seen.push_back(service);
    }
    return false;
}

int32_t IGPPopupperImpl::Start(IGPWindow* window, const CGPRect*)
{
    m_flags |= kRunning;
    const uint32_t delay = m_setting.GetDelay();
    if (window != nullptr && delay != 0)
        m_timer.StartPlay(window, delay * kMillisecondsPerSecond, true);
    return 0;
}

bool IGPPopupperImpl::Close(uint32_t)
{
    m_flags = static_cast<uint8_t>(m_flags & ~kRunning);
    return true;
}

void IGPPopupperImpl::Dismiss()
{
    std::vector<IGPPopupper*> seen{this};
    RefPtr<IGPPopupper> service = m_anchorService;
    while (service && !Seen(seen, service.Get())) {
        seen.push_back(service.Get());
        RefPtr<IGPPopupper> link = service->GetAnchorService();
        if (!service->Close(0) || !link)
            return;
        service = link;
    }
}

void IGPPopupperImpl::SetAnchorService(IGPPopupper* service)
{
    if (service != m_anchorService.Get())
        m_anchorService = service;
}

void IGPPopupperImpl::Place(const CGPRect& area, const CGPRect* callerRect, int32_t* width, int32_t* height,
                            CGPPoint* point)
{
    m_setting.Place(area, callerRect, width, height, point);
}

void IGPPopupperImpl::PlacePopup(const CGPRect& area, const CGPRect* callerRect, int32_t* width,
                                 int32_t* height, CGPPoint* point)
{
    if (width == nullptr || height == nullptr)
        return;
    *width = std::max(*width, 3);
    *height = std::max(*height, 3);
    Place(area, callerRect, width, height, point);
}

// The popupper is held across the close: a window-side close may let its last reference go.
void IGPPopupperImpl::CloseTimer::OnTimer(uint16_t, uint64_t)
{
    RefPtr<IGPPopupperImpl> protector(&m_popupper);
    StopPlay(kPlayTimerId);
    m_popupper.Close(0);
}
