#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// The draw context a drawing piece's drawer draws in outside the normal paint: clip and
// rectangle the piece's clip, two fresh normal recorders, and the enabled bytes the
// drawer's seat gets from its window (enabled without a seat). Lives on the caller's stack
// for one draw.
class PieceDrawContext
{
public:
    PieceDrawContext(IGPSurface* surface, IGPWidgetImpl* drawer, const CGPRect& clip, uint8_t value);
    PieceDrawContext(const PieceDrawContext&) = delete;
    PieceDrawContext& operator=(const PieceDrawContext&) = delete;

    WidgetDrawContext context;

private:
    CSeatRecorderNormal m_horizontal{true};
    CSeatRecorderNormal m_vertical{false};
};
