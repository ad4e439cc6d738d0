#include "painter/painters/CLQGridPainterForm.h"

#include "GP/IGPSurface.h"
#include "common/graphics/CGPRect.h"

namespace {

constexpr uint32_t kFormGridDotColor = 0xFF8B8B8B;
constexpr int64_t kFormGridStep = 9;

} // namespace

CLQGridPainterForm::CLQGridPainterForm() : CLQPainterImpl("grid.form", "grid.form") {}

void CLQGridPainterForm::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext*)
{
    if (surface == nullptr || rect == nullptr)
        return;
    // 64-bit steps: a rectangle ending near the top of the range must not wrap around.
    for (int64_t y = static_cast<int64_t>(rect->top) + 1; y < rect->bottom; y += kFormGridStep)
        for (int64_t x = static_cast<int64_t>(rect->left) + 1; x < rect->right; x += kFormGridStep)
            surface->SetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), kFormGridDotColor);
}
