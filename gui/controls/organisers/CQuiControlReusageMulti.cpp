/*
 * Builds one pool per key and selects among them by index.
 */
#include "gui/controls/organisers/CQuiControlReusageMulti.h"

#include <algorithm>

namespace {

int32_t MultiPoolCount(int32_t count)
{
    return count > 1 ? std::min(count, 255) : 2;
}

} // namespace

CQuiControlReusageMulti::CQuiControlReusageMulti(int32_t poolCount, int32_t recentSize, int32_t capacity)
    : CQuiControlReusage(MultiPoolCount(poolCount), recentSize)
{
    for (Pool& pool : m_pools)
        pool.capacity = ClampReusageCount(capacity);
}

CQuiControlReusage::Pool& CQuiControlReusageMulti::PoolOf(uint8_t key)
{
    // With 4 pools, keys 3 and 200 both give index 3; the subtraction needs at least one pool.
    return m_pools[std::min<size_t>(key, m_pools.size() - 1)];
}
