#include "common/object/CLQDataObject.h"

CLQDataObject::CLQDataObject(IQXVObject* held, uint32_t initialCount)
    : CLQDataObjectImpl<IBDDataObject>(initialCount), m_held(held)
{
    if (m_held != nullptr)
        m_held->AddRef();
}

CLQDataObject::~CLQDataObject()
{
    if (m_held != nullptr)
        m_held->Release();
}
