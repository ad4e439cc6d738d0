/*
 * Puts one interface over two kinds of pool. Create builds exactly one of them, and each call is
 * forwarded to whichever is set, so the mode never changes afterwards. Destruction goes through
 * Shutdown, which waits for the workers before the reference is dropped.
 */
#include "platform_win32/events/IEVThreadPoolImpl.h"

#include <new>
#include <utility>

#include "platform_win32/events/CLQEventThreadPool.h"
#include "platform_win32/events/CLQEventThreadSlot.h"

IEVThreadPoolImpl* IEVThreadPoolImpl::Create(ICOEventSystem& events, bool slotMode, uint32_t threadLimit,
                                             IEVThreadPoolListener* listener)
{
    RefPtr<CLQEventThreadPool> pool;
    RefPtr<CLQEventThreadSlot> slots;
    if (slotMode)
        slots = RefPtr<CLQEventThreadSlot>::Adopt(CLQEventThreadSlot::Create(events, threadLimit, listener));
    else
        pool = RefPtr<CLQEventThreadPool>::Adopt(CLQEventThreadPool::Create(events, threadLimit, listener));
    if (!pool && !slots)
        return nullptr;
    // If this allocation fails the constructor never runs, so the local references still own the
    // new pool and release it.
    auto* impl = new (std::nothrow) IEVThreadPoolImpl(std::move(pool), std::move(slots));
    // The argument can be set only now, as the pool exists before its wrapper; no worker is
    // running yet, since only posts make them. The locals have been moved from, hence the access
    // through impl.
    if (impl != nullptr)
        (slotMode ? impl->m_slots->GetControl() : impl->m_pool->GetControl()).SetListenerArgument(impl);
    return impl;
}

IEVThreadPoolImpl::IEVThreadPoolImpl(RefPtr<CLQEventThreadPool> pool, RefPtr<CLQEventThreadSlot> slots)
    : m_pool(std::move(pool)), m_slots(std::move(slots))
{
}

IEVThreadPoolImpl::~IEVThreadPoolImpl()
{
    if (m_slots)
        m_slots->Shutdown();
    else
        m_pool->Shutdown();
}

uint32_t IEVThreadPoolImpl::GetThreadLimit()
{
    return m_slots ? m_slots->GetControl().GetLimit() : m_pool->GetControl().GetLimit();
}

void IEVThreadPoolImpl::Post(IEVThreadTask* task, int priority)
{
    if (m_slots)
        m_slots->PostToSlot(task, priority);
    else
        m_pool->PostToPool(task, priority);
}

bool IEVThreadPoolImpl::Start()
{
    return m_slots ? m_slots->GetControl().Start() : m_pool->GetControl().Start();
}

int IEVThreadPoolImpl::Stop()
{
    return m_slots ? m_slots->Stop() : m_pool->Stop();
}
