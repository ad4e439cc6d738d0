#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Raw RGBA bytes, as the image tools write them, as 0xAARRGGBB pixels in the same order.
inline std::vector<uint32_t> RgbaPixels(const std::string& bytes)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(bytes.size() / 4);
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i + k])); };
        pixels.push_back(b(3) << 24 | b(0) << 16 | b(1) << 8 | b(2));
    }
    return pixels;
}
