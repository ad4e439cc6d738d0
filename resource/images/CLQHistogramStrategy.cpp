#include "resource/images/CLQHistogramStrategy.h"

#include <algorithm>

#include "GP/IGPSurfacePieces.h"

bool CLQHistogramStrategy::Accept(uint32_t pixel)
{
    return !(m_skipNoPixel && pixel == NoPixel);
}

uint8_t CLQHistogramStrategy::Level(uint8_t red, uint8_t green, uint8_t blue)
{
    return std::max({red, green, blue});
}

// The base strategy keeps no mapping.
void CLQHistogramStrategy::SetMapping(int, float) {}

// The base strategy leaves colours as they are.
void CLQHistogramStrategy::MapColour(uint8_t*, uint8_t*, uint8_t*) {}
