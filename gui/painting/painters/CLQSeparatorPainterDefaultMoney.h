#pragma once

#include "gui/painting/painters/CLQSeparatorPainterBase.h"

// The money field's separator: its two lines at the leading edge of the rectangle, both in
// the first colour. Made by the money field, not registered: it has no kind name and an
// empty type name.
class CLQSeparatorPainterDefaultMoney final : public CLQSeparatorPainterBase
{
public:
    CLQSeparatorPainterDefaultMoney();

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;
};
