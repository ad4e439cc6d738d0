/*
 * Moves pictures between GDI and the resource library in both directions. Going out, an image's
 * pixels are copied straight into the memory of a new DIB section, which is returned or turned
 * into a cursor. Coming in, ReadBitmapBits fills a header and a bits block that DibToImage
 * decodes; an icon goes through it twice, once for colour and once for its mask. New handles go at
 * once into owning wrappers, so an early return releases them.
 */
#include "platform_win32/win32/gdi/GdiBitmaps.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/runtime/CLQDebugChannel.h"
#include "platform_win32/win32/gdi/GdiObjects.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/DibToImage.h"
#include "resource/vector/CLQVectorGraphEMF.h"
#include "resource/vector/CLQVectorGraphWMF.h"

QXV_DEBUG_CHANNEL("platform")

// note [icon masks]
// An icon pairs a colour bitmap with a 1-bit mask. The mask is read bottom-up into a
// zeroed buffer of rows of ((width + 7) / 8 + 3) / 4 x 4 bytes over the colour bitmap's
// height. When its bits fit that buffer and some are set, it is the classic kind: a set
// bit makes the pixel transparent (CLQImageData::ApplyMask). An all-zero mask (or one that
// does not fit) says that the colour bitmap carries its own alpha, so the image is only
// marked as having alpha.

namespace {

// Largest bits block read from a bitmap: pictures stay below 2 GiB.
constexpr int64_t kLargestBits = std::numeric_limits<int32_t>::max();

// The palette of 8-bit mask sections: the twenty static colours of the system palette
// at both ends, a 6 x 6 x 6 colour cube and a grey ramp between them.
const std::array<RGBQUAD, 256>& FixedSystemPalette()
{
    // Built once, on the first call; the language makes the initialisation of a local static safe
    // when several threads arrive together.
    static const std::array<RGBQUAD, 256> palette = [] {
        std::array<RGBQUAD, 256> p{};
        const uint32_t first[10] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                    0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0};
        const uint32_t last[10] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                   0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        auto put = [&](int index, uint32_t rgb) {
            // The values are written 0xRRGGBB while RGBQUAD stores blue first, so the low byte
            // goes in first: 0x800000 becomes blue 0, green 0, red 0x80.
            p[index] =
                RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
        };
        for (int i = 0; i < 10; ++i) {
            put(i, first[i]);
            put(246 + i, last[i]);
        }
        // Red changes slowest and blue fastest, in steps of 51. For i = 37 the digits are 1, 0, 1,
        // so entry 47 gets red 51, green 0, blue 51; i = 215 gives white at entry 225.
        for (int i = 0; i < 216; ++i)
            put(10 + i, static_cast<uint32_t>(i / 36 * 51) << 16 |
                            static_cast<uint32_t>(i / 6 % 6 * 51) << 8 | static_cast<uint32_t>(i % 6 * 51));
        // Greys run from 8 at entry 226 to 236 at entry 245, filling the gap before the last ten:
        // 10 + 216 + 20 + 10 = 256.
        for (int i = 0; i < 20; ++i) {
            auto grey = static_cast<uint32_t>(8 + i * 12);
            put(226 + i, grey << 16 | grey << 8 | grey);
        }
        return p;
    }();
    return palette;
}

// The colour-table bytes GetDIBits may write for the bit count.
size_t ColorTableBytes(int bitCount)
{
    // A table has 2^bitCount entries of 4 bytes: 8 bytes for 1 bit, 1024 for 8 bits. Deeper
    // bitmaps have no table.
    return bitCount <= 8 ? sizeof(RGBQUAD) << bitCount : 0;
}

} // namespace

GdiBitmap ImageToDibSection(IGPBitmap* image)
{
    if (image == nullptr)
        return GdiBitmap();
    uint32_t* pixels = nullptr;
    GdiBitmap section = CreateTopDownDib(nullptr, image->GetWidth(), image->GetHeight(), &pixels);
    if (!section)
        return GdiBitmap();
    CGPRect all(0, 0, image->GetWidth(), image->GetHeight());
    // The pixels pointer addresses the section's own memory, so this copy fills the bitmap itself
    // and the pointer is valid only while the section lives.
    image->CopyPixels(pixels, &all);
    return section;
}

GdiBitmap MakeMaskDibSection(int width, int height, void** bits)
{
    // Cleared before any check, so that a caller sees null bits after every failure.
    if (bits != nullptr)
        *bits = nullptr;
    if (width <= 0 || height <= 0)
        return GdiBitmap();
    // BITMAPINFO declares room for a single colour; this layout puts all 256 directly behind the
    // header, where GDI looks for them.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height);
    std::copy(FixedSystemPalette().begin(), FixedSystemPalette().end(), info.colors);
    void* made = nullptr;
    GdiBitmap section(CountMade(::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                                   DIB_RGB_COLORS, &made, nullptr, 0)));
    if (!section || made == nullptr)
        return GdiBitmap();
    // The bits belong to the section and go away with it; the caller must not free them or use
    // them after releasing the bitmap.
    if (bits != nullptr)
        *bits = made;
    return section;
}

OwnedIcon ImageToIconCursor(IGPBitmap* image, int maxWidth, int maxHeight)
{
    if (image == nullptr)
        return OwnedIcon();
    // The image is cut, not scaled: a 48 x 20 image with a maximum of 32 x 32 gives a 32 x 20
    // cursor.
    int width = std::min(image->GetWidth(), maxWidth);
    int height = std::min(image->GetHeight(), maxHeight);
    uint32_t* pixels = nullptr;
    GdiBitmap color = CreateTopDownDib(nullptr, width, height, &pixels);
    GdiBitmap mask = MakeMaskDibSection(width, height, nullptr);
    if (!color || !mask)
        return OwnedIcon();
    CGPRect cut(0, 0, width, height);
    image->CopyPixels(pixels, &cut);
    // The leading FALSE asks for a cursor rather than an icon. CreateIconIndirect copies both
    // bitmaps, so the local ones can be released on return.
    ICONINFO info{FALSE, 0, 0, mask.Get(), color.Get()};
    return OwnedIcon(CountMade(::CreateIconIndirect(&info)));
}

bool ReadBitmapBits(HBITMAP bitmap, bool topDown, GdiBitmapBits& out)
{
    // GetObjectW answers the number of bytes it wrote, so a size other than that of BITMAP means
    // the handle gave no bitmap description.
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof out.bitmap, &out.bitmap) != sizeof out.bitmap)
        return false;
    const BITMAP& b = out.bitmap;
    int bitCount = b.bmPlanes * b.bmBitsPixel;
    if (b.bmWidth <= 0 || b.bmHeight <= 0 || bitCount <= 0 || bitCount > 32)
        return false;
    // Rows are rounded up to whole 32-bit units: 10 pixels at 24 bits are 240 bits, so 8 units or
    // 32 bytes. The 64-bit arithmetic lets the size be compared with the limit before it is
    // narrowed.
    int64_t bitsSize = (static_cast<int64_t>(b.bmWidth) * bitCount + 31) / 32 * 4 * b.bmHeight;
    if (bitsSize > kLargestBits)
        return false;
    out.headerSize = sizeof(BITMAPINFOHEADER) + ColorTableBytes(bitCount);
    out.bitsSize = static_cast<size_t>(bitsSize);
    // The header block is zeroed because only some of its fields are set below; the bits are left
    // as allocated since GetDIBits writes them. Without nothrow a failed allocation would throw
    // instead of answering false.
    out.header.reset(new (std::nothrow) uint8_t[out.headerSize]());
    out.bits.reset(new (std::nothrow) uint8_t[out.bitsSize]);
    if (out.header == nullptr || out.bits == nullptr)
        return false;
    auto* info = reinterpret_cast<BITMAPINFO*>(out.header.get());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = b.bmWidth;
    // The sign of the height gives the row order: negative puts the top row first.
    info->bmiHeader.biHeight = topDown ? -b.bmHeight : b.bmHeight;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(out.bitsSize);
    MemoryDC dc(CountMade(::CreateCompatibleDC(nullptr)));
    // GetDIBits also fills the colour table behind the header for 8 bits and fewer, and answers 0
    // scan lines on failure. The bitmap must not be selected into a device context meanwhile.
    return dc && ::GetDIBits(dc.Get(), bitmap, 0, static_cast<UINT>(b.bmHeight), out.bits.get(), info,
                             DIB_RGB_COLORS) != 0;
}

RefPtr<CLQImageData> BitmapToImage(HBITMAP bitmap)
{
    GdiBitmapBits read;
    if (!ReadBitmapBits(bitmap, false, read))
        return nullptr;
    return DibToImage(read.header.get(), read.headerSize, read.bits.get(), read.bitsSize);
}

// See note [icon masks].
RefPtr<CLQImageData> IconToImage(HICON icon, bool topDown)
{
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return nullptr;
    // GetIconInfo makes new bitmaps that the caller must delete, so both are owned before anything
    // can return.
    GdiBitmap color(CountMade(info.hbmColor));
    GdiBitmap mask(CountMade(info.hbmMask));
    GdiBitmapBits colorBits;
    // A black-and-white icon has no colour bitmap, only a mask; its null handle fails here and the
    // icon gives no image.
    if (!ReadBitmapBits(color.Get(), topDown, colorBits))
        return nullptr;
    RefPtr<CLQImageData> image =
        DibToImage(colorBits.header.get(), colorBits.headerSize, colorBits.bits.get(), colorBits.bitsSize);
    if (!image)
        return nullptr;
    int width = image->GetWidth();
    int height = image->GetHeight();
    // For a width of 33, 5 bytes hold the bits and rounding to 4 makes the row 8 bytes.
    size_t rowBytes = static_cast<size_t>(((width + 7) / 8 + 3) / 4 * 4);
    size_t maskSize = rowBytes * static_cast<size_t>(height);
    std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[maskSize]());
    GdiBitmapBits maskBits;
    // The mask is read bottom-up whatever topDown says. The size test guards the copy below: a 32
    // x 32 mask takes 128 bytes at 1 bit and fits, but 1024 at 8 bits and does not.
    bool classic =
        buffer != nullptr && ReadBitmapBits(mask.Get(), false, maskBits) && maskBits.bitsSize <= maskSize;
    if (classic) {
        std::memcpy(buffer.get(), maskBits.bits.get(), maskBits.bitsSize);
        // The whole buffer may be scanned even when the mask is shorter, because the part not
        // copied is still zero.
        classic = std::any_of(buffer.get(), buffer.get() + maskSize, [](uint8_t byte) { return byte != 0; });
    }
    if (classic)
        image->ApplyMask(buffer.get(), static_cast<int>(rowBytes), height);
    else
        image->SetHasAlpha(true);
    return image;
}

RefPtr<IGPVector> EmfBitsToVector(const uint8_t* bytes, size_t size)
{
    return RefPtr<IGPVector>::Adopt(CLQVectorGraphEMF::ReadMemory(bytes, size));
}

RefPtr<IGPVector> WmfBitsToVector(const uint8_t* bytes, size_t size)
{
    return RefPtr<IGPVector>::Adopt(CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(bytes, size));
}
