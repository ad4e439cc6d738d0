#pragma once

#include "BD/IBDDataObject.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

// The minimal data object: holds one object (one reference) for its lifetime. It has no
// attribute bag and no element iterator.
class CLQDataObject : public CLQDataObjectImpl<IBDDataObject>
{
public:
    // Count 1, owned by the creator, unless another count is given.
    explicit CLQDataObject(IQXVObject* held, uint32_t initialCount = 1);
    ~CLQDataObject() override = default;

    const char* GetTypeName() override { return "CLQDataObject"; }
    IBDPropBag* GetAttributes() override { return nullptr; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    // The operation this class adds after the data-object ones; it has nothing to answer.
    virtual IQXVObject* GetExtra() { return nullptr; }

    IQXVObject* GetHeld() const { return m_held.Get(); }

private:
    RefPtr<IQXVObject> m_held; // may be null
};
