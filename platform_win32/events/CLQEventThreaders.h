#pragma once

#include "BD/ForwardBD.h"
#include "common/object/RefPtr.h"

class ICOEventSystem;
class IEVThreader;

// The event system's named threaders, kept in a property bag that holds the only
// reference to each; made on first request by name.
class CLQEventThreaders
{
public:
    // events: not counted, outlives the threaders; makes the threaders' queues.
    explicit CLQEventThreaders(ICOEventSystem& events);
    ~CLQEventThreaders();
    CLQEventThreaders(const CLQEventThreaders&) = delete;
    CLQEventThreaders& operator=(const CLQEventThreaders&) = delete;

    // The threader kept under the name (null counts as ""), made on first request;
    // borrowed. Null when memory runs out.
    IEVThreader* Get(const char* name);
    // Releases every threader, which ends its thread.
    void Clear();

private:
    ICOEventSystem& m_events;
    RefPtr<IBDPropBag> m_bag; // made on first request
};
