#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QXV/ForwardQXV.h"

// A subscriber to a widget's events. The widget's subscriber list does not count it: its
// owner removes it from every list before deleting it. Called on the user-interface thread.
class IGPWidgetEventer
{
public:
    // The subscriber's identity, by which lists find and remove it.
    virtual uint64_t GetId() = 0;
    // sender: the widget the event is about; params: the event's parameters or null, which
    // a handler may change for the raiser to read back. A handler may leave an object with
    // one reference for the raiser in *result, which the raiser releases. Answers whether
    // it handled the event.
    virtual bool OnEvent(IGPWidget2* sender, uint32_t code, IBDPropBag* params, IQXVObject** result) = 0;
    virtual ~IGPWidgetEventer() = default;
};
