#include "gui/richtext/states/CExPlacementQueue.h"

#include <utility>

#include "GP/IGPTextObjectPlacer.h"
#include "gui/richtext/embedded/ObjectElements.h"

void CExPlacementQueue::Add(IQXVObject* object, CExTextExternalSeat* element)
{
    if (object != nullptr)
        m_entries.push_back({RefPtr<IQXVObject>(object), element});
}

void CExPlacementQueue::EndOfRow(IGPTextObjectPlacer* placer, bool endsAtLineFeed, int32_t y,
                                 int32_t totalHeight)
{
    if (placer == nullptr)
        return;
    // The placer calls out to the host: work on a taken list, so that nothing it does to the
    // queue meanwhile is lost or walked twice.
    std::vector<Entry> offered;
    offered.swap(m_entries);
    for (Entry& entry : offered) {
        const bool placed = endsAtLineFeed || placer->AcceptsNow(entry.object.Get());
        if (placed)
            placer->Place(entry.object.Get(), 0, y, totalHeight);
        if (entry.element != nullptr)
            entry.element->SetPlacement(placed ? ExPlacement::Placed : ExPlacement::Pending);
        if (!placed)
            m_entries.push_back(std::move(entry));
    }
}
