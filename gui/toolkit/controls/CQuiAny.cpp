/*
 * Binds an on-demand control face to the widget it is given.
 */
#include "gui/toolkit/controls/CQuiAny.h"

CQuiAny::CQuiAny(IGPWidgetImpl* widget)
{
    HoldWidget(widget);
}
