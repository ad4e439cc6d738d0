#include "platform_win32/surface/parts/CGPPartCanvas.h"

#include <algorithm>
#include <cmath>

#include "GP/IGPPieceData.h"
#include "common/object/RefPtr.h"

// note [linear resampling]
// Rotate, zoom, shear and affine parts sample the drawing at a position that is linear in
// the destination offsets, so along a row the position grows by a constant step. The
// position of each row's first pixel is worked out in double precision; along the row it
// is stepped in 16.16 fixed point and the pixel is mixed with 8-bit bilinear weights, in
// integer arithmetic throughout: the target's float-to-integer conversions are slow, and
// the results differ from a single-precision mix by at most two steps per channel (the
// 8-bit weights and the fixed-point position each lose a little). A flat colour comes
// back exactly, and whole positions sample exactly their pixel.
//
// The base pixel is the floored position (rotate and zoom), or the position truncated
// toward zero (shear and affine, whose formulas truncate): then a position in (-1, 0)
// samples the first column or row, mixed toward the second by the position's magnitude
// as SampleBitmapBilinear reads it, where flooring would leave a one-pixel fringe at the
// drawing's left and top edges unwritten. Truncation applies to positions relative to
// the rectangle, so it matters only on an axis where the drawn piece starts at the
// rectangle's edge.
//
// Positions are held within +-2^40 pixels and steps within +-2^24 pixels per column, and
// a row stops as soon as its position has left the drawing and moves away from it: the
// fixed-point sums stay far inside 64 bits, and rows that never meet the drawing cost
// next to nothing.

namespace {

constexpr int kFixedShift = 16;

int64_t ToFixed(double position, double limit)
{
    if (!(position > -limit))
        return static_cast<int64_t>(-limit * 65536.0);
    if (!(position < limit))
        return static_cast<int64_t>(limit * 65536.0);
    return static_cast<int64_t>(std::floor(position * 65536.0));
}

// a + (b - a) * weight / 256 in each channel, two channels at a time; weight 0..256.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight)
{
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
    const uint32_t alphaGreen = ((a >> 8 & 0xFF00FF) * keep + (b >> 8 & 0xFF00FF) * weight) & 0xFF00FF00;
    return redBlue | alphaGreen;
}

// The base pixel of a 16.16 position and the 8-bit fraction past it; see note [linear
// resampling].
int64_t BaseOf(int64_t position, bool towardZero, uint32_t* fraction)
{
    if (towardZero && position < 0 && position > -(int64_t{1} << kFixedShift)) {
        *fraction = static_cast<uint32_t>(-position >> 8);
        return 0;
    }
    *fraction = static_cast<uint32_t>(position >> 8 & 0xFF);
    return position >> kFixedShift;
}

uint32_t OrBase(uint32_t neighbour, uint32_t base)
{
    return neighbour == NoPixel ? base : neighbour;
}

// The bilinear sample at fy / 256 below and fx / 256 right of the base pixel *p, with
// the neighbour rules of SampleBitmapBilinear: a NoPixel neighbour takes the base pixel's
// value, and on the last row or column only two pixels mix. The base pixel is not NoPixel.
uint32_t SampleFixed(const uint32_t* p, int rowLength, bool hasRight, bool hasBelow, uint32_t fx, uint32_t fy)
{
    const uint32_t p00 = p[0];
    if (hasRight && hasBelow) {
        const uint32_t top = Mix(p00, OrBase(p[1], p00), fx);
        const uint32_t bottom = Mix(OrBase(p[rowLength], p00), OrBase(p[rowLength + 1], p00), fx);
        return Mix(top, bottom, fy);
    }
    if (hasRight)
        return Mix(p00, OrBase(p[1], p00), fx);
    if (hasBelow)
        return Mix(p00, OrBase(p[rowLength], p00), fy);
    return p00;
}

CLQImageTemporary MakeView(IGPPieceData* piece)
{
    if (piece == nullptr)
        return CLQImageTemporary(nullptr, 0, 0, CGPRect());
    return CLQImageTemporary(piece->GetPixels(), piece->GetWidth(), piece->GetHeight(),
                             CGPRect(0, 0, piece->GetWidth(), piece->GetHeight()));
}

} // namespace

CGPPartCanvas::CGPPartCanvas(IGPSurfacePieces* pieces, const CGPRect& rect, IGPPieceData* drawn)
    : m_pieces(pieces), m_rect(rect), m_drawn(MakeView(drawn))
{
    RefPtr<IGPPieceData> full =
        RefPtr<IGPPieceData>::Adopt(pieces != nullptr ? pieces->GetFullPiece() : nullptr);
    if (!full)
        return;
    m_surfaceWidth = full->GetWidth();
    m_surfaceHeight = full->GetHeight();
    // The surface hands out pieces clamped to its bounds.
    m_pieceX = static_cast<int>(std::clamp<int64_t>(-static_cast<int64_t>(rect.left), 0, INT32_MAX));
    m_pieceY = static_cast<int>(std::clamp<int64_t>(-static_cast<int64_t>(rect.top), 0, INT32_MAX));
    m_ready = true;
}

int64_t CGPPartCanvas::TruncateExtent(double extent)
{
    constexpr double kLimit = 1099511627776.0; // 2^40
    if (!(extent > -kLimit))
        return extent != extent ? 0 : -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(std::min(extent, kLimit));
}

void CGPPartCanvas::ResampleLinear(int64_t originX, int64_t originY, Range rows, Range columns,
                                   const LinearSource& source, Base base)
{
    if (!m_ready || !Clip(rows, originY, m_surfaceHeight) || !Clip(columns, originX, m_surfaceWidth))
        return;
    constexpr double kPositionLimit = 1099511627776.0; // 2^40
    constexpr double kStepLimit = 16777216.0;          // 2^24
    const int64_t columnStep = ToFixed(source.columnPerColumn, kStepLimit);
    const int64_t rowStep = ToFixed(source.rowPerColumn, kStepLimit);
    const bool towardZeroX = base == Base::TowardZero && m_pieceX == 0;
    const bool towardZeroY = base == Base::TowardZero && m_pieceY == 0;
    const auto first = static_cast<double>(columns.first);
    for (int64_t i = rows.first; i <= rows.last; ++i) {
        const auto di = static_cast<double>(i);
        const double column =
            source.column + di * source.columnPerRow + first * source.columnPerColumn - m_pieceX;
        const double row = source.row + di * source.rowPerRow + first * source.rowPerColumn - m_pieceY;
        ResampleRow(static_cast<int>(originY + i), originX + columns.first, columns.last - columns.first + 1,
                    {ToFixed(column, kPositionLimit), columnStep, towardZeroX},
                    {ToFixed(row, kPositionLimit), rowStep, towardZeroY});
    }
}

void CGPPartCanvas::ResampleRow(int y, int64_t x, int64_t count, FixedAxis column, FixedAxis row)
{
    const uint32_t* pixels = m_drawn.GetPixels();
    const int width = m_drawn.GetWidth();
    const int height = m_drawn.GetHeight();
    for (int64_t n = 0; n < count; ++n, column.position += column.step, row.position += row.step) {
        uint32_t fx = 0;
        uint32_t fy = 0;
        const int64_t c = BaseOf(column.position, column.towardZero, &fx);
        const int64_t r = BaseOf(row.position, row.towardZero, &fy);
        if (static_cast<uint64_t>(c) >= static_cast<uint64_t>(width) ||
            static_cast<uint64_t>(r) >= static_cast<uint64_t>(height)) {
            if ((c < 0 && column.step <= 0) || (c >= width && column.step >= 0) || (r < 0 && row.step <= 0) ||
                (r >= height && row.step >= 0))
                return;
            continue;
        }
        const auto ci = static_cast<int>(c);
        const auto ri = static_cast<int>(r);
        const uint32_t* p =
            pixels + static_cast<size_t>(ri) * static_cast<size_t>(width) + static_cast<size_t>(ci);
        if (*p == NoPixel)
            continue;
        m_pieces->SetPiecePixel(static_cast<int>(x + n), y,
                                SampleFixed(p, width, ci < width - 1, ri < height - 1, fx, fy));
    }
}

bool CGPPartCanvas::Clip(Range& range, int64_t origin, int64_t limit)
{
    range.first = std::max(range.first, -origin);
    range.last = std::min(range.last, limit - 1 - origin);
    return range.first <= range.last;
}

bool CGPPartCanvas::Truncate(float position, int* whole)
{
    if (!(position > -2147483648.0f && position < 2147483648.0f))
        return false;
    *whole = static_cast<int>(position);
    return true;
}
