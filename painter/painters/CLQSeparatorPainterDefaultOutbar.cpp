/*
 * Fills the separator with a gradient between its two colours, then sets a grip of single pixels
 * in those same colours over it.
 */
#include "painter/painters/CLQSeparatorPainterDefaultOutbar.h"

#include "GP/IGPSurface.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// Thirteen pairs of dots, 4 pixels apart, in two rows.
constexpr int kOutbarGripPairs = 13;

} // namespace

CLQSeparatorPainterDefaultOutbar::CLQSeparatorPainterDefaultOutbar()
    : CLQSeparatorPainterBase("separator", "")
{
    // Assigned in the body because these fields belong to the base class, which an initializer
    // list here cannot reach.
    m_firstColor = 0xFFD1A68B;
    m_secondColor = 0xFF56311B;
}

void CLQSeparatorPainterDefaultOutbar::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    CLQPainterArgs args(context);
    CGPHandierFor handier(*surface);
    handier->FillRect(*rect, m_firstColor, m_secondColor, args.GetDirection() == 0);
    const int64_t cx = (static_cast<int64_t>(rect->left) + rect->right) / 2;
    const int64_t cy = (static_cast<int64_t>(rect->top) + rect->bottom) / 2;
    const int32_t upper = NarrowToInt32(cy - 1);
    const int32_t lower = NarrowToInt32(cy);
    for (int k = 0; k < kOutbarGripPairs; ++k) {
        // The grip is centred on cx: for cx 100 the first pair starts at 75 and the last at 123,
        // whose light dots end at 125. Light dots sit one pixel right of and below the dark ones.
        const int64_t x = cx - 25 + 4 * k;
        surface->SetPixel(NarrowToInt32(x), upper, m_secondColor);
        surface->SetPixel(NarrowToInt32(x + 1), upper, m_secondColor);
        surface->SetPixel(NarrowToInt32(x + 1), lower, m_firstColor);
        surface->SetPixel(NarrowToInt32(x + 2), lower, m_firstColor);
    }
}
