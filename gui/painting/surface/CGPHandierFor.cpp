/*
 * Asks the surface for its handier once, keeping m_own as fallback.
 */
#include "gui/painting/surface/CGPHandierFor.h"

#include "GP/IGPSurface.h"

CGPHandierFor::CGPHandierFor(IGPSurface& surface) : m_own(surface), m_handier(surface.GetHandier())
{
    if (m_handier == nullptr)
        m_handier = &m_own;
}
