#pragma once

#include "GP/ForwardGP.h"

// Who an event comes from, handed along while the event climbs (IGPWidget2::RaiseEvent).
struct WidgetEventSender
{
    // The widget the event is about.
    IGPWidget2* sender;
    // The widget that fired it.
    IGPWidget2* raiser;
    // The child it last climbed from; null while it is at the firing widget.
    IGPWidget2* cameThrough;
};
