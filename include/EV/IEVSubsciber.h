#pragma once

#include "BD/ForwardBD.h"

// Receives the events of a publisher. Not counted: the publisher keeps a plain pointer,
// so a subscriber unsubscribes before it goes.
class IEVSubsciber
{
public:
    // Texts and bag are borrowed for the call; the bag stays the publisher's caller's.
    // Subscribers of a timer channel are called on the timer's own thread.
    virtual void OnEvent(const char* publisherId, const char* eventName, IBDPropBag* parameters) = 0;

protected:
    ~IEVSubsciber() = default;
};
