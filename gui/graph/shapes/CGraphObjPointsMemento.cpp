/*
 * Keeps a copy of a point object's points, so that later edits of the object do not change the
 * saved state, and finds the memento behind a plain object.
 */
#include "gui/graph/shapes/CGraphObjPointsMemento.h"

#include "common/text/LQText.h"

// m_count must stay declared before m_points, whose length is computed from it. Without points one
// zero point is stored while the count stays 0, so GetPoints has an element to point at.
CGraphObjPointsMemento::CGraphObjPointsMemento(const CGPPoint* points, int count)
    : m_count(points != nullptr && count > 0 ? count : 0), m_points(m_count > 0 ? m_count : 1)
{
    for (int index = 0; index < m_count; ++index)
        m_points[index] = points[index];
}

bool CGraphObjPointsMemento::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, kKindName);
}

CGraphObjPointsMemento* GraphObjPointsMementoOf(IQXVObject* object)
{
    if (object == nullptr || !object->IsKindOf(CGraphObjPointsMemento::kKindName))
        return nullptr;
    return static_cast<CGraphObjPointsMemento*>(object);
}
