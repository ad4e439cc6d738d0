#include "resource/images/CLQHistogramStrategy.h"

#include <algorithm>

#include "GP/IGPSurfacePieces.h"

bool CLQHistogramStrategy::Accept(uint32_t pixel)
{
    return !(m_skipNoPixel && pixel == NoPixel);
}

uint8_t CLQHistogramStrategy::Bin(uint8_t red, uint8_t green, uint8_t blue)
{
    return std::max({red, green, blue});
}

// The base strategy keeps no levels.
void CLQHistogramStrategy::SetLevel(int, float) {}

// The base strategy leaves colours as they are.
void CLQHistogramStrategy::Map(uint8_t*, uint8_t*, uint8_t*) {}
