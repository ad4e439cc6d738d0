/*
 * Draw turns the edge widths into sizes, settles on one brush and fills the frame as a single
 * region. The brush accessors forward to the privately inherited CLQPainterStyleBrush, whose style
 * reaches the drawing only through the style-sheet stack.
 */
#include "gui/painting/painters/CLQBorderPainterDefault.h"

#include <cstdlib>

#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/painters/CLQPainterArgs.h"

namespace {

constexpr char kBorder[] = "border";
constexpr int32_t kKindBorder = 1002;

// Negative widths count as their size; the most negative one as the largest.
int32_t Width(int32_t width)
{
    // The size of INT32_MIN does not fit in int32_t and std::abs of it is undefined, so it is
    // caught first; -5 simply gives 5.
    return width == INT32_MIN ? INT32_MAX : std::abs(width);
}

} // namespace

CLQBorderPainterDefault::CLQBorderPainterDefault() : CLQPainterImpl(kBorder, kBorder) {}

int32_t CLQBorderPainterDefault::GetKind()
{
    return kKindBorder;
}

CGPBrush* CLQBorderPainterDefault::GetNormalBrush()
{
    return CLQPainterStyleBrush::GetNormalBrush();
}

IGPBrushStyle* CLQBorderPainterDefault::GetBrushStyle()
{
    return CLQPainterStyleBrush::GetBrushStyle();
}

void CLQBorderPainterDefault::SetBrushStyle(IGPBrushStyle* style)
{
    CLQPainterStyleBrush::SetBrushStyle(style);
}

void CLQBorderPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CLQPainterArgs args(context);
    const CGPEdge read = args.GetEdge("edge");
    const CGPEdge edge(Width(read.left), Width(read.top), Width(read.right), Width(read.bottom));
    // Without a stack the own style stays unused: the frame is the default brush's black.
    CGPBrush brush;
    WidgetStateRecord* state = args.GetState();
    if (state->styleSheets != nullptr) {
        // Set before the stack runs: afterwards it would overwrite whatever kind the styles chose.
        brush.SetKind(0);
        state->styleSheets->ApplyBrushStyles(state, &brush, CLQPainterStyleBrush::GetBrushStyle());
    }
    CGPRectList frame;
    frame.SubtractInner(*rect, edge);
    // Widths of 0 on all sides leave no frame, and the surface is not called.
    if (!frame.IsEmpty())
        surface->FillRegion(&frame, &brush);
}
