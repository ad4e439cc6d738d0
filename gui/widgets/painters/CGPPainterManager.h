#pragma once

#include "gui/painting/lookup/CLQPainterManager.h"

// The painter-manager part of a painting widget: the widget answers it from
// IGPWidgetImpl::GetPainterManager and supplies GetPainterType (the painter type name of
// its class: "edit", "static", "dragger" ...). It adds no data to CLQPainterManager.
class CGPPainterManager : public CLQPainterManager
{
public:
    CGPPainterManager() = default;
    CGPPainterManager(const CGPPainterManager& other) = default;
    CGPPainterManager& operator=(const CGPPainterManager&) = delete;
    ~CGPPainterManager() override = default;

    // The widget's painter of the index from its own manager, only when it is of this
    // manager's painter type (IsKindOf): a style may have substituted a painter of another
    // kind, whose kind's operations the caller must not call. Null otherwise, and without
    // the kind test when the widget has no painter.
    IGPPainter* GetPainterFor(IGPWidgetImpl* widget, int index);

    // The same for a widget whose painter-manager part is its own (a class deriving from
    // both IGPWidgetImpl and CGPPainterManager).
    template <typename Widget> static IGPPainter* GetWidgetPainter(Widget* widget, int index)
    {
        return widget->CGPPainterManager::GetPainterFor(widget, index);
    }
};
