/*
 * Reads an icon file into a frame set with one slot per directory entry. ProbeHeader checks the
 * directory and hands it, with an empty set, to a new reader; Decode then walks the entries in
 * order, each taking its image from the stream's current position, either as a PNG or as a DIB
 * with a mask. Since the images are found by position alone, a decoded entry has to leave the
 * stream at the start of the next one.
 */
#include "resource/images/dib/CLQImageFileIcon.h"

#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/dib/DecodeDib.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/registry/CLQImageBytesView.h"

namespace {

constexpr uint32_t kIconEntryBytes = 16;
// An image that starts with it is a whole PNG file rather than a DIB.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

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
    // The directory has to fit behind the 6 header bytes: 2 entries take 32 bytes, so the stream
    // must hold at least 38. Checking first keeps a false count from causing the allocation.
    if (count == 0 || directoryBytes > streamSize - 6)
        return nullptr;
    std::unique_ptr<uint8_t[]> directory(new (std::nothrow) uint8_t[static_cast<size_t>(directoryBytes)]);
    if (directory == nullptr ||
        !ReadImageBytes(stream, directory.get(), static_cast<uint32_t>(directoryBytes)))
        return nullptr;
    // Byte 3 of an entry is reserved and must be 0. The header has no signature to test, so this
    // helps turn down other data that happens to start with two zero bytes.
    for (int i = 0; i < count; ++i) {
        if (directory[static_cast<size_t>(i) * kIconEntryBytes + 3] != 0)
            return nullptr;
    }
    auto* fresh = new (std::nothrow) CLQImageFileIcon;
    if (fresh == nullptr)
        return nullptr;
    fresh->m_frames = new (std::nothrow) CLQImageDatas(count);
    if (fresh->m_frames == nullptr || fresh->m_frames->GetImageCount() != count) {
        // The destructor releases the frame set if there is one, so both failures are covered by
        // this delete.
        delete fresh;
        return nullptr;
    }
    fresh->m_count = count;
    fresh->m_directory = std::move(directory);
    fresh->m_consumed = 6 + directoryBytes;
    return fresh;
}

// Rows are padded to a multiple of 4 bytes. The colour count decides first, then the bit count,
// and what is left is taken as one byte per pixel. A 16-colour row of 20 pixels needs 10 bytes and
// takes 12; a 24-bit row of 5 pixels needs 15 and takes 16.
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
    // Both are gone after ReleaseImage and Destroy, and unlike the BMP reader this one does not
    // build a new picture here.
    if (m_frames == nullptr || m_directory == nullptr)
        return false;
    for (int i = 0; i < m_count; ++i)
        DecodeEntry(i, stream, streamSize, consumed, hook);
    return true;
}

void CLQImageFileIcon::DecodeEntry(int i, ICOByteStream* stream, int64_t streamSize, int64_t* consumed,
                                   IGPBitmapHook* hook)
{
    const uint8_t* entry = m_directory.get() + static_cast<size_t>(i) * kIconEntryBytes;
    int64_t bytesInResource = ReadLe32(entry + 8);
    // The entry's size comes from the file: held against the stream before anything is read.
    int64_t start = stream->Tell();
    bool fits = start >= 0 && bytesInResource <= streamSize - start;
    bool png = fits && IsPngImage(stream, bytesInResource);
    CLQImageData* frame = png ? DecodePngImage(stream, bytesInResource, hook) : nullptr;
    if (frame == nullptr)
        frame = new (std::nothrow) CLQImageData(hook);
    if (frame == nullptr)
        return;
    // The frame enters the set before the DIB is decoded, so a failure further down still leaves a
    // frame in this slot and the numbering matches the directory.
    m_frames->SetFrame(i, frame);
    frame->SetOwningSet(m_frames);
    if (i > 0 && m_frames->FrameAt(i - 1) != nullptr)
        m_frames->FrameAt(i - 1)->SetNextFrame(frame);
    if (!fits)
        return;
    if (png) {
        // A PNG the reader did not take leaves the frame empty; the next image follows it.
        stream->Seek(start + bytesInResource);
        *consumed = start + bytesInResource;
        return;
    }

    // A width or height byte of 0 stands for 256 pixels.
    int width = entry[0] != 0 ? entry[0] : 256;
    int height = entry[1] != 0 ? entry[1] : 256;
    int bitCount = ReadLe16(entry + 6);
    int64_t maskRowBytes = ((int64_t{width} + 7) / 8 + 3) / 4 * 4;
    int64_t colourRowBytes = GetHeaderSize(width, entry[2], bitCount);
    // The entry gives only the total size, so the header and palette are what remains after the
    // rows. A 32 x 32 entry of 16 colours has 16 + 4 bytes per row, 640 in all; from 744 bytes
    // that leaves 104, a 40-byte header and 16 palette entries of 4 bytes. A result under 40 is
    // refused by DecodeDibFromStream.
    int64_t headerBytes = bytesInResource - (colourRowBytes + maskRowBytes) * height;
    // Icon DIBs store their rows bottom-up, whatever their bit count.
    DecodeDibFromStream(stream, streamSize, consumed, frame, headerBytes, 2, false);
    int64_t maskBytes = maskRowBytes * height;
    std::unique_ptr<uint8_t[]> mask(new (std::nothrow) uint8_t[static_cast<size_t>(maskBytes) + 1]);
    if (mask == nullptr || !ReadImageBytes(stream, mask.get(), static_cast<uint32_t>(maskBytes)))
        return;
    *consumed = stream->Tell();
    // A 32-bit image carries alpha in its own pixels, so its mask is not applied; it was still
    // read above to bring the stream to the next image.
    if (bitCount == 32)
        frame->SetHasAlpha(true);
    else
        frame->ApplyMask(mask.get(), static_cast<int>(maskRowBytes), height);
}

bool CLQImageFileIcon::IsPngImage(ICOByteStream* stream, int64_t bytes)
{
    uint8_t signature[sizeof kPngSignature];
    int64_t start = stream->Tell();
    bool png = bytes >= int64_t{sizeof signature} && ReadImageBytes(stream, signature, sizeof signature) &&
               std::memcmp(signature, kPngSignature, sizeof signature) == 0;
    // The position is put back after a short read too, because the PNG and the DIB path both start
    // at the image's first byte.
    stream->Seek(start);
    return png;
}

CLQImageData* CLQImageFileIcon::DecodePngImage(ICOByteStream* stream, int64_t bytes, IGPBitmapHook* hook)
{
    if (bytes > int64_t{UINT32_MAX})
        return nullptr;
    // Declared before the view and the parser, so it is destroyed after them and the bytes outlive
    // both.
    std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]);
    if (data == nullptr || !ReadImageBytes(stream, data.get(), static_cast<uint32_t>(bytes)))
        return nullptr;
    RefPtr<CLQImageBytesView> view = MakeRef<CLQImageBytesView>(data.get(), bytes);
    RefPtr<CLQImageFilePng> reader = MakeRef<CLQImageFilePng>();
    IPAParser* fresh = nullptr;
    if (!view || !reader || !reader->Probe(view.Get(), &fresh) || fresh == nullptr)
        return nullptr;
    RefPtr<IPAParser> parser = RefPtr<IPAParser>::Adopt(fresh);
    // Every image reader answers one of the bitmap classes; the PNG reader a single picture.
    auto* picture =
        static_cast<IGPBitmapImpl*>(parser->Parse(view.Get(), reinterpret_cast<uintptr_t>(hook), 0, 0));
    if (picture == nullptr)
        return nullptr;
    // A nonzero frame count means a frame set, which must not be cast to CLQImageData below; its
    // reference is given back instead.
    if (picture->GetFrameCount() != 0) {
        picture->Release();
        return nullptr;
    }
    return static_cast<CLQImageData*>(picture);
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
    // The set now belongs to whoever received it, so the pointer is dropped without a release and
    // the destructor leaves the set alone.
    m_frames = nullptr;
}

void CLQImageFileIcon::Destroy()
{
    m_directory.reset();
}
