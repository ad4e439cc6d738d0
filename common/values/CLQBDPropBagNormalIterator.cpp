/*
 * Walks the bag's insertion order by place number, asking the bag for the entry and the place
 * count afresh at each step.
 */
#include "common/values/CLQBDPropBagNormalIterator.h"

#include "common/values/CLQBDPropBag.h"

CLQBDPropBagNormalIterator::CLQBDPropBagNormalIterator(CLQBDPropBag* bag) : m_bag(bag)
{
    First(0);
}

void CLQBDPropBagNormalIterator::SeekPlace(int32_t place)
{
    m_place = place;
    // Steps over places emptied by removals: with entries at 0 and 2 only, Next from 0 lands on 2.
    while (!IsEnd(0) && m_bag->GetOrderEntry(m_place) == nullptr)
        ++m_place;
}

void CLQBDPropBagNormalIterator::First(uint32_t)
{
    SeekPlace(0);
}

void CLQBDPropBagNormalIterator::Next()
{
    if (!IsEnd(0))
        SeekPlace(m_place + 1);
}

bool CLQBDPropBagNormalIterator::IsEnd(uint32_t)
{
    return m_bag == nullptr || m_place < 0 || m_place >= m_bag->GetOrderCount();
}

void* CLQBDPropBagNormalIterator::GetCurrent()
{
    if (IsEnd(0))
        return nullptr;
    return const_cast<char*>(CLQBDPropBag::GetEntryName(m_bag->GetOrderEntry(m_place)));
}
