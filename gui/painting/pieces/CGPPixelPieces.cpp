/*
 * Copies rectangles of 32-bit pixels between a borrowed buffer and piece objects, and fills
 * rectangles of that buffer. The rectangle operations first clip in 64-bit coordinates to the
 * buffer, and to the piece where the caller passes one, and stop when nothing is left, so the
 * offset arithmetic and row copies see only coordinates in range. GetPiece hands out an
 * independent copy, while GetFullPiece hands out a view of the buffer itself.
 */
#include "gui/painting/pieces/CGPPixelPieces.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "gui/painting/pieces/CGPPieceData.h"

namespace {

// Rectangles in 64-bit coordinates, so that a piece placed at the edge of the 32-bit
// range cannot overflow.
struct Area
{
    int64_t left, top, right, bottom;

    explicit Area(const CGPRect& r) : left(r.left), top(r.top), right(r.right), bottom(r.bottom) {}
    Area(int64_t l, int64_t t, int64_t r, int64_t b) : left(l), top(t), right(r), bottom(b) {}

    void Intersect(const Area& other)
    {
        // Disjoint areas end up with right below left or bottom below top, which IsEmpty counts as
        // empty, so callers can intersect several times and test once.
        left = std::max(left, other.left);
        top = std::max(top, other.top);
        right = std::min(right, other.right);
        bottom = std::min(bottom, other.bottom);
    }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The piece's pixels laid out with their top-left corner at the rectangle's.
Area PlacedPiece(const CGPRect& rect, IGPPieceData* piece)
{
    return Area(rect.left, rect.top, static_cast<int64_t>(rect.left) + piece->GetWidth(),
                static_cast<int64_t>(rect.top) + piece->GetHeight());
}

size_t Offset(int64_t x, int64_t y, int64_t rowLength)
{
    // A negative coordinate would become a huge size_t here, so callers clip before asking for an
    // offset.
    return static_cast<size_t>(y) * static_cast<size_t>(rowLength) + static_cast<size_t>(x);
}

// Copies rows of width pixels, each row of the source and of the target stride pixels after
// the one before.
void CopyRows(uint32_t* to, int64_t toStride, const uint32_t* from, int64_t fromStride, int64_t width,
              int64_t rows)
{
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    for (int64_t y = 0; y < rows; ++y)
        std::memcpy(to + Offset(0, y, toStride), from + Offset(0, y, fromStride), rowBytes);
}

} // namespace

// The width and height test m_pixels, which works because it is declared before them and is
// therefore initialised first.
CGPPixelPieces::CGPPixelPieces(uint32_t* pixels, int width, int height)
    : m_pixels(width > 0 && height > 0 ? pixels : nullptr), m_width(m_pixels != nullptr ? width : 0),
      m_height(m_pixels != nullptr ? height : 0)
{
}

bool CGPPixelPieces::ClipToBuffer(const CGPRect& rect, CGPRect& out) const
{
    Area area(rect);
    area.Intersect(Area(0, 0, m_width, m_height));
    if (area.IsEmpty())
        return false;
    out.Set(static_cast<int32_t>(area.left), static_cast<int32_t>(area.top), static_cast<int32_t>(area.right),
            static_cast<int32_t>(area.bottom));
    return true;
}

uint32_t* CGPPixelPieces::At(int x, int y) const
{
    return m_pixels + Offset(x, y, m_width);
}

IGPPieceData* CGPPixelPieces::GetFullPiece()
{
    // No pixels are copied: writes through this piece change the buffer, and its pixels are valid
    // only as long as the buffer is.
    return CGPPieceData::Share(m_pixels, m_width, m_height);
}

void CGPPixelPieces::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    if (out == nullptr)
        return;
    *out = nullptr;
    CGPRect clip;
    if (rect == nullptr || !ClipToBuffer(*rect, clip))
        return;
    // The piece gets the clipped size: (-5, 0, 10, 4) on a 100 x 100 buffer gives 10 x 4 pixels
    // starting at buffer pixel (0, 0).
    const int width = clip.right - clip.left;
    const int height = clip.bottom - clip.top;
    CGPPieceData* piece = CGPPieceData::Create(width, height);
    if (piece == nullptr)
        return;
    CopyRows(piece->GetPixels(), width, At(clip.left, clip.top), m_width, width, height);
    *out = piece;
}

void CGPPixelPieces::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    if (rect == nullptr || piece == nullptr || piece->GetPixels() == nullptr)
        return;
    Area area(*rect);
    area.Intersect(PlacedPiece(*rect, piece));
    area.Intersect(Area(0, 0, m_width, m_height));
    if (area.IsEmpty())
        return;
    const int64_t pieceWidth = piece->GetWidth();
    // Skips the piece's columns and rows cut off at the left and top: with rect->left = -3 the
    // area starts at 0, so copying starts at piece column 3.
    const uint32_t* from =
        piece->GetPixels() + Offset(area.left - rect->left, area.top - rect->top, pieceWidth);
    CopyRows(At(static_cast<int>(area.left), static_cast<int>(area.top)), m_width, from, pieceWidth,
             area.right - area.left, area.bottom - area.top);
}

void CGPPixelPieces::SetPiecePixel(int x, int y, uint32_t pixel)
{
    if (x >= 0 && x < m_width && y >= 0 && y < m_height)
        *At(x, y) = pixel;
}

void CGPPixelPieces::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    if (target == nullptr || source == nullptr || piece == nullptr || piece->GetPixels() == nullptr)
        return;
    // The reverse of SetPiece: the piece lies at the target's corner and is refreshed from the
    // buffer, but only where the source rectangle covers it. With target left 10 and source left
    // 14, writing starts at piece column 4.
    Area area(*source);
    area.Intersect(Area(*target));
    area.Intersect(PlacedPiece(*target, piece));
    area.Intersect(Area(0, 0, m_width, m_height));
    if (area.IsEmpty())
        return;
    const int64_t pieceWidth = piece->GetWidth();
    uint32_t* to = piece->GetPixels() + Offset(area.left - target->left, area.top - target->top, pieceWidth);
    CopyRows(to, pieceWidth, At(static_cast<int>(area.left), static_cast<int>(area.top)), m_width,
             area.right - area.left, area.bottom - area.top);
}

void CGPPixelPieces::OverwritePiece(const CGPRect* rect, uint32_t pixel)
{
    CGPRect clip;
    if (rect == nullptr || !ClipToBuffer(*rect, clip))
        return;
    // Filled row by row because the clip may be narrower than the buffer; At(clip.right, y) is the
    // exclusive end of the row.
    for (int y = clip.top; y < clip.bottom; ++y)
        std::fill(At(clip.left, y), At(clip.right, y), pixel);
}
