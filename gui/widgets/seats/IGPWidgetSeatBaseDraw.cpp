#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

bool IGPWidgetSeatBase::Draw(IGPSurface* surface, const CGPRect*, WidgetDrawContext* context, bool)
{
    IGPWidgetImpl* widget = GetWidget();
    if (widget == nullptr || IsHidden(true) || IsHidden(false) || GetDisplay() == kDisplayHidden)
        return false;
    return widget->Draw(surface, context);
}
