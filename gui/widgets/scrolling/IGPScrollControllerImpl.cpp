#include "gui/widgets/scrolling/IGPScrollControllerImpl.h"

#include <algorithm>

void IGPScrollControllerImpl::AttachScroller(IGPScrollerListener* scroller, ScrollerList list)
{
    std::vector<IGPScrollerListener*>& scrollers = m_lists[static_cast<int>(list)];
    if (scroller != nullptr && std::find(scrollers.begin(), scrollers.end(), scroller) == scrollers.end())
        scrollers.push_back(scroller);
}

void IGPScrollControllerImpl::DetachScroller(IGPScrollerListener* scroller)
{
    for (std::vector<IGPScrollerListener*>& scrollers : m_lists)
        std::erase(scrollers, scroller);
}

void IGPScrollControllerImpl::TellScrollers(ScrollerList list, bool flag, float position, int32_t extra)
{
    const std::vector<IGPScrollerListener*> scrollers = m_lists[static_cast<int>(list)];
    for (IGPScrollerListener* scroller : scrollers) {
        const std::vector<IGPScrollerListener*>& current = m_lists[static_cast<int>(list)];
        if (std::find(current.begin(), current.end(), scroller) != current.end())
            scroller->OnControllerScroll(this, flag, position, extra);
    }
}
