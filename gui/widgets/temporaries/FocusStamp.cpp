#include "gui/widgets/temporaries/FocusStamp.h"

// note [focus stamps]
// Giving a focuser the focus takes the next stamp of a process-wide counter that runs from
// 1 to 16,777,214 and then starts again at 1, so "the higher stamp wins" would let the
// older focuser win once the counter wraps. Stamps are compared with serial-number
// arithmetic over the cycle instead: a is newer than b when (a - b) modulo the cycle
// length lies between 1 and half the cycle. Stamps taken less than half a cycle apart
// (8,388,607 focus changes) therefore compare in the order they were taken, across the wrap.

namespace {

constexpr uint32_t kCycle = kFocusStampMax;
constexpr uint32_t kHalfCycle = kCycle / 2;

bool IsValid(uint32_t stamp)
{
    return stamp >= 1 && stamp <= kFocusStampMax;
}

} // namespace

bool IsFocusStampNewer(uint32_t a, uint32_t b)
{
    if (!IsValid(a))
        return false;
    if (!IsValid(b))
        return true;
    const uint32_t distance = (a + kCycle - b) % kCycle;
    return distance >= 1 && distance <= kHalfCycle;
}
