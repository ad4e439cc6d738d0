/*
 * Keeps areas in a ring known by its last member, so appending and reaching the first area need no
 * walk; where areas overlap, the earliest appended one answers the hit test.
 */
#include "gui/painting/maps/CGPMap.h"

#include <new>
#include <utility>

CGPMap::~CGPMap()
{
    if (m_tail == nullptr)
        return;
    CGPMapArea* area = m_tail->m_next;
    // Cutting the ring here gives the deleting loop a null to stop at.
    m_tail->m_next = nullptr;
    while (area != nullptr)
        delete std::exchange(area, area->m_next);
}

IGPMapArea* CGPMap::HitTest(const CGPPoint& point, int32_t width, int32_t height)
{
    if (m_tail == nullptr || width == 0 || height == 0)
        return nullptr;
    CGPMapArea* area = m_tail;
    do {
        area = area->m_next;
        if (area->Holds(point, width, height))
            return area;
    } while (area != m_tail);
    return nullptr;
}

IGPMapArea* CGPMap::AddArea(uint32_t id, uint32_t unit, const CGPRect& region)
{
    auto* area = new (std::nothrow) CGPMapArea;
    if (area == nullptr)
        return nullptr;
    area->SetId(id);
    area->SetUnit(unit);
    area->GetRegion()->AddRect(region);
    // With A and B in the ring, a new C points to A and B to C.
    area->m_next = m_tail != nullptr ? m_tail->m_next : area;
    if (m_tail != nullptr)
        m_tail->m_next = area;
    m_tail = area;
    return area;
}
