#pragma once

#include "GP/WidgetStateRecord.h"
#include "gui/painting/styles/CGPStyleSheetStack.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/arrange/IGPWidgetStackerImpl.h"
#include "gui/widgets/temporaries/CWidgetTempBeginnings.h"

struct ArrangeContext;

// What an arrangement started outside the window root's lives with, for the one call that
// runs it: two normal recorders, a style-sheet stack, a stacker, the beginnings and the
// widget state (whose style sheets are the stack).
struct ArrangeRunObjects
{
    ArrangeRunObjects();
    ~ArrangeRunObjects();
    ArrangeRunObjects(const ArrangeRunObjects&) = delete;
    ArrangeRunObjects& operator=(const ArrangeRunObjects&) = delete;

    // Points the context's recorders, state, beginnings and stacker at these objects.
    void Bind(ArrangeContext* context);

    CSeatRecorderNormal horizontal{true};
    CSeatRecorderNormal vertical{false};
    CGPStyleSheetStack styles;
    IGPWidgetStackerImpl stacker;
    CWidgetTempBeginnings beginnings;
    WidgetStateRecord state;
};
