#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class CLQImageData;
class CPngUncompressor;
class IGPBitmapHook;

// The 13 bytes of the header chunk, width and height in host order.
struct CPngHeader
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colorType = 0;
    uint8_t compression = 0;
    uint8_t filter = 0;
    uint8_t interlace = 0;
};

// What one decode shares between the chunk handlers and the row filter.
struct CPngDecodeState
{
    CPngHeader header;
    CLQImageData* picture = nullptr;          // the reader's
    std::unique_ptr<uint8_t[]> palette;       // red, green, blue per entry; null until PLTE
    int paletteCount = 0;                     // entries
    std::unique_ptr<uint8_t[]> transparency;  // alpha per palette index, or the RGB key
    int transparencyCount = 0;                // the chunk's length, at most 256
    std::unique_ptr<uint8_t[]> background;    // kept, not used
    CPngUncompressor* uncompressor = nullptr; // null when the header has no pixel path
    IGPBitmapHook* hook = nullptr;
    bool done = false; // IEND was read
    bool gray = false;
    int bitsPerPixel = 0;     // 0 for a header without a pixel path
    uint32_t rowsStored = 0;  // of a picture not interlaced, the top rows stored whole, black included
    uint32_t chunkLength = 0; // of the chunk being read
    uint32_t crc = 0;         // running CRC-32 of the chunk being read
};
