#pragma once

#include <cstdint>

#include "GP/IGPPainterEdit.h"
#include "gui/painting/painters/CLQTextPainterImpl.h"

// The default "edit" painter: the selection background ("sel.back") in its own colour, no
// selection cover ("sel.cover"), and every other mark as the text painters draw it.
class CLQEditPainterDefault final : public CLQTextPainterImpl<IGPPainterEdit>
{
public:
    CLQEditPainterDefault();

    uint8_t GetByteOption() override { return m_byteOption; }
    void SetByteOption(uint8_t value) override { m_byteOption = value; }
    uint32_t GetSelectionBackColor() override { return m_selectionBackColor; }
    void SetSelectionBackColor(uint32_t color) override { m_selectionBackColor = color; }

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    uint8_t m_byteOption = 0;
    uint32_t m_selectionBackColor = 0xFFC56A31;
};
