/*
 * Construction adds a reference to the held object unless it is null.
 */
#include "common/object/CLQDataObject.h"

CLQDataObject::CLQDataObject(IQXVObject* held, uint32_t initialCount)
    : CLQDataObjectImpl<IBDDataObject>(initialCount), m_held(held)
{
}
