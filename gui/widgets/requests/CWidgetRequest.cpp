#include "gui/widgets/requests/CWidgetRequest.h"

CWidgetRequest::CWidgetRequest(IGPWidget2* sender, IGPWidgetSeatImpl* seat, uint8_t argument)
    : argument(argument), sender(sender), target(sender), seat(seat)
{
}

void CWidgetRequest::Finish()
{
    lastWidget = nullptr;
    stopWidget = nullptr;
    mouser = nullptr;
    seatPath = nullptr;
}
