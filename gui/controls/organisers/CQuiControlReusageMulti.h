#pragma once

#include <cstdint>

#include "gui/controls/organisers/CQuiControlReusage.h"

// A pool per key, every pool enabled: the count given when above 1, else 2, at most 255; a
// key at or beyond the count selects the last pool.
class CQuiControlReusageMulti final : public CQuiControlReusage
{
public:
    // capacity: clamped to 1..kMaxCount.
    CQuiControlReusageMulti(int32_t poolCount, int32_t recentSize, int32_t capacity);

protected:
    Pool& PoolOf(uint8_t key) override;

private:
    ~CQuiControlReusageMulti() override = default;
};
