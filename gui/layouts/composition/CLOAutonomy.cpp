/*
 * Lends the widgets below it a separate map manager during mouse input by swapping it into the
 * event record around the base class call and restoring the previous one afterwards.
 */
#include "gui/layouts/composition/CLOAutonomy.h"

#include <new>

#include "gui/painting/maps/IGPMapManagerImpl.h"
#include "gui/widgets/core/CWidgetInputEvent.h"

CLOAutonomy::CLOAutonomy(uint32_t initialCount)
    : CLQWidgetIncarnate(static_cast<IGPWidgetImpl*>(nullptr), initialCount)
{
}

CLOAutonomy::~CLOAutonomy()
{
    if (m_mapManager != nullptr)
        m_mapManager->Destroy();
}

IGPMapManagerImpl* CLOAutonomy::GetMapManager(bool create)
{
    if (m_mapManager == nullptr && create)
        m_mapManager = new (std::nothrow) IGPMapManagerImpl();
    return m_mapManager;
}

bool CLOAutonomy::OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event)
{
    if (event == nullptr)
        return CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    IGPMapManager* previous = event->mapManager;
    // Before GetMapManager(true) has made one, this puts null in the record, so the outer manager
    // is hidden from the subtree either way.
    event->mapManager = m_mapManager;
    const bool handled = CLQWidgetIncarnate::OnMouse(point, captureSlot, event);
    event->mapManager = previous;
    return handled;
}
