#pragma once

#include <cstdint>

#include "gui/controls/organisers/CQuiControlReusage.h"

// One pool of capacity 1 for every key, enabled or not as made.
class CQuiControlReusageOne final : public CQuiControlReusage
{
public:
    CQuiControlReusageOne(int32_t recentSize, bool enabled);

protected:
    Pool& PoolOf(uint8_t) override { return m_pools.front(); }

private:
    ~CQuiControlReusageOne() override = default;
};
