#include "gui/painting/painters/CLQSeparatorPainterDefault.h"

#include <cstdint>

#include "gui/painting/painters/CLQPainterArgs.h"

namespace {

constexpr char kSeparator[] = "separator";

// The first line's position: on a 2-pixel extent the first pixel, so that the second line
// still fits inside, on either axis.
int32_t FirstLineMiddle(int32_t start, int32_t end)
{
    return static_cast<int32_t>((static_cast<int64_t>(start) + end - 1) / 2);
}

} // namespace

CLQSeparatorPainterDefault::CLQSeparatorPainterDefault() : CLQSeparatorPainterBase(kSeparator, kSeparator) {}

void CLQSeparatorPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const bool vertical = CLQPainterArgs(context).GetDirection() != 0;
    const int32_t at =
        vertical ? FirstLineMiddle(rect->left, rect->right) : FirstLineMiddle(rect->top, rect->bottom);
    DrawPair(*surface, *rect, vertical, at, m_firstColor, m_secondColor);
}
