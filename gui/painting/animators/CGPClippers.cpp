#include "gui/painting/animators/CGPClippers.h"

#include <algorithm>
#include <cmath>

#include "gui/painting/animators/EaseValue.h"

// note [clips]
// E eases from a start over a change by the frame counter and frames per run; W and H are
// the piece's width and height. Horizontal: right = E(left, W). Vertical: bottom = E(top,
// H). Both: right = E(left, W·√2) and left = right − 2·(right − left), the same for the
// rows, so the rectangle is centred on the piece's top-left corner and its half-size grows
// to √2 times the piece's. Ellipse: half-axes eased from 0 to half the diagonal (circle)
// or to the sides · √2 / 2, about the centre. Start values and to-end bits play no part.

namespace {

constexpr float kRootTwo = 1.41421356f;

int32_t Clamped(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void CGPClipperHorz::ComputeClip(CGPRect* rect)
{
    if (rect != nullptr)
        rect->right = TruncateToInt(Ease(rect->left, rect->Width()));
}

void CGPClipperVert::ComputeClip(CGPRect* rect)
{
    if (rect != nullptr)
        rect->bottom = TruncateToInt(Ease(rect->top, rect->Height()));
}

void CGPClipperHorzVert::ComputeClip(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    rect->right = TruncateToInt(Ease(rect->left, TruncateToInt(rect->Width() * kRootTwo)));
    rect->left = Clamped(rect->right - 2 * (static_cast<int64_t>(rect->right) - rect->left));
    rect->bottom = TruncateToInt(Ease(rect->top, TruncateToInt(rect->Height() * kRootTwo)));
    rect->top = Clamped(rect->bottom - 2 * (static_cast<int64_t>(rect->bottom) - rect->top));
}

CGPClipperEllipse::CGPClipperEllipse(uint8_t direction, uint8_t curve, bool circle)
    : CGPClipperBase(direction, curve)
{
    PutBit(kSwitchBit, circle);
}

void CGPClipperEllipse::ComputeClip(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    const double width = rect->Width();
    const double height = rect->Height();
    double a = 0.0;
    double b = 0.0;
    if (HasBit(kSwitchBit)) {
        a = b = Ease(0, TruncateToInt(0.5 * std::sqrt(width * width + height * height)));
    } else {
        a = Ease(0, TruncateToInt(width * std::sqrt(2.0) * 0.5));
        b = Ease(0, TruncateToInt(height * std::sqrt(2.0) * 0.5));
    }
    const double cx = static_cast<double>((static_cast<int64_t>(rect->left) + rect->right) / 2);
    const double cy = static_cast<double>((static_cast<int64_t>(rect->top) + rect->bottom) / 2);
    rect->Set(TruncateToInt(cx - a), TruncateToInt(cy - b), TruncateToInt(cx + a), TruncateToInt(cy + b));
}
