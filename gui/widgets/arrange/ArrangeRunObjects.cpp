#include "gui/widgets/arrange/ArrangeRunObjects.h"

#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

ArrangeRunObjects::ArrangeRunObjects()
{
    state.styleSheets = &styles;
}

// Out of line: the stacker's and the beginnings' members need the widget classes whole.
ArrangeRunObjects::~ArrangeRunObjects() = default;

void ArrangeRunObjects::Bind(ArrangeContext* context)
{
    context->recorders = {&horizontal, &vertical};
    context->state = &state;
    context->beginnings = &beginnings;
    context->stacker = &stacker;
}
