/*
 * Hands the grid's drawing to short-lived pass objects and works out the coordinates that hit
 * testing measures from. GetCellArea takes the headers off the grid's rectangle, and OffsetFrom
 * turns a point's coordinate into a distance from that area's edge. StoreMeasuredHeaders sets the
 * header sizes GetCellArea reads, so positions taken before it runs use the old sizes.
 */
#include <algorithm>
#include <limits>

#include "common/graphics/GPCoord.h"
#include "gui/richtext/grid/CExTable.h"
#include "gui/richtext/grid/drawing/CExTableDragFeedback.h"
#include "gui/richtext/grid/drawing/CExTableDrawInfo.h"
#include "gui/richtext/grid/drawing/CExTableDrawPass.h"

void CExTable::Draw(IGPSurface* surface, const CGPRect& rect, IGPPainterExTable* painter,
                    const CExTableDrawInfo* info)
{
    if (surface == nullptr || painter == nullptr)
        return;
    CExTableDrawPass(*this, surface, rect, painter, info).Run();
}

void CExTable::DrawDragFeedback(IGPSurface* surface, const CGPRect&, IGPPainterExTable* painter,
                                const CExTableDrawInfo* info)
{
    CExTableDragFeedback(*this, surface, painter, info != nullptr ? info->bag : nullptr).Draw();
}

// 0 A .. 25 Z, 26 AA: the last letter is n mod 26, then n becomes n / 26 - 1 while n / 26 is
// at least 1, each further letter going in front.
const char* CExTable::ColumnLetters(int32_t index, char (&buffer)[8])
{
    buffer[0] = '\0';
    if (index < 0)
        return buffer;
    // The largest index, 2147483647, gives seven letters, so with the closing zero the result just
    // fits the eight bytes.
    char reversed[8];
    int count = 0;
    uint32_t n = static_cast<uint32_t>(index);
    for (;;) {
        reversed[count++] = static_cast<char>('A' + n % 26);
        if (n / 26 < 1)
            break;
        // For 702 the letters come out as A (n becomes 26), A (n becomes 0), A: "AAA". Without the
        // - 1, 26 would read "BA".
        n = n / 26 - 1;
    }
    for (int i = 0; i < count; ++i)
        buffer[i] = reversed[count - 1 - i];
    buffer[count] = '\0';
    return buffer;
}

CGPRect CExTable::GetCellArea() const
{
    // Adds in 64 bits, so an edge near the top of the range stops at the maximum instead of
    // wrapping to a negative one.
    const auto add = [](int32_t base, int32_t size) {
        return static_cast<int32_t>(
            std::min<int64_t>(static_cast<int64_t>(base) + size, std::numeric_limits<int32_t>::max()));
    };
    return CGPRect(add(m_rect.left, m_rowHeaderWidth), add(m_rect.top, m_columnHeaderHeight), m_rect.right,
                   m_rect.bottom);
}

int32_t CExTable::OffsetFrom(int32_t coordinate, int32_t origin)
{
    // The difference is taken in 64 bits because a coordinate and an origin of opposite sign can
    // lie further apart than 32 bits hold.
    return ClampToCoord(int64_t{coordinate} - origin);
}

void CExTable::StoreMeasuredHeaders(int32_t width, int32_t height)
{
    // A size whose flag is not set keeps its value. The clamp comes before the narrowing to a
    // byte, which would turn 300 into 44.
    if ((m_flags & kMeasureRowHeader) != 0)
        m_rowHeaderWidth = static_cast<uint8_t>(std::clamp(width, 0, 254));
    if ((m_flags & kMeasureColumnHeader) != 0)
        m_columnHeaderHeight = static_cast<uint8_t>(std::clamp(height, 0, 254));
}
