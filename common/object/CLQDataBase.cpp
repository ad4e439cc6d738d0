#include "common/object/CLQDataBase.h"

#include <new>

#include "common/values/CLQBDPropBag.h"

CLQDataBase::~CLQDataBase()
{
    if (m_attributes != nullptr)
        m_attributes->Release();
}

IBDPropBag* CLQDataBase::GetAttributes()
{
    if (m_attributes == nullptr)
        m_attributes = new (std::nothrow) CLQBDPropBag(CaseFold::Off, 1);
    return m_attributes;
}

void CLQDataBase::Touch()
{
    m_changeCount = m_changeCount >= kMaxChangeCount ? 1 : m_changeCount + 1;
}
