/*
 * Asks the widget for its painter, then answers null unless that painter is of the kind
 * GetPainterType names.
 */
#include "gui/widgets/painters/CGPPainterManager.h"

#include "GP/IGPPainter.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

IGPPainter* CGPPainterManager::GetPainterFor(IGPWidgetImpl* widget, int index)
{
    IGPPainter* painter = widget != nullptr ? widget->GetPainter(index, nullptr) : nullptr;
    return painter != nullptr && painter->IsKindOf(GetPainterType()) ? painter : nullptr;
}
