#pragma once

#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/patterns/IPATMementoImpl.h"

// The bounds of a rectangle object when the memento was made. A plain record, not counted:
// it reaches its owner as the IQXVObject that CreateMemento answers, and the owner frees it
// with Destroy.
class CGraphObjRectMemento final : public IPATMementoImpl, public CLQObjectImpl<IQXVObject>
{
public:
    static constexpr const char* kKindName = "CGraphObjRectMemento";

    explicit CGraphObjRectMemento(const CGPRect& bounds) : m_bounds(bounds) {}

    // Not counted: AddRef and Release do nothing.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override;
    void Destroy() override { delete this; }

    const CGPRect& GetBounds() const { return m_bounds; }

private:
    ~CGraphObjRectMemento() override = default;

    CGPRect m_bounds;
};

// The memento behind the object, when it is one; null otherwise.
CGraphObjRectMemento* GraphObjRectMementoOf(IQXVObject* object);
