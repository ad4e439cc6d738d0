#pragma once

#include "GP/IGPPainterLink.h"
#include "gui/painting/lookup/CLQPainterImpl.h"

// The link painter: see IGPPainterLink. Missing rectangles read as empty ones at the
// origin.
class CLQLinkPainterDefault final : public CLQPainterImpl<IGPPainterLink>
{
public:
    CLQLinkPainterDefault() : CLQPainterImpl("link", "link") {}

    int32_t GetKind() override { return 1006; }
    uint32_t GetColor() override { return m_color; }
    void SetColor(uint32_t color) override { m_color = color; }
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    uint32_t m_color = 0;
};
