#include "common/CLQDataBase.h"

CLQDataBase::~CLQDataBase()
{
    // FIXME: release m_attributes once GetAttributes makes a CLQBDPropBag.
}

IBDPropBag* CLQDataBase::GetAttributes()
{
    // FIXME: make a CLQBDPropBag without case folding, count 1, on first use; the
    // property bag class does not exist yet.
    return m_attributes;
}

void CLQDataBase::Touch()
{
    m_changeCount = m_changeCount >= kMaxChangeCount ? 1 : m_changeCount + 1;
}
