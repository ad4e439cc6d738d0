/*
 * Adopts or adds one reference at construction, which the destructor gives back exactly once.
 */
#include "common/object/RefHolder.h"

RefHolder::RefHolder(IQXVObjectRef* object, Take take) : m_object(object)
{
    if (take == Take::AddRef && m_object != nullptr)
        m_object->AddRef();
}

RefHolder::~RefHolder()
{
    if (m_object != nullptr)
        m_object->Release();
}
