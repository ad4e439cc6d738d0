#include "resource/images/tiff/CLQImageFileTiff.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/tiff/TiffPixelFormat.h"
#include "resource/images/tiff/TiffStripCodecs.h"

// note [TIFF work bound]
// Every count and offset a directory gives is held against the file before it is used, so
// that what a file makes the reader do grows with the file and not with what it claims:
// - tag values and strips must lie inside the file, and the bytes read for them, over all
//   directories, stay within the file's size (a file's strips and value arrays do not
//   overlap; a file that reuses them for page after page is refused);
// - each strip's or tile's decoded bytes must be within what its bytes can give under its
//   compression (TiffStripCodecs.h), checked for all of a page's strips before anything is
//   allocated for them;
// - a frame read right after its directory has at most as many pixels, over all such frames,
//   as the file has bytes: its data may stop half way, but a size the file cannot come near
//   holding is refused;
// - all frames together stay within kLargestPicturePixels.

namespace {

constexpr uint32_t kTiffEntryBytes = 12;
constexpr uint16_t kTiffTypeByte = 1;
constexpr uint16_t kTiffTypeShort = 3;
constexpr uint16_t kTiffTypeLong = 4;
// Pixels read from the stream at a time.
constexpr uint32_t kTiffPixelRun = 1024;

uint32_t TiffCompressionRatio(uint32_t compression)
{
    switch (compression) {
    case kTiffLzwCompression:
        return kTiffLzwRatio;
    case kTiffPackBitsCompression:
        return kTiffPackBitsRatio;
    default:
        return kTiffUncompressedRatio;
    }
}

// Decodes one strip or tile into exactly out.size() bytes.
bool DecodeTiffChunk(uint32_t compression, const std::vector<uint8_t>& data, std::vector<uint8_t>* out)
{
    switch (compression) {
    case kTiffLzwCompression:
        return DecodeTiffLzw(data.data(), data.size(), out->data(), out->size());
    case kTiffPackBitsCompression:
        return UnpackTiffPackBits(data.data(), data.size(), out->data(), out->size());
    default:
        if (data.size() < out->size())
            return false;
        std::memcpy(out->data(), data.data(), out->size());
        return true;
    }
}

// Count pixels of storage row y from column x on; straight to storage without a hook, else
// through SetPixel so that the hook sees each write.
void StoreTiffPixels(CLQImageData* frame, uint32_t* storage, int64_t y, int64_t x, const uint32_t* pixels,
                     uint32_t count, int64_t width, int64_t height)
{
    if (storage != nullptr) {
        std::memcpy(storage + y * width + x, pixels, size_t{count} * sizeof(uint32_t));
        return;
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t value = pixels[k];
        frame->SetPixel(static_cast<int>(height - 1 - y), static_cast<int>(x + k),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 24));
    }
}

// The frame's storage when pixels can go straight there: no hook and the size asked for.
uint32_t* TiffDirectStorage(CLQImageData* frame, IGPBitmapHook* hook, int64_t width, int64_t height)
{
    return hook == nullptr && frame->GetWidth() == width && frame->GetHeight() == height ? frame->GetPixels()
                                                                                         : nullptr;
}

// The strips or tiles of a page: each chunk covers rows x columns pixels of the page
// (clipped at its right and bottom edges), all their samples or, with separate planes, one
// sample each: the chunks of the first sample, then those of the second, and so on.
struct TiffChunkGrid
{
    uint64_t across = 0;
    uint64_t down = 0;
    uint32_t columns = 0;
    uint32_t rows = 0;
    uint32_t planes = 1;
    uint64_t chunks = 0;
    uint64_t chunkRowBytes = 0;
};

bool MakeTiffChunkGrid(const TiffPageLayout& layout, const TiffPixelFormat& format, TiffChunkGrid* grid)
{
    if (layout.tiled) {
        if (layout.tileWidth == 0 || layout.tileLength == 0)
            return false;
        grid->columns = layout.tileWidth;
        grid->rows = layout.tileLength;
    } else {
        grid->columns = layout.width;
        grid->rows = std::min(layout.rowsPerStrip, layout.height);
        if (grid->rows == 0)
            return false;
    }
    if (uint64_t{grid->columns} * grid->rows > static_cast<uint64_t>(kLargestPicturePixels))
        return false;
    grid->across = (uint64_t{layout.width} + grid->columns - 1) / grid->columns;
    grid->down = (uint64_t{layout.height} + grid->rows - 1) / grid->rows;
    // Separate planes hold 8-bit samples only (TiffPixelFormat.cpp): a plane's row is a
    // byte per pixel.
    grid->planes = layout.planarConfiguration == 2 ? format.samplesPerPixel : 1;
    grid->chunks = grid->across * grid->down * grid->planes;
    grid->chunkRowBytes = grid->planes == 1 ? TiffRowBytes(format, grid->columns) : grid->columns;
    return layout.hasChunkByteCounts && layout.chunkOffsets.size() >= grid->chunks &&
           layout.chunkByteCounts.size() >= grid->chunks;
}

// The rows chunk index i decodes to: a strip stops at the page's bottom, a tile does not.
uint64_t TiffChunkRows(const TiffPageLayout& layout, const TiffChunkGrid& grid, uint64_t i)
{
    if (layout.tiled)
        return grid.rows;
    return std::min<uint64_t>(grid.rows,
                              layout.height - i % (grid.across * grid.down) / grid.across * grid.rows);
}

// Reads chunk i and decodes it into exactly out->size() bytes; data is the buffer for its bytes.
bool ReadTiffChunk(ICOByteStream* stream, const TiffPageLayout& layout, uint64_t i,
                   std::vector<uint8_t>* data, std::vector<uint8_t>* out)
{
    data->resize(layout.chunkByteCounts[i]);
    stream->Seek(layout.chunkOffsets[i]);
    return ReadImageBytes(stream, data->data(), static_cast<uint32_t>(data->size())) &&
           DecodeTiffChunk(layout.compression, *data, out);
}

// A directory whose pixels are uncompressed 8-bit RGBA right after itself: one that names
// no strips, or one strip there holding RGB with associated alpha. Such a frame keeps
// reading when its data stops half way, even when the bits-per-sample values that would
// have followed the pixels are cut off with them.
bool IsTiffAfterDirectoryLayout(const TiffPageLayout& layout, int64_t pixelStart)
{
    if (!layout.namesChunks)
        return true;
    auto allAre = [](const std::vector<uint32_t>& values, uint32_t wanted) {
        return std::all_of(values.begin(), values.end(), [&](uint32_t value) { return value == wanted; });
    };
    bool eightBits =
        layout.bitsUnread || (layout.bitsPerSample.size() == 4 && allAre(layout.bitsPerSample, 8));
    return eightBits && !layout.tiled && layout.chunkOffsets.size() == 1 &&
           layout.chunkOffsets[0] == pixelStart && layout.rowsPerStrip >= layout.height &&
           layout.compression == 1 && layout.photometric == 2 && layout.samplesPerPixel == 4 &&
           layout.planarConfiguration == 1 && layout.predictor == 1 && layout.fillOrder == 1 &&
           layout.orientation == 1 && layout.extraSamples.size() == 1 && layout.extraSamples[0] == 1 &&
           allAre(layout.sampleFormat, 1);
}

} // namespace

CLQImageFileTiff::~CLQImageFileTiff()
{
    // A reader that never handed its frame set out still owns it.
    ReleaseImage();
}

CLQImageFile* CLQImageFileTiff::ProbeHeader(ICOByteStream* stream, int64_t)
{
    uint8_t header[8];
    if (!ReadImageBytes(stream, header, sizeof header))
        return nullptr;
    bool little = header[0] == 'I' && header[1] == 'I';
    bool big = header[0] == 'M' && header[1] == 'M';
    if (!little && !big)
        return nullptr;
    auto* fresh = new (std::nothrow) CLQImageFileTiff;
    if (fresh == nullptr)
        return nullptr;
    fresh->m_frames = new (std::nothrow) CLQImageDatas(0);
    if (fresh->m_frames == nullptr) {
        delete fresh;
        return nullptr;
    }
    fresh->m_bigEndian = big;
    std::copy(header, header + sizeof header, fresh->m_header);
    fresh->m_consumed = sizeof header;
    return fresh;
}

uint16_t CLQImageFileTiff::Field16(const uint8_t* bytes) const
{
    uint16_t value = ReadLe16(bytes);
    return m_bigEndian ? SwapBytes16(value) : value;
}

uint32_t CLQImageFileTiff::Field32(const uint8_t* bytes) const
{
    uint32_t value = ReadLe32(bytes);
    return m_bigEndian ? SwapBytes32(value) : value;
}

bool CLQImageFileTiff::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                              IGPBitmapHook* hook)
{
    if (m_frames == nullptr)
        return false;
    uint32_t offset = Field32(m_header + 4);
    std::vector<uint32_t> seen;
    Budget budget;
    budget.bytes = streamSize;
    for (int directories = 0; directories < kMostDirectories; ++directories) {
        // A chain that comes back to a directory would give its frames again and again.
        for (uint32_t earlier : seen) {
            if (earlier == offset)
                return false;
        }
        seen.push_back(offset);
        uint32_t next = 0;
        if (!DecodeDirectory(stream, streamSize, offset, hook, &next, &budget))
            return false;
        *consumed = stream->Tell();
        if (next == 0)
            return true;
        offset = next;
    }
    return false;
}

bool CLQImageFileTiff::DecodeDirectory(ICOByteStream* stream, int64_t streamSize, uint32_t offset,
                                       IGPBitmapHook* hook, uint32_t* next, Budget* budget)
{
    if (offset > streamSize - 2)
        return false;
    stream->Seek(offset);
    uint8_t countBytes[2];
    if (!ReadImageBytes(stream, countBytes, sizeof countBytes))
        return false;
    uint32_t count = Field16(countBytes);
    // The entries and the next offset must all be there before anything is allocated for them.
    int64_t directoryBytes = int64_t{count} * kTiffEntryBytes + 4;
    if (count == 0 || directoryBytes > streamSize - offset - 2)
        return false;
    std::unique_ptr<uint8_t[]> entries(new (std::nothrow) uint8_t[static_cast<size_t>(directoryBytes)]);
    if (entries == nullptr || !ReadImageBytes(stream, entries.get(), static_cast<uint32_t>(directoryBytes)))
        return false;
    *next = Field32(entries.get() + directoryBytes - 4);

    TiffPageLayout layout;
    ReadLayout(stream, streamSize, entries.get(), count, &layout, budget);
    // The frames together stay within the pixel limit, however many directories ask.
    int64_t width = layout.width;
    int64_t height = layout.height;
    if (!IsPictureSize(width, height) || budget->pixels + width * height > kLargestPicturePixels)
        return false;
    budget->pixels += width * height;
    int64_t pixelStart = int64_t{offset} + 2 + directoryBytes;
    if (IsTiffAfterDirectoryLayout(layout, pixelStart))
        return DecodeAfterDirectory(stream, streamSize, pixelStart, layout, hook, budget);
    return DecodeChunks(stream, streamSize, layout, hook, budget);
}

void CLQImageFileTiff::ReadLayout(ICOByteStream* stream, int64_t streamSize, const uint8_t* entries,
                                  uint32_t count, TiffPageLayout* layout, Budget* budget) const
{
    // Each tag counts once: a repeated entry would read its values again.
    std::vector<uint16_t> arraysRead;
    auto readArray = [&](const uint8_t* entry, uint16_t tag, std::vector<uint32_t>* values) {
        if (std::find(arraysRead.begin(), arraysRead.end(), tag) != arraysRead.end())
            return true;
        arraysRead.push_back(tag);
        bool read = ReadValues(stream, streamSize, entry, values, budget);
        layout->malformed = layout->malformed || !read;
        return read;
    };
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries + static_cast<size_t>(i) * kTiffEntryBytes;
        uint16_t tag = Field16(entry);
        uint16_t type = Field16(entry + 2);
        uint32_t valueCount = Field32(entry + 4);
        // A single short lies in the first two bytes of the field, whatever the byte order.
        uint32_t value = type == kTiffTypeShort && valueCount == 1 ? Field16(entry + 8) : Field32(entry + 8);
        switch (tag) {
        case 256:
            layout->width = value;
            break;
        case 257:
            layout->height = value;
            break;
        case 258:
            layout->bitsUnread = !readArray(entry, tag, &layout->bitsPerSample);
            break;
        case 259:
            layout->compression = value;
            break;
        case 262:
            layout->photometric = value;
            break;
        case 266:
            layout->fillOrder = value;
            break;
        case 273:
        case 324:
            if (layout->namesChunks)
                layout->malformed = true; // strips and tiles both named
            layout->namesChunks = true;
            layout->tiled = tag == 324;
            readArray(entry, tag, &layout->chunkOffsets);
            break;
        case 274:
            layout->orientation = value;
            break;
        case 277:
            layout->samplesPerPixel = value;
            break;
        case 278:
            layout->rowsPerStrip = value;
            break;
        case 279:
        case 325:
            layout->hasChunkByteCounts = true;
            readArray(entry, tag, &layout->chunkByteCounts);
            break;
        case 284:
            layout->planarConfiguration = value;
            break;
        case 317:
            layout->predictor = value;
            break;
        case 320:
            readArray(entry, tag, &layout->colormap);
            break;
        case 322:
            layout->tileWidth = value;
            break;
        case 323:
            layout->tileLength = value;
            break;
        case 338:
            layout->hasExtraSamples = true;
            readArray(entry, tag, &layout->extraSamples);
            break;
        case 339:
            readArray(entry, tag, &layout->sampleFormat);
            break;
        default:
            // The other tags (resolution, description, page numbers ...) change no pixel.
            break;
        }
    }
}

bool CLQImageFileTiff::ReadValues(ICOByteStream* stream, int64_t streamSize, const uint8_t* entry,
                                  std::vector<uint32_t>* values, Budget* budget) const
{
    uint16_t type = Field16(entry + 2);
    uint32_t size = type == kTiffTypeByte ? 1 : type == kTiffTypeShort ? 2 : type == kTiffTypeLong ? 4 : 0;
    if (size == 0)
        return false;
    int64_t bytes = int64_t{Field32(entry + 4)} * size;
    const uint8_t* field = entry + 8;
    std::vector<uint8_t> outside;
    if (bytes > 4) {
        int64_t offset = Field32(entry + 8);
        if (bytes > streamSize - offset || bytes > budget->bytes)
            return false;
        budget->bytes -= bytes;
        outside.resize(static_cast<size_t>(bytes));
        stream->Seek(offset);
        if (!ReadImageBytes(stream, outside.data(), static_cast<uint32_t>(bytes)))
            return false;
        field = outside.data();
    }
    values->clear();
    for (int64_t at = 0; at < bytes; at += size) {
        const uint8_t* p = field + at;
        values->push_back(size == 1 ? *p : size == 2 ? Field16(p) : Field32(p));
    }
    return true;
}

bool CLQImageFileTiff::PushFrame(CLQImageData* frame)
{
    CLQImageData* previous = m_frames->FrameAt(m_frames->GetImageCount() - 1);
    if (!m_frames->Push(frame)) {
        frame->Release();
        return false;
    }
    frame->SetOwningSet(m_frames);
    if (previous != nullptr)
        previous->SetNextFrame(frame);
    return true;
}

bool CLQImageFileTiff::DecodeAfterDirectory(ICOByteStream* stream, int64_t streamSize, int64_t pixelStart,
                                            const TiffPageLayout& layout, IGPBitmapHook* hook, Budget* budget)
{
    int64_t width = layout.width;
    int64_t height = layout.height;
    if (budget->afterDirectoryPixels + width * height > streamSize)
        return false;
    budget->afterDirectoryPixels += width * height;
    auto* frame = new (std::nothrow) CLQImageData(hook);
    if (frame == nullptr || !PushFrame(frame))
        return false;
    frame->Allocate(static_cast<int>(width), static_cast<int>(height), 0xFF000000);

    // The pixels are read in runs of whole pixels. At the first short read the rest of the
    // frame repeats the last whole pixel read (opaque black when none was).
    stream->Seek(pixelStart);
    uint32_t* storage = TiffDirectStorage(frame, hook, width, height);
    uint8_t run[4 * kTiffPixelRun];
    uint32_t pixels[kTiffPixelRun];
    uint32_t last = 0xFF000000;
    bool streamEnded = false;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width;) {
            auto wanted = static_cast<uint32_t>(std::min<int64_t>(width - x, kTiffPixelRun));
            uint32_t read = streamEnded ? 0 : stream->Read(run, 4, wanted);
            if (read < wanted)
                streamEnded = true;
            for (uint32_t k = 0; k < wanted; ++k) {
                if (k < read) {
                    const uint8_t* p = run + size_t{k} * 4;
                    last = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[2];
                }
                pixels[k] = last;
            }
            StoreTiffPixels(frame, storage, y, x, pixels, wanted, width, height);
            x += wanted;
        }
    }
    return true;
}

bool CLQImageFileTiff::DecodeChunks(ICOByteStream* stream, int64_t streamSize, const TiffPageLayout& layout,
                                    IGPBitmapHook* hook, Budget* budget)
{
    TiffPixelFormat format;
    TiffChunkGrid grid;
    if (!ChooseTiffPixelFormat(layout, &format) || !MakeTiffChunkGrid(layout, format, &grid))
        return false;
    // Every chunk lies in the file and cannot ask for more bytes than its data can give
    // (see note [TIFF work bound]). A chunk covers at most kLargestPicturePixels pixels of
    // at most 64 bytes each, so the products stay far inside 64 bits.
    uint64_t dataBytes = 0;
    for (uint64_t i = 0; i < grid.chunks; ++i) {
        uint64_t offset = layout.chunkOffsets[i];
        uint64_t count = layout.chunkByteCounts[i];
        if (offset + count > static_cast<uint64_t>(streamSize) ||
            TiffChunkRows(layout, grid, i) * grid.chunkRowBytes >
                count * TiffCompressionRatio(layout.compression))
            return false;
        dataBytes += count;
    }
    if (dataBytes > static_cast<uint64_t>(budget->bytes))
        return false;
    budget->bytes -= static_cast<int64_t>(dataBytes);

    int64_t width = layout.width;
    int64_t height = layout.height;
    auto* frame = new (std::nothrow) CLQImageData(hook);
    if (frame == nullptr)
        return false;
    frame->Allocate(static_cast<int>(width), static_cast<int>(height), 0xFF000000);
    uint32_t* storage = TiffDirectStorage(frame, hook, width, height);
    uint64_t rowBytes = TiffRowBytes(format, grid.columns);
    std::vector<uint8_t> data;
    std::vector<uint8_t> plane;
    std::vector<uint8_t> decoded;
    std::vector<uint32_t> pixels(grid.columns);
    const uint64_t places = grid.across * grid.down;
    for (uint64_t i = 0; i < places; ++i) {
        uint64_t rows = TiffChunkRows(layout, grid, i);
        decoded.resize(static_cast<size_t>(rows * rowBytes));
        bool read = true;
        if (grid.planes == 1) {
            read = ReadTiffChunk(stream, layout, i, &data, &decoded);
        } else {
            // Each sample has its own chunk: undifferenced there, then put in its place.
            plane.resize(static_cast<size_t>(rows * grid.chunkRowBytes));
            for (uint32_t sample = 0; read && sample < grid.planes; ++sample) {
                read = ReadTiffChunk(stream, layout, sample * places + i, &data, &plane);
                for (uint64_t k = 0; read && k < rows * grid.columns; ++k) {
                    if (format.differenced && k % grid.columns != 0)
                        plane[k] = static_cast<uint8_t>(plane[k] + plane[k - 1]);
                    decoded[k * grid.planes + sample] = plane[k];
                }
            }
        }
        if (!read) {
            frame->Release();
            return false;
        }
        int64_t x = static_cast<int64_t>(i % grid.across) * grid.columns;
        int64_t top = static_cast<int64_t>(i / grid.across) * grid.rows;
        auto count = static_cast<uint32_t>(std::min<int64_t>(grid.columns, width - x));
        for (uint64_t r = 0; r < rows && top + static_cast<int64_t>(r) < height; ++r) {
            uint8_t* row = decoded.data() + r * rowBytes;
            if (format.differenced && grid.planes == 1)
                UndoTiffDifferencing(format, row, grid.columns);
            ConvertTiffRow(format, row, count, pixels.data());
            StoreTiffPixels(frame, storage, top + static_cast<int64_t>(r), x, pixels.data(), count, width,
                            height);
        }
    }
    frame->SetHasAlpha(format.alpha != TiffPixelFormat::Alpha::None);
    return PushFrame(frame);
}

IGPBitmapImpl* CLQImageFileTiff::GetImage()
{
    return m_frames != nullptr && m_frames->GetImageCount() > 0 ? m_frames : nullptr;
}

void CLQImageFileTiff::ReleaseImage()
{
    if (m_frames != nullptr)
        m_frames->Release();
    m_frames = nullptr;
}

void CLQImageFileTiff::ForgetImage()
{
    // A frame set without frames is not handed out: it stays ours to free.
    if (GetImage() != nullptr)
        m_frames = nullptr;
}
