#pragma once

#include <cstdint>

#include "common/object/CLQObjectIterator.h"
#include "common/values/CLQBDPropBag.h"

// Walks the names of a bag bucket by bucket (0 to 127), each chain from its head, that is
// newest entry first. Made at its end: nothing is current until First. The bag must outlive
// it and keep its entries while it walks them.
class CLQBDPropBagIterator : public CLQObjectIterator
{
public:
    explicit CLQBDPropBagIterator(CLQBDPropBag* bag);

    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current name (const char*, owned by the bag); null at the end.
    void* GetCurrent() override;

private:
    // The head of the first non-empty bucket from bucket on; the end after the last.
    void SeekBucket(uint32_t bucket);

    CLQBDPropBag* m_bag; // not owned
    uint32_t m_bucket = CLQBDPropBag::kBucketCount - 1;
    CLQBDPropBag::Entry* m_current = nullptr;
};
