#pragma once

#include "EV/IEVThreader.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQSharedCount.h"
#include "common/object/RefPtr.h"

class CLQEventThreadExt;
class ICOEventSystem;

// A named queue with a thread of its own, made by its first post. Made with count 0: the
// event system's bag takes the only reference, and its release ends the thread.
class IEVThreaderImpl final : public CLQSharedCount<CLQObjectImpl<IEVThreader>>
{
public:
    // Null when memory or a lock cannot be had. events: not counted, outlives the threader.
    static IEVThreaderImpl* Create(ICOEventSystem& events);

    // A null task is ignored.
    void Post(IEVThreadTask* task, int priority) override;

private:
    explicit IEVThreaderImpl(RefPtr<CLQEventThreadExt> queue);
    ~IEVThreaderImpl() override;

    RefPtr<CLQEventThreadExt> m_queue;
};
