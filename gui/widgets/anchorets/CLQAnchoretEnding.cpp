/*
 * Measuring, drawing and both arrange passes end in CloseRun, which closes the marker carried by
 * the context of that call; without a context or marker nothing happens.
 */
#include "gui/widgets/anchorets/CLQAnchoretEnding.h"

#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/arrange/WidgetEndMarker.h"

namespace {

void CloseRun(WidgetEndMarker* marker)
{
    if (marker != nullptr)
        marker->Close(1);
}

} // namespace

void CLQAnchoretEnding::MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    // The base writes the zero size whether or not there is a context.
    CLQAnchoret::MeasureSize(context, width, height);
    if (context != nullptr)
        CloseRun(context->endMarker);
}

bool CLQAnchoretEnding::Draw(IGPSurface*, WidgetDrawContext* context)
{
    if (context != nullptr)
        CloseRun(context->endMarker);
    return false;
}

void CLQAnchoretEnding::DoHorzArrange(ArrangeContext* context, ArrangeContext*)
{
    if (context != nullptr)
        CloseRun(context->endMarker);
}

void CLQAnchoretEnding::DoVertArrange(ArrangeContext* context, ArrangeContext*)
{
    if (context != nullptr)
        CloseRun(context->endMarker);
}
