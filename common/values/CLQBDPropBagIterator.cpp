/*
 * Walks the bag's chains by holding a bucket number and an entry; when a chain runs out, the walk
 * moves to the next bucket that has a head.
 */
#include "common/values/CLQBDPropBagIterator.h"

CLQBDPropBagIterator::CLQBDPropBagIterator(CLQBDPropBag* bag) : m_bag(bag) {}

void CLQBDPropBagIterator::SeekBucket(uint32_t bucket)
{
    m_current = nullptr;
    for (m_bucket = bucket; m_bag != nullptr && m_bucket < CLQBDPropBag::kBucketCount; ++m_bucket) {
        m_current = m_bag->GetBucketHead(m_bucket);
        if (m_current != nullptr)
            return;
    }
    // Bucket 127 ends its walk by seeking 128, which skips the loop and leaves the number at 127.
    m_bucket = CLQBDPropBag::kBucketCount - 1;
}

void CLQBDPropBagIterator::First(uint32_t)
{
    SeekBucket(0);
}

void CLQBDPropBagIterator::Next()
{
    if (m_current == nullptr)
        return;
    m_current = CLQBDPropBag::GetNextInBucket(m_current);
    if (m_current == nullptr)
        SeekBucket(m_bucket + 1);
}

bool CLQBDPropBagIterator::IsEnd(uint32_t)
{
    return m_current == nullptr;
}

void* CLQBDPropBagIterator::GetCurrent()
{
    return const_cast<char*>(CLQBDPropBag::GetEntryName(m_current));
}
