#include "gui/painting/pieces/CGPPieceData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "common/runtime/LQAssert.h"

namespace {

constexpr uint32_t kOwnedBit = 1;
constexpr uint32_t kOneReference = 2;

} // namespace

bool GetPixelBytes(int width, int height, size_t* bytes)
{
    if (width <= 0 || height <= 0)
        return false;
    // Pixel offsets are ints (y * width + x), so a block stays below 2 GiB at every
    // word size, as it must on the 32-bit target.
    int64_t pixels = static_cast<int64_t>(width) * height;
    if (pixels > INT32_MAX / static_cast<int64_t>(sizeof(uint32_t)))
        return false;
    *bytes = static_cast<size_t>(pixels) * sizeof(uint32_t);
    return true;
}

CGPPieceData* CGPPieceData::Create(int width, int height)
{
    size_t bytes = 0;
    if (!GetPixelBytes(width, height, &bytes))
        return nullptr;
    auto* pixels = static_cast<uint32_t*>(std::malloc(bytes));
    if (pixels == nullptr)
        return nullptr;
    auto* piece = new (std::nothrow) CGPPieceData(pixels, width, height, true);
    if (piece == nullptr)
        std::free(pixels);
    return piece;
}

CGPPieceData* CGPPieceData::Share(uint32_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return nullptr;
    return new (std::nothrow) CGPPieceData(pixels, width, height, false);
}

CGPPieceData::CGPPieceData(uint32_t* pixels, int width, int height, bool owned)
    : m_word(kOneReference | (owned ? kOwnedBit : 0)), m_width(width), m_height(height), m_pixels(pixels)
{
}

CGPPieceData::~CGPPieceData()
{
    if ((m_word & kOwnedBit) != 0)
        std::free(m_pixels);
}

int CGPPieceData::Release()
{
    // The release build goes on with a count that wrapped: the piece is never freed.
    QXV_ASSERT(m_word >= kOneReference, "a piece was released more often than it was referenced");
    m_word -= kOneReference;
    int remaining = static_cast<int>(m_word >> 1);
    if (remaining == 0)
        delete this;
    return remaining;
}
