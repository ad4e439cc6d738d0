#pragma once

#include <cstdint>

// Decides which pixels a histogram equalisation counts, in which of the 256 bins, and how a
// counted pixel is remapped (see CLQImageTransformer::EqualizeHistogram). The base class
// counts every pixel (unless skipping NoPixel) in the bin of its largest channel and remaps
// nothing.
class CLQHistogramStrategy
{
public:
    explicit CLQHistogramStrategy(bool skipNoPixel) : m_skipNoPixel(skipNoPixel) {}
    virtual ~CLQHistogramStrategy() = default;

    // False only when skipping is on and the pixel is NoPixel.
    virtual bool Accept(uint32_t pixel);
    // The largest of the three bytes.
    virtual uint8_t Bin(uint8_t red, uint8_t green, uint8_t blue);
    // fraction: the share of counted pixels in this bin or below.
    virtual void SetLevel(int bin, float fraction);
    // Remaps the three bytes in place.
    virtual void Map(uint8_t* red, uint8_t* green, uint8_t* blue);

private:
    bool m_skipNoPixel;
};
