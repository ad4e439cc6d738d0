#pragma once

#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/object/CLQObjectImpl.h"
#include "common/patterns/IPATMementoImpl.h"

// The points of a point object when the memento was made. Not counted: its owner frees it
// with Destroy.
class CGraphObjPointsMemento final : public IPATMementoImpl, public CLQObjectImpl<IQXVObject>
{
public:
    static constexpr const char* kKindName = "CGraphObjPointsMemento";

    CGraphObjPointsMemento(const CGPPoint* points, int count);

    // Not counted: AddRef and Release do nothing.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override;
    void Destroy() override { delete this; }

    int GetCount() const { return m_count; }
    // At least one point, zero when the object had none.
    const CGPPoint* GetPoints() const { return m_points.data(); }

private:
    ~CGraphObjPointsMemento() override = default;

    int m_count;
    std::vector<CGPPoint> m_points;
};

// The memento behind the object, when it is one; null otherwise.
CGraphObjPointsMemento* GraphObjPointsMementoOf(IQXVObject* object);
