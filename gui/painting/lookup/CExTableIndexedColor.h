#pragma once

#include "common/containers/CLQIndexedDataT.h"

// The process-wide colour table that the grid and the grid painters share: 254 direct
// indexes that stay for good, then index 255 for colours kept per owner and slot.
class CExTableIndexedColor final : public CLQIndexedData32
{
public:
    static constexpr uint16_t kCapacity = 256;
    static constexpr uint16_t kReserved = kCapacity - 1;

    CExTableIndexedColor() : CLQIndexedData32(kCapacity) {}
};
