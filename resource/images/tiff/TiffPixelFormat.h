#pragma once

#include <cstdint>
#include <vector>

// The compressions decoded.
inline constexpr uint32_t kTiffNoCompression = 1;
inline constexpr uint32_t kTiffLzwCompression = 5;
inline constexpr uint32_t kTiffPackBitsCompression = 32773;

// What a directory says about how its page's pixels are stored, as read from its tags.
struct TiffPageLayout
{
    static constexpr uint32_t kAbsent = 0xFFFFFFFF;

    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t samplesPerPixel = 1;
    std::vector<uint32_t> bitsPerSample; // empty when the tag is absent: 1 bit
    uint32_t compression = 1;
    uint32_t photometric = kAbsent;
    uint32_t planarConfiguration = 1;
    uint32_t predictor = 1;
    uint32_t fillOrder = 1;
    uint32_t orientation = 1;
    std::vector<uint32_t> sampleFormat;
    std::vector<uint32_t> extraSamples;
    bool hasExtraSamples = false;
    uint32_t rowsPerStrip = kAbsent;
    uint32_t tileWidth = 0;
    uint32_t tileLength = 0;
    // Strips or tiles: where each chunk lies in the file and how many bytes it has there.
    std::vector<uint32_t> chunkOffsets;
    std::vector<uint32_t> chunkByteCounts;
    bool namesChunks = false; // strip or tile offsets given
    bool hasChunkByteCounts = false;
    bool tiled = false;
    std::vector<uint32_t> colormap; // red, then green, then blue values, 16-bit each
    // A tag the pixels depend on whose values lie outside the file or have a type that
    // cannot hold them.
    bool malformed = false;
    bool bitsUnread = false; // the bits-per-sample values lie outside the file
};

// How the samples of a page become 0xAARRGGBB pixels, for the layouts that are decoded:
// grey (1, 2, 4 or 8 bits, either way round), palette (1, 2, 4 or 8 bits) and RGB (8 bits),
// the 8-bit ones with extra samples, the first of which may be alpha.
struct TiffPixelFormat
{
    enum class Kind : uint8_t
    {
        Grey,
        Palette,
        Rgb,
    };
    enum class Alpha : uint8_t
    {
        None,
        // Colours stored multiplied by alpha: divided by it again, since pictures hold
        // straight colours as every other reader gives them.
        Associated,
        // Colours stored straight: kept as they are.
        Unassociated,
    };

    Kind kind = Kind::Grey;
    Alpha alpha = Alpha::None;
    uint32_t bits = 8;
    uint32_t samplesPerPixel = 1;
    bool differenced = false; // predictor 2: each sample stored as the difference from the left one
    uint8_t grey[256] = {};   // the grey of each sample value
    uint32_t palette[256] = {};
};

// The pixel format of a page, or false for a layout that is not decoded (compression other
// than none, PackBits and LZW, separate planes of samples below 8 bits, depths other than
// those above, colour spaces other than grey, palette and RGB, other sample formats, fill
// orders and orientations).
[[nodiscard]] bool ChooseTiffPixelFormat(const TiffPageLayout& layout, TiffPixelFormat* format);
// The bytes of one row of count pixels.
[[nodiscard]] uint64_t TiffRowBytes(const TiffPixelFormat& format, uint64_t count);
// Undoes horizontal differencing over a row of count pixels, in place.
void UndoTiffDifferencing(const TiffPixelFormat& format, uint8_t* row, uint32_t count);
// Count pixels of a row, as 0xAARRGGBB.
void ConvertTiffRow(const TiffPixelFormat& format, const uint8_t* row, uint32_t count, uint32_t* pixels);
