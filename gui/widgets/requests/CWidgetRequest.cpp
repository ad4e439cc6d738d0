/*
 * Nulls five borrowed pointers without releasing them; sender, target and seat keep their values.
 */
#include "gui/widgets/requests/CWidgetRequest.h"

void CWidgetRequest::Finish()
{
    lastWidget = nullptr;
    stopWidget = nullptr;
    mouser = nullptr;
    seatPath = nullptr;
    stacker = nullptr;
}
