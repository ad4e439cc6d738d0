#pragma once

#include <cstdint>

#include "GP/IGPPainterFlash.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The blinking caret: see note [caret blink] in the .cpp. Black, vertical unless made as
// an underline caret; Draw does nothing.
class CLQFlashPainterDefault final : public CLQPainterImpl<IGPPainterFlash>
{
public:
    enum class CaretShape : uint8_t
    {
        Vertical,
        Underline,
    };

    static constexpr uint32_t kShownBit = 0x40000000;
    static constexpr uint32_t kUnderlineBit = 0x80000000;

    explicit CLQFlashPainterDefault(CaretShape shape = CaretShape::Vertical);

    int32_t GetKind() override { return 1008; }
    uint32_t GetCaretColor() override { return m_caretColor; }
    void SetCaretColor(uint32_t color) override { m_caretColor = color; }
    void Flash(IGPSurface* surface, uintptr_t, const CGPRect* rect, uintptr_t) override;

    // Bits 0-14 the caret's height, 15-29 its width, then the shown and underline bits.
    uint32_t GetStateWord() const { return m_state; }
    // The caret's left in the high 16 bits, its top in the low 16 bits.
    uint32_t GetPosition() const { return m_position; }

private:
    void DrawCaret(IGPSurface& surface, const CGPRect& caret) const;
    void StoreCaret(const CGPRect& rect);

    uint32_t m_caretColor = 0;
    uint32_t m_state = 0;
    uint32_t m_position = 0;
    // The rectangle the caret was last drawn for, whole: erasing draws the same pixels
    // even where the packed fields would have cut the coordinates.
    CGPRect m_caret;
};
