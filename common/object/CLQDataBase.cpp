/*
 * Makes the attribute bag on demand and counts changes.
 */
#include "common/object/CLQDataBase.h"

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

CLQDataBase::~CLQDataBase() = default;

IBDPropBag* CLQDataBase::GetAttributes()
{
    if (!m_attributes)
        m_attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
    return m_attributes.Get();
}

void CLQDataBase::Touch()
{
    // After 0x7FFFFFFE comes 1, so stepping never overflows into negative numbers.
    m_changeCount = m_changeCount >= kMaxChangeCount ? 1 : m_changeCount + 1;
}
