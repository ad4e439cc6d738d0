#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// Arranges the widget inside the rectangle (see note [arranging a widget] in
// ArrangeWidget.cpp): its horizontal pass, then its vertical pass, in a context of its
// own. windowContext may be null: the widget's own is taken. repeatFlag starts the
// context's repeat flag. Nothing for a null widget.
void ArrangeWidget(IGPWidgetImpl* widget, const CGPRect* rect, uint8_t repeatFlag,
                   WindowWidgetContext* windowContext);
void ArrangeWidgetSimple(IGPWidgetImpl* widget, const CGPRect* rect, WindowWidgetContext* windowContext);
