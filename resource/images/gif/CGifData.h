#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CLQImageData;
class ICOByteStream;
class IGPBitmapHook;

// The records a GIF decode reads; each list is owned by the decoder and freed with it.
struct GifScreenDescriptor
{
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t globalTableSize = 0; // entries: 2^(n+1)
    bool sorted = false;
    uint16_t colourResolution = 0; // bits: n+1
    bool hasGlobalTable = false;
    uint8_t backgroundIndex = 0;
    uint8_t aspectRatio = 0;
};

struct GifImageDescriptor
{
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t localTableSize = 0;
    bool sorted = false;
    bool interlaced = false;
    bool hasLocalTable = false;
    uint8_t localPalette[768] = {};
};

struct GifGraphicControl
{
    uint8_t blockSize = 0;
    bool transparent = false;
    bool userInput = false;
    uint16_t disposal = 0;
    uint16_t delay = 0; // milliseconds: the file's hundredths x 10
    uint8_t transparentIndex = 0;
    uint8_t terminator = 0;
};

struct GifApplicationExtension
{
    uint8_t identifier[11] = {};     // identifier and authentication code
    uint8_t dataLength = 0;          // of the first data sub-block
    std::unique_ptr<uint8_t[]> data; // its bytes, null for none
    uint8_t after = 0;               // the byte after it
};

// What one decode keeps between blocks.
struct GifFrameState
{
    uint32_t background = 0;                    // a pixel value
    const GifGraphicControl* control = nullptr; // null until one is read
    const GifImageDescriptor* image = nullptr;
    bool firstFrame = true;
};

// Reads the blocks of a GIF file after its 6-byte header into a chain of full-canvas frames,
// each linked to the next (CLQImageData::SetNextFrame). CGifData87A and CGifData89A differ in
// the extensions they read and in transparency. One decoder per decode.
class CGifData
{
public:
    CGifData() = default;
    CGifData(const CGifData&) = delete;
    CGifData& operator=(const CGifData&) = delete;
    virtual ~CGifData();

    // Decodes into canvas, the first frame; later frames are linked from it. consumed counts
    // the stream bytes read. Frames stop where the data fails or the frames' pixels would pass
    // the pixel limit; the frames so far stay.
    virtual void Decode(CLQImageData* canvas, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                        IGPBitmapHook* hook);
    // Reads an extension after its 0x21; false ends decoding.
    virtual bool ReadExtension(CLQImageData* current, ICOByteStream* stream, int64_t streamSize,
                               int64_t* consumed, GifFrameState& state) = 0;
    virtual bool IsTransparent(const GifFrameState& state, int index) const = 0;

    int GetFrameCount() const { return m_frameCount; }

protected:
    // Skips data sub-blocks up to and with their zero length; false on a short read.
    static bool SkipSubBlocks(ICOByteStream* stream, int64_t streamSize, int64_t* consumed);

private:
    bool ReadScreenDescriptor(CLQImageData* canvas, ICOByteStream* stream, int64_t streamSize,
                              int64_t* consumed, GifFrameState& state);
    bool ReadImageDescriptor(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                             GifFrameState& state);
    bool ReadImageData(CLQImageData* current, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                       GifFrameState& state);
    void DrawIndexes(CLQImageData* canvas, const uint8_t* indexes, int64_t n, const GifFrameState& state);
    // Disposal 2: the image's rectangle back to the background colour.
    static void RestoreBackground(CLQImageData* frame, const GifImageDescriptor& image, uint32_t background);
    // Disposal 3: the pixels of the image's rectangle (within the frame) before the image is
    // drawn, row by row, and the same rectangle of the next frame put back to them.
    static std::vector<uint32_t> SaveArea(CLQImageData* frame, const GifImageDescriptor& image);
    static void RestoreArea(CLQImageData* frame, const GifImageDescriptor& image,
                            const std::vector<uint32_t>& area);

    int m_frameCount = 0;
    uint8_t m_globalPalette[768] = {};
    GifScreenDescriptor m_screen;
    std::vector<std::unique_ptr<GifImageDescriptor>> m_images;
};

// Reads exactly count bytes when that many remain; counts them.
[[nodiscard]] bool ReadGifBytes(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, void* buffer,
                                uint32_t count);
