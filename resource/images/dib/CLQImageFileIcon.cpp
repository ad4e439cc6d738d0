#include "resource/images/dib/CLQImageFileIcon.h"

#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/dib/DecodeDib.h"

namespace {

constexpr uint32_t kIconEntryBytes = 16;

} // namespace

CLQImageFileIcon::~CLQImageFileIcon()
{
    // A reader that never handed its frame set out still owns it.
    ReleaseImage();
}

CLQImageFile* CLQImageFileIcon::ProbeHeader(ICOByteStream* stream, int64_t streamSize)
{
    uint8_t header[6];
    if (!ReadImageBytes(stream, header, sizeof header) || ReadLe16(header) != 0)
        return nullptr;
    int count = ReadLe16(header + 4);
    int64_t directoryBytes = int64_t{count} * kIconEntryBytes;
    if (count == 0 || directoryBytes > streamSize - 6)
        return nullptr;
    std::unique_ptr<uint8_t[]> directory(new (std::nothrow) uint8_t[static_cast<size_t>(directoryBytes)]);
    if (directory == nullptr ||
        !ReadImageBytes(stream, directory.get(), static_cast<uint32_t>(directoryBytes)))
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (directory[static_cast<size_t>(i) * kIconEntryBytes + 3] != 0)
            return nullptr;
    }
    auto* fresh = new (std::nothrow) CLQImageFileIcon;
    if (fresh == nullptr)
        return nullptr;
    fresh->m_frames = new (std::nothrow) CLQImageDatas(count);
    if (fresh->m_frames == nullptr || fresh->m_frames->GetImageCount() != count) {
        delete fresh;
        return nullptr;
    }
    fresh->m_count = count;
    fresh->m_directory = std::move(directory);
    fresh->m_consumed = 6 + directoryBytes;
    return fresh;
}

int64_t CLQImageFileIcon::GetHeaderSize(int width, int colorCount, int bitCount)
{
    int64_t w = width;
    if (colorCount == 2)
        return ((w + 7) / 8 + 3) / 4 * 4;
    if (colorCount == 16)
        return ((w + 1) / 2 + 3) / 4 * 4;
    switch (bitCount) {
    case 24:
        return (3 * w + 3) / 4 * 4;
    case 32:
        return 4 * w;
    default:
        return (w + 3) / 4 * 4;
    }
}

bool CLQImageFileIcon::Decode(ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                              IGPBitmapHook* hook)
{
    if (m_frames == nullptr || m_directory == nullptr)
        return false;
    for (int i = 0; i < m_count; ++i)
        DecodeEntry(i, stream, streamSize, consumed, hook);
    return true;
}

void CLQImageFileIcon::DecodeEntry(int i, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                   IGPBitmapHook* hook)
{
    auto* frame = new (std::nothrow) CLQImageData(hook);
    if (frame == nullptr)
        return;
    m_frames->SetFrame(i, frame);
    frame->SetOwningSet(m_frames);
    if (i > 0 && m_frames->FrameAt(i - 1) != nullptr)
        m_frames->FrameAt(i - 1)->SetNextFrame(frame);

    const uint8_t* entry = m_directory.get() + static_cast<size_t>(i) * kIconEntryBytes;
    int width = entry[0];
    int height = entry[1];
    int bitCount = ReadLe16(entry + 6);
    int64_t bytesInResource = ReadLe32(entry + 8);
    // The entry's size comes from the file: held against the stream before anything is read.
    int64_t start = stream->Tell();
    if (start < 0 || bytesInResource > streamSize - start)
        return;
    int64_t maskRowBytes = ((int64_t{width} + 7) / 8 + 3) / 4 * 4;
    int64_t colourRowBytes = GetHeaderSize(width, entry[2], bitCount);
    int64_t headerBytes = bytesInResource - (colourRowBytes + maskRowBytes) * height;
    // Icon DIBs store their rows bottom-up, whatever their bit count.
    DecodeDibFromStream(stream, streamSize, consumed, frame, headerBytes, 2, false);
    int64_t maskBytes = maskRowBytes * height;
    std::unique_ptr<uint8_t[]> mask(new (std::nothrow) uint8_t[static_cast<size_t>(maskBytes) + 1]);
    if (mask == nullptr || !ReadImageBytes(stream, mask.get(), static_cast<uint32_t>(maskBytes)))
        return;
    *consumed = stream->Tell();
    if (bitCount == 32)
        frame->SetHasAlpha(true);
    else
        frame->ApplyMask(mask.get(), static_cast<int>(maskRowBytes), height);
}

IGPBitmapImpl* CLQImageFileIcon::GetImage()
{
    return m_frames;
}

void CLQImageFileIcon::ReleaseImage()
{
    if (m_frames != nullptr)
        m_frames->Release();
    m_frames = nullptr;
}

void CLQImageFileIcon::ForgetImage()
{
    m_frames = nullptr;
}

void CLQImageFileIcon::Destroy()
{
    m_directory.reset();
}
