#include "gui/painting/painters/CLQBackgroundPainterDefault.h"

#include "common/graphics/CGPBrush.h"
#include "gui/painting/painters/CLQPainterArgs.h"

void CLQBackgroundPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (!m_opaque || surface == nullptr || rect == nullptr)
        return;
    const CLQPainterArgs args(context);
    uintptr_t gridding = 0;
    bool overScroller = false;
    if (m_useGridding) {
        // The 64-bit value holds the gridding object's address: its low word at either word
        // size.
        gridding = static_cast<uintptr_t>(args.GetInt64("gridding"));
        overScroller = args.GetBool("over_scroller");
    }
    CGPBrush brush;
    FillWithStyle(surface, args.GetState(), rect, &brush, gridding, overScroller);
}
