#pragma once

#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/patterns/IPATMementoImpl.h"

// The angles and rectangle of a sweep object when the memento was made. Not counted: its
// owner frees it with Destroy.
class CGraphObjSweepMemento final : public IPATMementoImpl, public CLQObjectImpl<IQXVObject>
{
public:
    static constexpr const char* kKindName = "CGraphObjSweepMemento";

    CGraphObjSweepMemento(float start, float end, const CGPRect& rect)
        : m_start(start), m_end(end), m_rect(rect)
    {
    }

    // Not counted: AddRef and Release do nothing.
    void AddRef() override {}
    int Release() override { return 1; }
    bool IsKindOf(const char* kind) override;
    void Destroy() override { delete this; }

    float GetStart() const { return m_start; }
    float GetEnd() const { return m_end; }
    const CGPRect& GetRect() const { return m_rect; }

private:
    ~CGraphObjSweepMemento() override = default;

    float m_start;
    float m_end;
    CGPRect m_rect;
};

// The memento behind the object, when it is one; null otherwise.
CGraphObjSweepMemento* GraphObjSweepMementoOf(IQXVObject* object);
