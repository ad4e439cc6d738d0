#include "painter/painters/CLQFlashPainterDefault.h"

#include "GP/IGPSurface.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [caret blink]
// The caret is a vertical line at the rectangle's right edge drawn in the surface's XOR
// mode, so a second draw of the same line puts the pixels back: each Flash with the same
// rectangle toggles the caret. A rectangle that moved or changed size first erases the
// caret where it is shown, then starts hidden at the new place, so the net effect of a
// call while shown is one caret at the new place. The underline caret is drawn plainly
// and keeps no state.

namespace {

constexpr uint32_t kFlashSizeMask = 0x7FFF;
constexpr int kFlashWidthShift = 15;
constexpr int kXorDrawMode = 1;

} // namespace

CLQFlashPainterDefault::CLQFlashPainterDefault(CaretShape shape)
    : CLQPainterImpl("flash", "flash"), m_state(shape == CaretShape::Underline ? kUnderlineBit : 0)
{
}

void CLQFlashPainterDefault::Flash(IGPSurface* surface, uintptr_t, const CGPRect* rect, uintptr_t)
{
    if (surface == nullptr || rect == nullptr)
        return;
    if ((m_state & kUnderlineBit) != 0) {
        const int32_t y = NarrowToInt32(static_cast<int64_t>(rect->bottom) - 5);
        CGPHandierFor handier(*surface);
        handier->DrawLine(NarrowToInt32(static_cast<int64_t>(rect->left) + 3), y,
                          NarrowToInt32(static_cast<int64_t>(rect->right) - 3), y, m_caretColor);
        return;
    }
    if (*rect != m_caret) {
        if ((m_state & kShownBit) != 0)
            DrawCaret(*surface, m_caret);
        StoreCaret(*rect);
    }
    if (rect->IsEmpty())
        return;
    m_state ^= kShownBit;
    DrawCaret(*surface, *rect);
}

void CLQFlashPainterDefault::DrawCaret(IGPSurface& surface, const CGPRect& caret) const
{
    const int previous = surface.SetDrawMode(kXorDrawMode);
    CGPHandierFor handier(surface);
    handier->DrawLine(caret.right, caret.top, caret.right, caret.bottom, m_caretColor);
    surface.SetDrawMode(previous);
}

void CLQFlashPainterDefault::StoreCaret(const CGPRect& rect)
{
    m_caret = rect;
    const uint32_t width = static_cast<uint32_t>(rect.Width()) & kFlashSizeMask;
    const uint32_t height = static_cast<uint32_t>(rect.Height()) & kFlashSizeMask;
    m_state = (width << kFlashWidthShift) | height;
    m_position = (static_cast<uint32_t>(rect.left) << 16) | (static_cast<uint32_t>(rect.top) & 0xFFFF);
}
