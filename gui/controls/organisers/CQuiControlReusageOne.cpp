/*
 * Makes the single pool and sets whether it is enabled.
 */
#include "gui/controls/organisers/CQuiControlReusageOne.h"

CQuiControlReusageOne::CQuiControlReusageOne(int32_t recentSize, bool enabled)
    : CQuiControlReusage(1, recentSize)
{
    m_pools.front().enabled = enabled;
}
