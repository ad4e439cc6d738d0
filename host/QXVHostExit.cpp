/*
 * Walks from the platform through event system and root publisher to the exit channel; a null at
 * one step carries through to the single check.
 */
#include "host/QXVHostExit.h"

#include "CO/ICOEventSystem.h"
#include "CO/ICOPlatform.h"
#include "EV/IEVPublisher.h"

bool PublishExit(ICOPlatform* platform)
{
    ICOEventSystem* events = platform != nullptr ? platform->GetEventSystem() : nullptr;
    IEVPublisher* root = events != nullptr ? events->GetRootPublisher(false) : nullptr;
    IEVPublisher* channel = root != nullptr ? root->GetChannel(kExitChannelName) : nullptr;
    if (channel == nullptr)
        return false;
    channel->Publish("exit", nullptr);
    return true;
}
