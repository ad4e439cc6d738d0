#include "resource/images/png/PngPixelRows.h"

#include <bit>
#include <cstring>

#include "resource/images/png/PngDecodeState.h"

// note [PNG samples]
// Every layout becomes 8-bit red, green, blue and alpha, as a decoder asked to expand
// palettes, grey and tRNS to RGBA and to strip 16-bit samples to 8 bits gives them:
// - Samples of 1, 2 or 4 bits are packed from the high bits of each byte. A grey sample
//   is scaled to 8 bits by repeating its bits (x 255, x 85, x 17); a palette index is
//   looked up as an 8-bit index is.
// - A 16-bit sample keeps its high byte.
// - Grey and RGB pixels are opaque unless a tRNS chunk gives a key: a pixel whose samples
//   all equal the key gets alpha 0. The key is compared at the sample's own depth: all 16
//   bits for 16-bit samples, the low bits of each 16-bit key value for the others.
// - A palette index beyond the palette, or an indexed image without PLTE, gives opaque
//   black; an index below the tRNS count takes its alpha from the table.
// - Interlaced rows arrive pass by pass (Adam7); each pass is a small picture of its own
//   whose first row is filtered against zeros.

namespace {

// Adam7, and the one pass of a picture that is not interlaced.
constexpr CPngPass kWhole[] = {{0, 0, 1, 1}};
constexpr CPngPass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                               {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

inline uint32_t PackPngPixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

inline uint32_t Be16(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 8 | bytes[1];
}

// Sample i of a row of depth-bit samples (1, 2 or 4), the first in the high bits.
inline uint32_t PackedSample(const uint8_t* row, uint32_t i, int depth)
{
    const uint32_t bit = i * static_cast<uint32_t>(depth);
    const uint32_t shift = 8 - static_cast<uint32_t>(depth) - (bit & 7);
    return static_cast<uint32_t>(row[bit >> 3] >> shift) & ((1u << depth) - 1);
}

uint32_t PaletteEntry(const CPngDecodeState& state, uint32_t index)
{
    if (index >= static_cast<uint32_t>(state.paletteCount))
        return 0xFF000000;
    const uint8_t* entry = state.palette.get() + 3 * index;
    uint32_t alpha = index < static_cast<uint32_t>(state.transparencyCount) ? state.transparency[index] : 255;
    return PackPngPixel(entry[0], entry[1], entry[2], alpha);
}

void ConvertGrey(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    const int depth = state.header.bitDepth;
    const bool keyed = state.transparencyCount >= 2;
    const uint32_t key = keyed ? Be16(state.transparency.get()) : 0x10000; // 0x10000: no sample
    if (depth == 16) {
        for (uint32_t x = 0; x < count; ++x, row += 2)
            out[x] = PackPngPixel(row[0], row[0], row[0], Be16(row) == key ? 0 : 255);
        return;
    }
    const uint32_t most = (1u << depth) - 1;
    const uint32_t wanted = keyed ? key & most : 0x10000;
    if (depth == 8) {
        for (uint32_t x = 0; x < count; ++x)
            out[x] = PackPngPixel(row[x], row[x], row[x], row[x] == wanted ? 0 : 255);
        return;
    }
    const uint32_t scale = 255 / most;
    for (uint32_t x = 0; x < count; ++x) {
        uint32_t sample = PackedSample(row, x, depth);
        uint32_t grey = sample * scale;
        out[x] = PackPngPixel(grey, grey, grey, sample == wanted ? 0 : 255);
    }
}

void ConvertRgb(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    const uint8_t* key = state.transparency.get();
    const bool keyed = state.transparencyCount >= 6;
    if (state.header.bitDepth == 16) {
        for (uint32_t x = 0; x < count; ++x, row += 6) {
            bool clear = keyed && Be16(row) == Be16(key) && Be16(row + 2) == Be16(key + 2) &&
                         Be16(row + 4) == Be16(key + 4);
            out[x] = PackPngPixel(row[0], row[2], row[4], clear ? 0 : 255);
        }
        return;
    }
    for (uint32_t x = 0; x < count; ++x, row += 3) {
        bool clear = keyed && row[0] == key[1] && row[1] == key[3] && row[2] == key[5];
        out[x] = PackPngPixel(row[0], row[1], row[2], clear ? 0 : 255);
    }
}

void ConvertIndexed(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    const int depth = state.header.bitDepth;
    if (depth == 8) {
        for (uint32_t x = 0; x < count; ++x)
            out[x] = PaletteEntry(state, row[x]);
        return;
    }
    for (uint32_t x = 0; x < count; ++x)
        out[x] = PaletteEntry(state, PackedSample(row, x, depth));
}

void ConvertGreyAlpha(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    const size_t step = state.header.bitDepth == 16 ? 4 : 2;
    const size_t alpha = step / 2;
    for (uint32_t x = 0; x < count; ++x, row += step)
        out[x] = PackPngPixel(row[0], row[0], row[0], row[alpha]);
}

void ConvertRgba(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    if (state.header.bitDepth == 16) {
        for (uint32_t x = 0; x < count; ++x, row += 8)
            out[x] = PackPngPixel(row[0], row[2], row[4], row[6]);
        return;
    }
    // Red and blue trade places within each little-endian word, which compiles to vector
    // shuffles; the other layouts are rarer than this one.
    for (uint32_t x = 0; x < count; ++x) {
        uint32_t rgba = 0;
        std::memcpy(&rgba, row + 4 * static_cast<size_t>(x), 4);
        if constexpr (std::endian::native == std::endian::little)
            out[x] = (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16;
        else
            out[x] = PackPngPixel(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
}

} // namespace

int PngBitsPerPixel(const CPngHeader& header)
{
    if (header.interlace > 1)
        return 0;
    const int depth = header.bitDepth;
    const bool wide = depth == 8 || depth == 16;
    const bool packed = depth == 1 || depth == 2 || depth == 4;
    switch (header.colorType) {
    case 0:
        return wide || packed ? depth : 0;
    case 2:
        return wide ? 3 * depth : 0;
    case 3:
        return depth == 8 || packed ? depth : 0;
    case 4:
        return wide ? 2 * depth : 0;
    case 6:
        return wide ? 4 * depth : 0;
    default:
        return 0;
    }
}

size_t PngFilterDistance(int bitsPerPixel)
{
    return bitsPerPixel >= 8 ? static_cast<size_t>(bitsPerPixel) / 8 : 1;
}

size_t PngRowBytes(uint32_t width, int bitsPerPixel)
{
    // In 64 bits: 2^26 pixels of 64 bits overflow a 32-bit size before the division.
    return static_cast<size_t>((uint64_t{width} * static_cast<uint64_t>(bitsPerPixel) + 7) / 8);
}

const CPngPass* PngPasses(int interlace, int* count)
{
    *count = interlace == 1 ? 7 : 1;
    return interlace == 1 ? kAdam7 : kWhole;
}

uint32_t PngPassExtent(uint32_t size, uint32_t start, uint32_t step)
{
    return size > start ? (size - start + step - 1) / step : 0;
}

void ConvertPngRow(const CPngDecodeState& state, const uint8_t* row, uint32_t count, uint32_t* out)
{
    switch (state.header.colorType) {
    case 0:
        ConvertGrey(state, row, count, out);
        break;
    case 2:
        ConvertRgb(state, row, count, out);
        break;
    case 3:
        ConvertIndexed(state, row, count, out);
        break;
    case 4:
        ConvertGreyAlpha(state, row, count, out);
        break;
    default:
        ConvertRgba(state, row, count, out);
        break;
    }
}
