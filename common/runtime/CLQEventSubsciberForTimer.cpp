#include "common/runtime/CLQEventSubsciberForTimer.h"

#include "CO/ICOEventSystem.h"
#include "common/runtime/LQPlatformHolder.h"

CLQEventSubsciberForTimer::CLQEventSubsciberForTimer()
{
    if (ICOEventSystem* events = GetPlatformEventSystem())
        m_locker = RefPtr<IEVThreadLocker>::Adopt(events->CreateLocker(""));
}

CLQEventSubsciberForTimer::~CLQEventSubsciberForTimer()
{
    if (m_locker)
        m_locker->Lock();
    while (Node* node = m_subscribers) {
        m_subscribers = node->next;
        delete node;
    }
    if (m_locker)
        m_locker->Unlock();
    m_subscription.Reset();
    m_locker.Reset();
}
