#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"

// The settings of dragging a separator (sash) between two seats of a layout.
struct SashSettings
{
    // The layout runs horizontally (the sash moves along x).
    bool horizontal = true;
    // The limited rectangle keeps the seat's cross-axis edges.
    bool keepCrossEdges = false;
    // The end is taken from the layout's own rectangle (SashLimitRectForWidget).
    bool measureSpans = false;
    // SashApply asks for the layout's arrangement afterwards.
    bool requestArrange = false;
    // The seat resized lies after the sash (towards the next seat), else before it.
    bool towardsNext = false;
    int32_t start = 0;
    // The end of the allowed range on the axis, and the longest the seat may become; below
    // 1: none.
    int32_t length = 0;
    // The rectangle the dragged sash stays within.
    CGPRect rect;
};

// See note [sash drag] in SashDrag.cpp. The frame gives the recorders and the origin the
// seat's rectangle is read through (may be null: the seat's stored rectangle).
void SashLimitRect(IGPWidgetSeatImpl* seat, ArrangeContext* frame, CGPRect* rect,
                   const SashSettings& settings);
// The same for the seat the dragged widget resizes in the layout; false, with nothing
// changed, when there is none or it belongs to another layout.
bool SashLimitRectForWidget(IGPWidgetImpl* layout, IGPWidgetImpl* widget, ArrangeContext* frame,
                            CGPRect* rect, SashSettings* settings);
// Fixes the seat's length on the axis from where the sash was dragged to; false without a
// seat.
bool SashApply(IGPWidgetSeatImpl* seat, ArrangeContext* frame, const CGPRect* rect,
               const SashSettings& settings);
bool SashApplyForWidget(IGPWidgetImpl* layout, IGPWidgetImpl* widget, ArrangeContext* frame,
                        const CGPRect* rect, SashSettings* settings);
