/*
 * Hands out the event services and ties the timer to publishers. The root publisher comes first:
 * AttachTimer needs its exit channel to build the dispatcher, which then feeds the timer channel
 * of the attached publishers. The factories keep nothing; what they make belongs to the caller.
 */
#include "platform_win32/win32/CQXVEventSystem.h"

#include <new>

#include "QXV/IQXVObject.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "platform_win32/events/IEVThreadPoolImpl.h"
#include "platform_win32/win32/CLQEventLockerCritical.h"
#include "platform_win32/win32/CLQEventLockerMutex.h"
#include "platform_win32/win32/CLQEventThreadWin32.h"
#include "platform_win32/win32/CLQEventWaiterSemaphore.h"
#include "platform_win32/win32/windows/CQXVWindowManager.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

constexpr const char kRootPublisher[] = "rooter@" QXV_OBJECT_DOMAIN;
constexpr const char kTimerChannel[] = "timer@" QXV_OBJECT_DOMAIN;

} // namespace

CQXVEventSystem::~CQXVEventSystem()
{
    // The dispatcher was built on the exit channel and m_timer, so it goes while both still exist.
    // Left to the compiler, the threaders would be destroyed before it.
    m_dispatcher.reset();
    m_threaders.Clear();
    m_attached.Reset();
    m_root.Reset();
}

// A root whose exit channel cannot be made is not kept: the next request tries again.
IEVPublisher* CQXVEventSystem::GetRootPublisher(bool addReference)
{
    if (!m_root) {
        auto root = RefPtr<CLQEventPublisherImpl>::Adopt(CLQEventPublisherImpl::Create(kRootPublisher));
        if (!root || root->GetChannel(kExitChannelName) == nullptr)
            return nullptr;
        m_root = root;
    }
    // With addReference the caller receives a counted reference and must release it; otherwise the
    // pointer is borrowed from m_root.
    return addReference ? RefPtr<IEVPublisher>(m_root).Leak() : m_root.Get();
}

IEVPublisher* CQXVEventSystem::GetTimerChannel()
{
    return m_attached ? m_attached->GetChannel(kTimerChannel) : nullptr;
}

void CQXVEventSystem::AttachTimer(IEVPublisher* publisher)
{
    IEVPublisher* root = GetRootPublisher(false);
    if (publisher == nullptr || root == nullptr)
        return;
    IEVPublisher* channel = publisher->GetChannel(kTimerChannel);
    IEVPublisher* exitChannel = root->GetChannel(kExitChannelName);
    if (channel == nullptr || exitChannel == nullptr)
        return;
    // One dispatcher serves all attached publishers; later calls only add a target to it.
    if (!m_dispatcher)
        m_dispatcher.reset(new (std::nothrow) CLQEventDispatcherByTimer(*exitChannel, m_timer));
    // A refused target leaves the previously attached publisher in place.
    if (m_dispatcher && m_dispatcher->AddTarget(channel))
        m_attached = publisher;
}

IEVPublisher* CQXVEventSystem::AttachTimerToRoot(bool addReference)
{
    // A null root makes AttachTimer return without effect. The root is returned even if the timer
    // could not be attached to it.
    AttachTimer(GetRootPublisher(false));
    return GetRootPublisher(addReference);
}

IEVThreader* CQXVEventSystem::GetThreader(const char* name)
{
    return m_threaders.Get(name);
}

// The window manager's close set holds the caller's reference until the object accepts.
void CQXVEventSystem::RequestClose(IQXVObject* object)
{
    CQXVWindowManager* manager = CQXVWindowManager::Get();
    if (manager != nullptr)
        manager->RequestClose(object);
    else
        RefPtr<IQXVObject>::Adopt(object).Reset(); // no manager: nothing could release it later
}

IEVThread* CQXVEventSystem::CreateThread(IEVThreadTask* task)
{
    return MakeRef<CLQEventThreadWin32>(task).Leak();
}

IEVThreadPool* CQXVEventSystem::CreateThreadPool(bool slotMode, uint32_t threadLimit,
                                                 IEVThreadPoolListener* listener)
{
    return IEVThreadPoolImpl::Create(*this, slotMode, threadLimit, listener);
}

IEVThreadLocker* CQXVEventSystem::CreateLocker(const char* name)
{
    // An unnamed locker is private to its creator, so the critical section will do. A name asks
    // for a mutex that others can open by the same name.
    if (name == nullptr || name[0] == '\0')
        return MakeRef<CLQEventLockerCritical>().Leak();
    return CLQEventLockerMutex::Create(name);
}

IEVThreadWaiter* CQXVEventSystem::CreateWaiter()
{
    return CLQEventWaiterSemaphore::Create();
}
