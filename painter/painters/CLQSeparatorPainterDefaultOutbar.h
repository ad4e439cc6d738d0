#pragma once

#include <cstdint>

#include "gui/painting/painters/CLQSeparatorPainterBase.h"

// The outlook bar's separator: a two-colour fill from the light colour (the first,
// 0xFFD1A68B) to the dark one (the second, 0xFF56311B) across its rectangle and a dotted
// grip of 52 pixels at its centre. Made by the painter library's factory only; its type
// name is empty.
class CLQSeparatorPainterDefaultOutbar final : public CLQSeparatorPainterBase
{
public:
    CLQSeparatorPainterDefaultOutbar();

    uint32_t GetLightColor() { return GetFirstColor(); }
    void SetLightColor(uint32_t color) { SetFirstColor(color); }
    uint32_t GetDarkColor() { return GetSecondColor(); }
    void SetDarkColor(uint32_t color) { SetSecondColor(color); }

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
