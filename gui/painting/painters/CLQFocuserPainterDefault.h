#pragma once

#include <cstdint>

#include "GP/IGPPainterFocuser.h"
#include "common/graphics/CGPEdge.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The "focuser" painter: a dotted outline a pixel outside the rectangle shrunk by the
// margins, as a rectangle, a rounded rectangle (shape 2) or an ellipse (shape 3).
class CLQFocuserPainterDefault final : public CLQPainterImpl<IGPPainterFocuser>
{
public:
    CLQFocuserPainterDefault();

    int32_t GetKind() override;
    uint16_t GetShape() override;
    void SetShape(uint16_t shape) override;
    uint16_t GetPenWidth() override;
    void SetPenWidth(uint16_t width) override;
    uint32_t GetColor() override;
    void SetColor(uint32_t color) override;
    void GetMargins(CGPEdge* margins) override;
    void SetMargins(const CGPEdge* margins) override;
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    uint16_t m_shape = 0;
    uint16_t m_penWidth = 1;
    uint32_t m_color = 0xFF808080;
    CGPEdge m_margins{6, 6, 6, 6};
};
