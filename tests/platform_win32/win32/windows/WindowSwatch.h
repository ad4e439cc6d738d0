#pragma once

#include <cstdint>

#include "common/graphics/CGPBrush.h"
#include "gui/widgets/core/CLQWidgetRect.h"

// A leaf for the window tests that fills its rectangle with one colour (0xAABBGGRR) and
// measures 10 x 10.
class WindowSwatch final : public CLQWidgetRect
{
public:
    explicit WindowSwatch(uint32_t colour);

    bool GetContentSize(ArrangeContext*, int32_t* width, int32_t* height) override;
    bool OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext*) override;

private:
    ~WindowSwatch() override = default;

    CGPBrush m_brush;
};
