/*
 * Wraps one task queue as a threader: posts go straight to the queue, which runs its own thread.
 */
#include "platform_win32/events/IEVThreaderImpl.h"

#include <new>
#include <utility>

#include "platform_win32/events/CLQEventThreadExt.h"

IEVThreaderImpl* IEVThreaderImpl::Create(ICOEventSystem& events)
{
    auto queue = RefPtr<CLQEventThreadExt>::Adopt(CLQEventThreadExt::Create(events));
    if (!queue)
        return nullptr;
    return new (std::nothrow) IEVThreaderImpl(std::move(queue));
}

IEVThreaderImpl::IEVThreaderImpl(RefPtr<CLQEventThreadExt> queue)
    : CLQSharedCount(0), m_queue(std::move(queue))
{
}

IEVThreaderImpl::~IEVThreaderImpl()
{
    // Comes before m_queue is released, so that the thread is normally done with the queue by
    // then.
    m_queue->StopOwnThread();
}

void IEVThreaderImpl::Post(IEVThreadTask* task, int priority)
{
    m_queue->PostToOwnThread(task, priority);
}
