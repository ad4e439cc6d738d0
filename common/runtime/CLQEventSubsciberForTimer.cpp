#include "common/runtime/CLQEventSubsciberForTimer.h"

#include "CO/ICOEventSystem.h"
#include "EV/IEVThreadLocker.h"
#include "common/runtime/LQPlatformHolder.h"

CLQEventSubsciberForTimer::CLQEventSubsciberForTimer()
{
    if (ICOEventSystem* events = GetPlatformEventSystem())
        m_locker = events->CreateLocker("");
}

CLQEventSubsciberForTimer::~CLQEventSubsciberForTimer()
{
    if (m_locker != nullptr)
        m_locker->Lock();
    while (Node* node = m_subscribers) {
        m_subscribers = node->next;
        if (node->subscriber != nullptr)
            node->subscriber->Release();
        delete node;
    }
    if (m_locker != nullptr)
        m_locker->Unlock();
    if (m_subscription != nullptr)
        m_subscription->Release();
    if (m_locker != nullptr)
        m_locker->Release();
}
