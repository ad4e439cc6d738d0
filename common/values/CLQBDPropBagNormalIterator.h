#pragma once

#include <cstdint>

#include "common/object/CLQObjectIterator.h"

class CLQBDPropBag;

// Walks the names of a bag in the order they were first added; made on the first name. The
// bag must outlive it. It holds a place, not an entry, so names removed while it walks never
// leave it on freed memory (it may then skip names).
class CLQBDPropBagNormalIterator : public CLQObjectIterator
{
public:
    explicit CLQBDPropBagNormalIterator(CLQBDPropBag* bag);

    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current name (const char*, owned by the bag); null at the end.
    void* GetCurrent() override;

private:
    // The first occupied place from place on.
    void SeekPlace(int32_t place);

    CLQBDPropBag* m_bag; // not owned
    int32_t m_place = 0;
};
