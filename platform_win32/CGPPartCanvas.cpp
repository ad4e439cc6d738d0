/*
 * Prepares drawing on one rectangle of a surface. The constructor takes the surface's size from
 * its full piece and works out where the clamped piece begins; without a full piece m_ready is not
 * set. The static helpers bound coordinates before they become integers or indexes.
 */
#include "platform_win32/CGPPartCanvas.h"

#include <algorithm>

#include "GP/IGPPieceData.h"
#include "common/RefPtr.h"

namespace {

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
    // A top of -5 gives 5, a top of 3 gives 0; widening first lets INT32_MIN be negated.
    m_pieceY = static_cast<int>(std::clamp<int64_t>(-static_cast<int64_t>(rect.top), 0, INT32_MAX));
    m_ready = true;
}

int64_t CGPPartCanvas::TruncateExtent(double extent)
{
    constexpr double kLimit = 1099511627776.0; // 2^40
    // The negated test also catches NaN, which becomes 0 instead of reaching an undefined cast.
    if (!(extent > -kLimit))
        return extent != extent ? 0 : -static_cast<int64_t>(kLimit);
    return static_cast<int64_t>(std::min(extent, kLimit));
}

bool CGPPartCanvas::Clip(Range& range, int64_t origin, int64_t limit)
{
    // With origin 10 and limit 100, the range -20..200 becomes -10..89.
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
