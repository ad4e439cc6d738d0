#include "gui/richtext/states/CExPlacementQueue.h"

#include <utility>

#include "GP/IGPTextObjectPlacer.h"

void CExPlacementQueue::Add(IQXVObject* object)
{
    if (object != nullptr)
        m_objects.push_back(RefPtr<IQXVObject>(object));
}

// FIXME: the external seat element is to learn whether its object was placed or is still
// pending; the queue tells it once that element exists.
void CExPlacementQueue::EndOfRow(IGPTextObjectPlacer* placer, bool endsAtLineFeed, int32_t y,
                                 int32_t totalHeight)
{
    if (placer == nullptr)
        return;
    // The placer calls out to the host: work on a taken list, so that nothing it does to the
    // queue meanwhile is lost or walked twice.
    std::vector<RefPtr<IQXVObject>> offered;
    offered.swap(m_objects);
    for (RefPtr<IQXVObject>& object : offered) {
        if (endsAtLineFeed || placer->AcceptsNow(object.Get()))
            placer->Place(object.Get(), 0, y, totalHeight);
        else
            m_objects.push_back(std::move(object));
    }
}
