/*
 * Turns a GIF stream into a chain of full-size pictures, each showing the animation after one more
 * image. Decode reads the screen descriptor, which sizes the canvas, then goes through the blocks
 * by their first byte; an image's LZW codes are unpacked to palette indexes and drawn over the
 * current picture. A copy of that picture, with the image's disposal applied, becomes the surface
 * for the next image. GifFrameState carries the background, the control values and the latest
 * image descriptor between these steps, while the consumed count keeps reads within the stream
 * size.
 */
#include "resource/images/gif/CGifData.h"

#include <algorithm>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/gif/LzwCoder.h"

namespace {

constexpr uint8_t kGifExtensionIntroducer = 0x21;
constexpr uint8_t kGifImageSeparator = 0x2C;
constexpr uint8_t kGifTrailer = 0x3B;
constexpr int kGifWidestRootBits = 11;
constexpr uint32_t kGifOpaque = 0xFF000000u;

// Entries are three bytes in the order red, green, blue: index 2 starts at byte 6, and FF 80 00
// there gives 0xFFFF8000. The index is not checked here, so the table must reach that far.
uint32_t GifPaletteColour(const uint8_t* palette, int index)
{
    const uint8_t* entry = palette + 3 * index;
    return kGifOpaque | uint32_t{entry[0]} << 16 | uint32_t{entry[1]} << 8 | entry[2];
}

// Reads a colour table of 2^(n+1) entries into palette; false on a short read.
bool ReadGifPalette(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, int entries,
                    uint8_t* palette)
{
    return ReadGifBytes(stream, streamSize, consumed, palette, static_cast<uint32_t>(3 * entries));
}

} // namespace

// The count is held against the remaining bytes before the stream is touched: at 100 of 103 bytes,
// a request for 4 fails with nothing read. The consumed count moves only after a complete read,
// and a count of 0 succeeds without calling the stream.
bool ReadGifBytes(ICOByteStream* stream, int64_t streamSize, int64_t* consumed, void* buffer, uint32_t count)
{
    if (streamSize - *consumed < int64_t{count})
        return false;
    if (count != 0 && stream->Read(buffer, count, 1) != 1)
        return false;
    *consumed += count;
    return true;
}

CGifData::~CGifData() = default;

// Each sub-block is a length byte of 1 to 255 and that much data, and a length of 0 ends the run.
// The data is read and dropped rather than sought past, which keeps the consumed count in step
// with the stream.
bool CGifData::SkipSubBlocks(ICOByteStream* stream, int64_t streamSize, int64_t* consumed)
{
    uint8_t block[255];
    for (;;) {
        uint8_t length = 0;
        if (!ReadGifBytes(stream, streamSize, consumed, &length, 1))
            return false;
        if (length == 0)
            return true;
        if (!ReadGifBytes(stream, streamSize, consumed, block, length))
            return false;
    }
}

bool CGifData::ReadScreenDescriptor(CLQImageData* canvas, ICOByteStream* stream, int64_t streamSize,
                                    int64_t* consumed, GifFrameState& state)
{
    uint8_t bytes[7];
    if (streamSize - *consumed <= 6 || !ReadGifBytes(stream, streamSize, consumed, bytes, sizeof bytes))
        return false;
    m_screen.width = ReadLe16(bytes);
    m_screen.height = ReadLe16(bytes + 2);
    uint8_t packed = bytes[4];
    // The low three bits give the table size as a power of two. A packed byte of 0xF7 means 2 << 7
    // = 256 entries, not sorted, a colour resolution of 8 and a global table present.
    m_screen.globalTableSize = static_cast<uint16_t>(2 << (packed & 7));
    m_screen.sorted = (packed & 0x08) != 0;
    m_screen.colourResolution = static_cast<uint16_t>((packed >> 4 & 7) + 1);
    m_screen.hasGlobalTable = (packed & 0x80) != 0;
    m_screen.backgroundIndex = bytes[5];
    m_screen.aspectRatio = bytes[6];
    // Without a global table the background stays fully transparent; with one it is an opaque
    // palette colour.
    state.background = 0;
    if (m_screen.hasGlobalTable) {
        if (!ReadGifPalette(stream, streamSize, consumed, m_screen.globalTableSize, m_globalPalette))
            return false;
        state.background = GifPaletteColour(m_globalPalette, m_screen.backgroundIndex);
    }
    // The size is checked before the canvas is allocated, and only after the colour table has been
    // read.
    if (!IsPictureSize(m_screen.width, m_screen.height))
        return false;
    canvas->Allocate(m_screen.width, m_screen.height, state.background);
    return canvas->GetPixels() != nullptr;
}

bool CGifData::ReadImageDescriptor(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                   GifFrameState& state)
{
    uint8_t bytes[9];
    if (!ReadGifBytes(stream, streamSize, consumed, bytes, sizeof bytes))
        return false;
    auto image = std::make_unique<GifImageDescriptor>();
    image->left = ReadLe16(bytes);
    image->top = ReadLe16(bytes + 2);
    image->width = ReadLe16(bytes + 4);
    image->height = ReadLe16(bytes + 6);
    uint8_t packed = bytes[8];
    image->localTableSize = static_cast<uint16_t>(2 << (packed & 7));
    image->sorted = (packed & 0x20) != 0;
    image->interlaced = (packed & 0x40) != 0;
    image->hasLocalTable = (packed & 0x80) != 0;
    if (image->hasLocalTable &&
        !ReadGifPalette(stream, streamSize, consumed, image->localTableSize, image->localPalette))
        return false;
    // The raw pointer stays valid after the move: the vector takes over the unique_ptr, and the
    // descriptor itself does not change address even when the vector grows.
    state.image = image.get();
    m_images.push_back(std::move(image));
    return true;
}

bool CGifData::ReadImageData(CLQImageData* current, ICOByteStream* stream, int64_t streamSize,
                             int64_t* consumed, GifFrameState& state)
{
    uint8_t rootBits = 0;
    if (!ReadGifBytes(stream, streamSize, consumed, &rootBits, 1) || rootBits > kGifWidestRootBits)
        return false;
    // Codes may run across sub-block boundaries, so all sub-blocks are joined into one buffer
    // before decoding. Drawing comes last, so a short read anywhere in the data leaves the picture
    // untouched.
    CLQBitBuffer codes;
    for (;;) {
        uint8_t length = 0;
        if (!ReadGifBytes(stream, streamSize, consumed, &length, 1))
            return false;
        if (length == 0)
            break;
        uint8_t* room = codes.PrepareAppend(length);
        if (room == nullptr || !ReadGifBytes(stream, streamSize, consumed, room, length))
            return false;
        codes.CommitAppend(length);
    }
    // Indexes past the image's area are never drawn; past the pixel limit no canvas holds them.
    const GifImageDescriptor& image = *state.image;
    // Worked out in 64 bits, since two 16-bit sides can multiply to more than an int holds: 65535
    // x 65535 is above 4 billion.
    int64_t wanted = std::min(int64_t{image.width} * image.height, kLargestPicturePixels);
    CLQBitBuffer indexes;
    LzwDecode(codes.GetData(), codes.GetByteLength(), &indexes, rootBits, true, wanted);
    // The codes may yield fewer indexes than the area needs; those present are drawn and the image
    // still counts as read.
    DrawIndexes(current, indexes.GetData(), std::min<int64_t>(indexes.GetByteLength(), wanted), state);
    return true;
}

void CGifData::DrawIndexes(CLQImageData* canvas, const uint8_t* indexes, int64_t n,
                           const GifFrameState& state)
{
    if (indexes == nullptr || n <= 0)
        return;
    const GifImageDescriptor& image = *state.image;
    const uint8_t* palette = image.hasLocalTable ? image.localPalette : m_globalPalette;
    // Per index: its pixel, or skipped. A transparent index clears the first frame's pixel;
    // later frames keep what the frame before (or its disposal) left there.
    uint32_t colour[256];
    bool skip[256];
    // All 256 values are prepared, whatever the table's size, so any index byte can be looked up
    // below without a range check.
    for (int i = 0; i < 256; ++i) {
        bool transparent = IsTransparent(state, i);
        colour[i] = transparent ? 0 : GifPaletteColour(palette, i);
        skip[i] = transparent && !state.firstFrame;
    }
    struct Pass
    {
        int start, step;
    };
    static constexpr Pass kProgressive[] = {{0, 1}};
    // Start row and step of the four interlace passes. An image 10 rows high arrives as rows 0 and
    // 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
    static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    const Pass* passes = image.interlaced ? kInterlaced : kProgressive;
    int passCount = image.interlaced ? 4 : 1;

    const int canvasWidth = canvas->GetWidth();
    const int canvasHeight = canvas->GetHeight();
    // Pixels are written straight to the buffer only when the canvas has no hook; otherwise each
    // one goes through SetPixel.
    uint32_t* pixels = canvas->GetHook() == nullptr ? canvas->GetPixels() : nullptr;
    int64_t k = 0;
    for (int p = 0; p < passCount && k < n; ++p) {
        for (int y = passes[p].start; y < image.height && k < n; y += passes[p].step) {
            int row = image.top + y; // counted from the top
            int64_t take = std::min<int64_t>(image.width, n - k);
            const uint8_t* source = indexes + k;
            // The source position moves on before the clipping test, so a row below the canvas
            // still uses up its indexes. Later interlace passes return to higher rows and would
            // otherwise read from the wrong place.
            k += take;
            if (row >= canvasHeight)
                continue;
            // On a canvas 100 wide, an image 20 wide at left 90 draws 10 columns. An image
            // starting beyond the right edge gives a negative count, and neither loop below runs.
            int columns = static_cast<int>(std::min<int64_t>(take, int64_t{canvasWidth} - image.left));
            if (pixels != nullptr) {
                uint32_t* target = pixels + int64_t{row} * canvasWidth + image.left;
                for (int x = 0; x < columns; ++x) {
                    uint8_t index = source[x];
                    if (!skip[index])
                        target[x] = colour[index];
                }
                continue;
            }
            for (int x = 0; x < columns; ++x) {
                uint8_t index = source[x];
                if (skip[index])
                    continue;
                uint32_t c = colour[index];
                // SetPixel counts rows from the bottom, the buffer from the top: on a canvas 10
                // high, top row 0 is passed as 9.
                canvas->SetPixel(canvasHeight - 1 - row, image.left + x, static_cast<uint8_t>(c >> 16),
                                 static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                                 static_cast<uint8_t>(c >> 24));
            }
        }
    }
}

// Fills the image's rectangle, clipped to the right and bottom edges; left and top are unsigned,
// so the other two sides need no test. The background is split into red, green, blue and alpha for
// SetPixel.
void CGifData::RestoreBackground(CLQImageData* frame, const GifImageDescriptor& image, uint32_t background)
{
    const int height = frame->GetHeight();
    const int right = std::min(int{image.left} + image.width, frame->GetWidth());
    const int bottom = std::min(int{image.top} + image.height, height);
    for (int row = image.top; row < bottom; ++row) {
        for (int column = image.left; column < right; ++column)
            frame->SetPixel(height - 1 - row, column, static_cast<uint8_t>(background >> 16),
                            static_cast<uint8_t>(background >> 8), static_cast<uint8_t>(background),
                            static_cast<uint8_t>(background >> 24));
    }
}

// The pixels are stored row by row without positions, so RestoreArea has to walk the same clipped
// rectangle in the same order. A rectangle wholly outside the frame gives an empty list.
std::vector<uint32_t> CGifData::SaveArea(CLQImageData* frame, const GifImageDescriptor& image)
{
    const int right = std::min(int{image.left} + image.width, frame->GetWidth());
    const int bottom = std::min(int{image.top} + image.height, frame->GetHeight());
    std::vector<uint32_t> area;
    for (int row = image.top; row < bottom; ++row) {
        for (int column = image.left; column < right; ++column)
            area.push_back(frame->GetPixel(row, column));
    }
    return area;
}

void CGifData::RestoreArea(CLQImageData* frame, const GifImageDescriptor& image,
                           const std::vector<uint32_t>& area)
{
    const int height = frame->GetHeight();
    const int right = std::min(int{image.left} + image.width, frame->GetWidth());
    const int bottom = std::min(int{image.top} + image.height, height);
    size_t k = 0;
    for (int row = image.top; row < bottom; ++row) {
        for (int column = image.left; column < right && k < area.size(); ++column, ++k)
            frame->SetPixel(height - 1 - row, column, static_cast<uint8_t>(area[k] >> 16),
                            static_cast<uint8_t>(area[k] >> 8), static_cast<uint8_t>(area[k]),
                            static_cast<uint8_t>(area[k] >> 24));
    }
}

void CGifData::Decode(CLQImageData* canvas, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                      IGPBitmapHook* hook)
{
    if (canvas == nullptr || stream == nullptr || consumed == nullptr)
        return;
    GifFrameState state;
    if (!ReadScreenDescriptor(canvas, stream, streamSize, consumed, state))
        return;
    const int64_t area = int64_t{canvas->GetWidth()} * canvas->GetHeight();
    CLQImageData* previous = nullptr; // the frame before current, null while current is the canvas
    CLQImageData* current = canvas;
    bool currentDrawn = false;
    for (;;) {
        uint8_t block = 0;
        if (!ReadGifBytes(stream, streamSize, consumed, &block, 1) || block == kGifTrailer)
            break;
        if (block == kGifExtensionIntroducer) {
            if (!ReadExtension(current, stream, streamSize, consumed, state))
                break;
            continue;
        }
        // A byte that starts no known block is skipped and the search goes on with the next one.
        if (block != kGifImageSeparator)
            continue;
        // Ten bytes are the least an image can need here: the 9-byte descriptor and the root size
        // byte.
        if (streamSize - *consumed < 10 || !ReadImageDescriptor(stream, streamSize, consumed, state))
            break;
        // Disposal 3 puts back what the image covered, so those pixels must be saved before
        // ReadImageData draws over them.
        bool restorePrevious = state.control != nullptr && state.control->disposal == 3;
        std::vector<uint32_t> underneath;
        if (restorePrevious)
            underneath = SaveArea(current, *state.image);
        if (!ReadImageData(current, stream, streamSize, consumed, state))
            break;
        ++m_frameCount;
        // From here on a transparent index keeps the pixel beneath it instead of clearing it.
        state.firstFrame = false;
        currentDrawn = true;
        // Every frame is a whole canvas: the set stops before its pixels would pass the limit.
        if ((m_frameCount + 1) * area > kLargestPicturePixels)
            break;
        auto* copy = new (std::nothrow) CLQImageData(*current, hook);
        if (copy == nullptr || copy->GetPixels() == nullptr) {
            if (copy != nullptr)
                copy->Release();
            break;
        }
        current->SetNextFrame(copy);
        // Disposal changes the copy, not the finished frame, which must go on showing its image.
        if (state.control != nullptr && state.control->disposal == 2)
            RestoreBackground(copy, *state.image, state.background);
        else if (restorePrevious)
            RestoreArea(copy, *state.image, underneath);
        previous = current;
        current = copy;
        currentDrawn = false;
    }
    // The frame being read (or the copy never drawn into) is dropped.
    if (!currentDrawn && previous != nullptr) {
        // A file with two images ends with three pictures, the last an unused copy. It is unlinked
        // before its release so that the chain does not end in a dropped picture. When no image
        // was drawn at all, previous is null and the canvas itself stays.
        previous->SetNextFrame(nullptr);
        current->Release();
    }
}
