#include "gui/painting/maps/CGPMapArea.h"

#include <limits>

#include "common/graphics/CGPPoint.h"

namespace {

// The fraction of the shown size that a unit kind counts in; 0 for pixels.
int64_t ScaleOf(uint32_t unit)
{
    switch (unit) {
    case 1:
        return 100;
    case 2:
        return 1000;
    case 3:
        return 10000;
    default:
        return 0;
    }
}

// The coordinate in the unit; in 64 bits, since coordinate x 10000 overflows 32 bits
// beyond 214,748. False when the result lies beyond the 32-bit range.
bool Convert(int32_t coordinate, int64_t scale, int32_t size, int32_t& out)
{
    if (scale == 0) {
        out = coordinate;
        return true;
    }
    const int64_t converted = int64_t{coordinate} * scale / size;
    if (converted < std::numeric_limits<int32_t>::min() || converted > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(converted);
    return true;
}

} // namespace

void CGPMapArea::SetId(uint32_t id)
{
    m_word = (m_word & ~kIdMask) | (id & kIdMask);
}

void CGPMapArea::SetUnit(uint32_t kind)
{
    m_word = (m_word & ~(0x7Fu << kUnitShift)) | ((kind & 0xF) << kUnitShift);
}

uint32_t CGPMapArea::SetFlag(uint32_t bit)
{
    m_word = (m_word & ~kFlagBit) | ((bit & 1) << 31);
    return m_word & ~kFlagBit;
}

bool CGPMapArea::Holds(const CGPPoint& point, int32_t width, int32_t height) const
{
    const int64_t scale = ScaleOf((m_word >> kUnitShift) & 0x7F);
    int32_t x = 0;
    int32_t y = 0;
    return Convert(point.x, scale, width, x) && Convert(point.y, scale, height, y) && m_region.PtInList(x, y);
}
