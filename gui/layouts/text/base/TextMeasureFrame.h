#pragma once

#include <climits>
#include <cstdint>

#include "GP/ForwardGP.h"

class CLQWidgetPlaceAgent;

// What a text widget hands its engine for measuring and for the two layout passes. Every
// pointer is borrowed for the call.
struct TextMeasureFrame
{
    bool wrap = false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int32_t maxWidth = INT_MAX;
    int32_t maxHeight = INT_MAX;
    // The widget's painter of index 0; null without one.
    IGPPainter* painter = nullptr;
    IGPSurface* surface = nullptr;
    // The seats standing in the text are measured, listed and arranged through the agent,
    // in the arrangement of the context (null while only measuring).
    CLQWidgetPlaceAgent* placeAgent = nullptr;
    ArrangeContext* context = nullptr;
    // Where the text's (0, 0) stands in the widget: its left and top margins.
    int32_t originX = 0;
    int32_t originY = 0;
};
