/*
 * Stores a picture as one block of 32-bit pixels and gives readers, samplers and transparency
 * passes access to it. A reader first sizes the picture with Allocate or AllocateUnfilled, then
 * writes rows counted from the bottom through SetPixel or WriteRow, which flip them into storage
 * order. GetPixel and the direct setters count rows from the top and bypass the hook. The size can
 * be non-zero while the pixels are null, so methods test the pointer as well as the bounds.
 */
#include "resource/images/CLQImageData.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

#include "common/graphics/CGPRect.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/text/LQText.h"
#include "resource/images/CLQImageDatas.h"
#include "resource/images/SampleBitmapBilinear.h"

namespace {

// *count is written only on success, so the result must be checked first. An accepted size has at
// most 2^26 pixels, or 2^28 bytes.
bool PixelCount(int width, int height, size_t* count)
{
    if (!IsPictureSize(width, height))
        return false;
    *count = static_cast<size_t>(static_cast<int64_t>(width) * height);
    return true;
}

constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr uint32_t kOpaque = 0xFF000000;

// A colour value (red in bits 0-7) as the RGB bits of a pixel (red in bits 16-23).
uint32_t ColorToRgb(uint32_t color)
{
    // 0x00112233 becomes 0x00332211; the top byte is dropped so that the result compares directly
    // with a pixel masked by kRgbMask.
    return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

} // namespace

bool IsPictureSize(int64_t width, int64_t height)
{
    // Each side is bounded before the multiplication, so the product stays within 2^52 and cannot
    // overflow.
    return width > 0 && height > 0 && width <= kLargestPicturePixels && height <= kLargestPicturePixels &&
           width * height <= kLargestPicturePixels;
}

CLQImageData::CLQImageData() : CLQDataObjectImpl<IGPBitmapImpl>(1) {}

CLQImageData::CLQImageData(IGPBitmapHook* hook) : CLQImageData()
{
    m_hook = hook;
}

CLQImageData::CLQImageData(CLQImageData& other, IGPBitmapHook* hook) : CLQImageData(hook)
{
    m_width = other.m_width;
    m_height = other.m_height;
    size_t count = 0;
    // Without source pixels, or when the allocation fails, the copy keeps the size but has null
    // pixels.
    if (other.m_pixels == nullptr || !PixelCount(m_width, m_height, &count))
        return;
    m_pixels.reset(new (std::nothrow) uint32_t[count]);
    if (m_pixels != nullptr)
        std::memcpy(m_pixels.get(), other.m_pixels.get(), count * sizeof(uint32_t));
}

CLQImageData::CLQImageData(int width, int height, uint32_t fill) : CLQImageData()
{
    Allocate(width, height, fill);
}

CLQImageData::~CLQImageData()
{
    // The name is a raw owned pointer, so unlike the pixels and the hook it needs freeing by hand.
    FreeAndNull(m_name);
}

void ReplacePictureName(char** name, const char* text)
{
    // The copy is made before the old name is freed, so text may point into the old name, as in
    // SetName(GetName()).
    char* copy = nullptr;
    if (text != nullptr)
        StrDup(text, &copy);
    FreeAndNull(*name);
    *name = copy;
}

void CLQImageData::SetName(const char* name)
{
    ReplacePictureName(&m_name, name);
}

int CLQImageData::GetDelay()
{
    // Zero counts as unset, so a frame cannot ask for 0 while its set has another delay.
    if (m_delay != 0 || m_owningSet == nullptr)
        return m_delay;
    return m_owningSet->GetDelay();
}

bool CLQImageData::GetIgnoreAlpha()
{
    return m_ignoreAlpha || (m_owningSet != nullptr && m_owningSet->GetIgnoreAlpha());
}

void CLQImageData::Allocate(int width, int height, uint32_t fill)
{
    size_t count = 0;
    // The count comes from the members, not the parameters, because the hook may have changed the
    // size.
    if (AllocateUnfilled(width, height) && PixelCount(m_width, m_height, &count))
        std::fill_n(m_pixels.get(), count, fill);
}

bool CLQImageData::AllocateUnfilled(int width, int height)
{
    size_t count = 0;
    // The hook goes first so that the checks below judge the final size.
    if (m_hook)
        m_hook->AdjustSize(&width, &height);
    if (!IsPictureSize(width, height)) {
        m_pixels.reset();
        return false;
    }
    // The same size keeps the block and its contents; any other size frees it, which invalidates
    // pointers obtained from GetPixels.
    if (m_pixels == nullptr || width != m_width || height != m_height) {
        m_pixels.reset();
        m_width = width;
        m_height = height;
        if (!PixelCount(width, height, &count))
            return false;
        m_pixels.reset(new (std::nothrow) uint32_t[count]);
    }
    return m_pixels != nullptr;
}

// True also means that pixels exist, so At may follow directly.
bool CLQImageData::Holds(int row, int column) const
{
    return m_pixels != nullptr && row >= 0 && row < m_height && column >= 0 && column < m_width;
}

// Checks nothing: the caller must have tested Holds, or have pixels and stay within the size.
uint32_t& CLQImageData::At(int row, int column) const
{
    return m_pixels[static_cast<size_t>(row) * static_cast<size_t>(m_width) + static_cast<size_t>(column)];
}

uint32_t CLQImageData::GetPixel(int row, int column)
{
    return Holds(row, column) ? At(row, column) : 0;
}

void CLQImageData::GetBounds(CGPRect* bounds)
{
    if (bounds != nullptr)
        bounds->Set(0, 0, m_width, m_height);
}

void CLQImageData::GetPixelRGBA(int row, int column, uint8_t* red, uint8_t* green, uint8_t* blue,
                                uint8_t* alpha)
{
    // Outside the picture all four outputs become 0. The output pointers are written unchecked and
    // must not be null.
    uint32_t pixel = GetPixel(row, column);
    *blue = static_cast<uint8_t>(pixel);
    *green = static_cast<uint8_t>(pixel >> 8);
    *red = static_cast<uint8_t>(pixel >> 16);
    *alpha = static_cast<uint8_t>(pixel >> 24);
}

void CLQImageData::SetPixel(int row, int column, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    // The hook may move the position through these pointers, so the flip and the bounds check have
    // to follow it.
    if (m_hook && !m_hook->AcceptPixel(&column, &row))
        return;
    // With a height of 10, row 0 lands in storage row 9 and row 9 in storage row 0.
    int storageRow = m_height - 1 - row;
    if (row < 0 || !Holds(storageRow, column))
        return;
    At(storageRow, column) = static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                             static_cast<uint32_t>(green) << 8 | blue;
}

void CLQImageData::SetRow(int row, const uint32_t* pixels)
{
    if (pixels == nullptr || !Holds(row, 0))
        return;
    std::memcpy(&At(row, 0), pixels, static_cast<size_t>(m_width) * sizeof(uint32_t));
}

void CLQImageData::WriteRow(int row, const uint32_t* pixels)
{
    if (pixels == nullptr || m_pixels == nullptr)
        return;
    if (!m_hook) {
        SetRow(m_height - 1 - row, pixels);
        return;
    }
    for (int column = 0; column < m_width; ++column) {
        uint32_t pixel = pixels[column];
        SetPixel(row, column, static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                 static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
    }
}

bool CLQImageData::SetPixelValue(int row, int column, uint32_t value)
{
    if (!Holds(row, column))
        return false;
    At(row, column) = value;
    return true;
}

void CLQImageData::SetChannel(int row, int column, uint8_t value, int channel)
{
    if (channel < 0 || channel > 2 || !Holds(row, column))
        return;
    // Channel 1 gives a shift of 8: writing 0x80 into 0xFF112233 leaves 0xFF118033. Alpha cannot
    // be reached this way.
    int shift = 16 - 8 * channel; // red in bits 16-23, blue in bits 0-7
    uint32_t& pixel = At(row, column);
    pixel = (pixel & ~(0xFFu << shift)) | static_cast<uint32_t>(value) << shift;
}

void CLQImageData::FillBytes(uint8_t value)
{
    size_t count = 0;
    // All four channels get the same byte, alpha included: 0xFF gives opaque white, 0 transparent
    // black.
    if (m_pixels != nullptr && PixelCount(m_width, m_height, &count))
        std::memset(m_pixels.get(), value, count * sizeof(uint32_t));
}

void CLQImageData::SetPixelBytes(const void* bytes, int64_t count)
{
    size_t pixels = 0;
    if (bytes == nullptr || m_pixels == nullptr || !PixelCount(m_width, m_height, &pixels))
        return;
    size_t size = pixels * sizeof(uint32_t);
    // A negative count keeps the full size, so the source must then hold width x height x 4 bytes.
    // A small count may end inside a pixel.
    if (count >= 0 && static_cast<uint64_t>(count) < size)
        size = static_cast<size_t>(count);
    std::memcpy(m_pixels.get(), bytes, size);
}

void CLQImageData::SetAllOpaque()
{
    size_t count = 0;
    if (m_pixels == nullptr || !PixelCount(m_width, m_height, &count))
        return;
    for (size_t i = 0; i < count; ++i)
        m_pixels[i] |= kOpaque;
}

void CLQImageData::CopyPixels(uint32_t* destination, const CGPRect* rect)
{
    if (destination == nullptr || rect == nullptr || m_pixels == nullptr)
        return;
    // Rows are packed at the clipped width, not the requested one: a rectangle from -5 to 10 on a
    // wide picture writes rows 10 pixels apart.
    CGPRect area(std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, m_width),
                 std::min(rect->bottom, m_height));
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    size_t rowLength = static_cast<size_t>(area.right - area.left);
    for (int row = area.top; row < area.bottom; ++row, destination += rowLength)
        std::memcpy(destination, &At(row, area.left), rowLength * sizeof(uint32_t));
}

IGPBitmap* CLQImageData::CreateSubBitmap(int x, int y, int width, int height)
{
    size_t count = 0;
    if (!PixelCount(width, height, &count))
        return nullptr;
    // If the pixels cannot be allocated, CopyPixels does nothing and the caller gets a picture
    // without pixels.
    RefPtr<CLQImageData> sub = MakeRef<CLQImageData>(width, height, 0);
    if (!sub)
        return nullptr;
    CGPRect source(x, y, x + width, y + height);
    CopyPixels(sub->GetPixels(), &source);
    return sub.Leak();
}

uint32_t CLQImageData::SamplePixel(float row, float column)
{
    auto wholeRow = static_cast<int>(row);
    auto wholeColumn = static_cast<int>(column);
    if (!Holds(wholeRow, wholeColumn))
        return 0;
    return SampleBitmapBilinear(*this, row, column, wholeColumn, wholeRow);
}

// Mode 1 clears every pixel of the key colour, mode 2 only the runs that touch an edge, and any
// other mode leaves the picture opaque. Earlier alpha is discarded in each case.
void CLQImageData::SetTransparentColor(int mode, uint32_t color)
{
    size_t count = 0;
    m_hasAlpha = mode == 1 || mode == 2;
    if (!PixelCount(m_width, m_height, &count) || m_pixels == nullptr)
        return;
    uint32_t key = ColorToRgb(color);
    for (size_t i = 0; i < count; ++i) {
        bool clear = mode == 1 && (m_pixels[i] & kRgbMask) == key;
        m_pixels[i] = (m_pixels[i] & kRgbMask) | (clear ? 0 : kOpaque);
    }
    // KeyEdgeRuns only takes alpha away, so it relies on the loop above having made every pixel
    // opaque.
    if (mode == 2)
        KeyEdgeRuns(key);
}

// The runs of the key colour that start at an edge become transparent: in each row from
// the left and from the right, in each column from the top and from the bottom. The scan
// compares colours only, so a run cleared by a row scan still counts in the column scans.
void CLQImageData::KeyEdgeRuns(uint32_t key)
{
    // In a row K K A K B K, with K the key, the row scans clear columns 0, 1 and 5; column 3 stays
    // opaque unless a column scan reaches it. Holds ends a run that spans the whole picture.
    auto clearRun = [&](int row, int column, int dRow, int dColumn) {
        while (Holds(row, column) && (At(row, column) & kRgbMask) == key) {
            At(row, column) &= kRgbMask;
            row += dRow;
            column += dColumn;
        }
    };
    for (int row = 0; row < m_height; ++row) {
        clearRun(row, 0, 0, 1);
        clearRun(row, m_width - 1, 0, -1);
    }
    for (int column = 0; column < m_width; ++column) {
        clearRun(0, column, 1, 0);
        clearRun(m_height - 1, column, -1, 0);
    }
}

// Icon masks: 1-bit rows padded to 32 bits, the bottom row first, the highest bit of a
// byte leftmost; a set bit is a transparent pixel.
void CLQImageData::ApplyMask(const uint8_t* mask, int rowBytes, int rows)
{
    // A width of 33 needs 5 bytes, padded to 8. A mask of another shape is ignored before
    // m_hasAlpha is touched.
    if (mask == nullptr || m_pixels == nullptr || rows != m_height ||
        rowBytes != ((m_width + 7) / 8 + 3) / 4 * 4)
        return;
    m_hasAlpha = true;
    for (int i = 0; i < rows; ++i) {
        const uint8_t* bits = mask + static_cast<size_t>(i) * static_cast<size_t>(rowBytes);
        for (int j = 0; j < m_width; ++j) {
            bool transparent = (bits[j / 8] >> (7 - j % 8) & 1) != 0;
            uint32_t& pixel = At(m_height - 1 - i, j);
            // The mask replaces any earlier alpha but keeps the colour, even under transparent
            // pixels.
            pixel = (pixel & kRgbMask) | (transparent ? 0 : kOpaque);
        }
    }
}

const char* CLQImageData::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}
