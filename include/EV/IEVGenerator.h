#pragma once

// Hears when subscribers come to and go from a publisher. A null event name stands for a
// subscription to all events. Texts are borrowed for the call.
class IEVGenerator
{
public:
    virtual void OnSubscribed(const char* publisherId, const char* eventName) = 0;
    virtual void OnUnsubscribed(const char* publisherId, const char* eventName) = 0;

protected:
    ~IEVGenerator() = default;
};
