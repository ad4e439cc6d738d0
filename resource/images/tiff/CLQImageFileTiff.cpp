#include "resource/images/tiff/CLQImageFileTiff.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/LQLittleEndian.h"

namespace {

constexpr uint32_t kTiffEntryBytes = 12;
constexpr uint16_t kTiffTypeShort = 3;
// Pixels read from the stream at a time.
constexpr uint32_t kTiffPixelRun = 1024;

// The values the directory's tags give. Only the size shapes the decoding; the others are
// kept as read.
struct TiffDirectoryValues
{
    uint32_t subfileType = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerSample[4] = {};
    uint32_t compression = 0;
    uint32_t photometric = 0;
    uint32_t samplesPerPixel = 0;
    uint32_t rowsPerStrip = 0;
    uint32_t resolutionOffsets[2] = {};
    uint32_t planarConfiguration = 0;
    uint32_t resolutionUnit = 0;
    uint32_t extraSamples = 0;
};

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
    int64_t pixels = 0;
    for (int directories = 0; directories < kMostDirectories; ++directories) {
        // A chain that comes back to a directory would give its frames again and again.
        for (uint32_t earlier : seen) {
            if (earlier == offset)
                return false;
        }
        seen.push_back(offset);
        uint32_t next = 0;
        if (!DecodeDirectory(stream, streamSize, offset, hook, &next, &pixels))
            return false;
        *consumed = stream->Tell();
        if (next == 0)
            return true;
        offset = next;
    }
    return false;
}

bool CLQImageFileTiff::DecodeDirectory(ICOByteStream* stream, int64_t streamSize, uint32_t offset,
                                       IGPBitmapHook* hook, uint32_t* next, int64_t* pixels)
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

    TiffDirectoryValues values;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries.get() + static_cast<size_t>(i) * kTiffEntryBytes;
        uint16_t tag = Field16(entry);
        uint16_t type = Field16(entry + 2);
        uint32_t valueCount = Field32(entry + 4);
        // A single short lies in the first two bytes of the field, whatever the byte order.
        uint32_t value = type == kTiffTypeShort && valueCount == 1 ? Field16(entry + 8) : Field32(entry + 8);
        switch (tag) {
        case 254:
            values.subfileType = value;
            break;
        case 256:
            values.width = value;
            break;
        case 257:
            values.height = value;
            break;
        case 258:
            if (valueCount >= 3) {
                // Only the first four values: a pixel has no more channels.
                uint8_t bits[8] = {};
                uint32_t wanted = valueCount < 4 ? valueCount : 4;
                stream->Seek(Field32(entry + 8));
                if (ReadImageBytes(stream, bits, 2 * wanted)) {
                    for (uint32_t k = 0; k < wanted; ++k)
                        values.bitsPerSample[k] = Field16(bits + 2 * k);
                }
            } else {
                values.bitsPerSample[0] = static_cast<uint16_t>(value);
            }
            break;
        case 259:
            values.compression = value;
            break;
        case 262:
            values.photometric = value;
            break;
        case 277:
            values.samplesPerPixel = value;
            break;
        case 278:
            values.rowsPerStrip = value;
            break;
        case 282:
        case 283:
            values.resolutionOffsets[tag - 282] = value;
            break;
        case 284:
            values.planarConfiguration = value;
            break;
        case 296:
            values.resolutionUnit = value;
            break;
        case 338:
            if (valueCount < 2)
                values.extraSamples = value;
            break;
        default:
            // The image description (270) changes nothing in the picture: not read.
            break;
        }
    }

    // The frames together stay within the pixel limit, however many directories ask.
    int64_t width = values.width;
    int64_t height = values.height;
    if (!IsPictureSize(width, height) || *pixels + width * height > kLargestPicturePixels)
        return false;
    *pixels += width * height;

    auto* frame = new (std::nothrow) CLQImageData(hook);
    if (frame == nullptr)
        return false;
    CLQImageData* previous = m_frames->FrameAt(m_frames->GetImageCount() - 1);
    if (!m_frames->Push(frame)) {
        frame->Release();
        return false;
    }
    frame->SetOwningSet(m_frames);
    if (previous != nullptr)
        previous->SetNextFrame(frame);
    frame->Allocate(static_cast<int>(width), static_cast<int>(height), 0xFF000000);

    // The pixels follow the directory, read in runs of whole pixels. At the first short read
    // the rest of the frame repeats the last whole pixel read (opaque black when none was).
    stream->Seek(int64_t{offset} + 2 + directoryBytes);
    // Without a hook the pixels go straight to storage, else through SetPixel for the hook.
    uint32_t* storage = hook == nullptr && frame->GetWidth() == width && frame->GetHeight() == height
                            ? frame->GetPixels()
                            : nullptr;
    uint8_t run[4 * kTiffPixelRun];
    uint32_t last = 0xFF000000;
    bool streamEnded = false;
    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width;) {
            auto wanted = static_cast<uint32_t>(std::min<int64_t>(width - x, kTiffPixelRun));
            uint32_t read = streamEnded ? 0 : stream->Read(run, 4, wanted);
            if (read < wanted)
                streamEnded = true;
            for (uint32_t k = 0; k < wanted; ++k, ++x) {
                if (k < read) {
                    const uint8_t* p = run + size_t{k} * 4;
                    last = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[2];
                }
                if (storage != nullptr)
                    storage[y * width + x] = last;
                else
                    frame->SetPixel(static_cast<int>(height - 1 - y), static_cast<int>(x),
                                    static_cast<uint8_t>(last >> 16), static_cast<uint8_t>(last >> 8),
                                    static_cast<uint8_t>(last), static_cast<uint8_t>(last >> 24));
            }
        }
    }
    return true;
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
