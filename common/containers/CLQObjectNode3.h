#pragma once

#include "QXV/IQXVObject.h"
#include "common/object/CLQObjectImpl.h"

// A counted object that is itself a node of a CLQObjectList3 ring. Derived classes supply
// the counting. A node in no list links to itself.
class CLQObjectNode3 : public CLQObjectImpl<IQXVObject>
{
public:
    CLQObjectNode3() : m_previous(this), m_next(this) {}
    virtual ~CLQObjectNode3();

    CLQObjectNode3(const CLQObjectNode3&) = delete;
    CLQObjectNode3& operator=(const CLQObjectNode3&) = delete;

    CLQObjectNode3* GetPrevious() const { return m_previous; }
    CLQObjectNode3* GetNext() const { return m_next; }

private:
    friend class CLQObjectList3;
    friend class CLQSentinelRing;

    CLQObjectNode3* m_previous;
    CLQObjectNode3* m_next;
};
