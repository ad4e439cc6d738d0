#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CO/ICOEventSystem.h"
#include "EV/IEVPublisher.h"
#include "EV/IEVSubsciber.h"
#include "common/object/CLQObjectImpl.h"
#include "common/support/NullEventSystem.h"

// A publisher tree that delivers: channels made on first request, subscribers called in
// subscription order from a copy of the list, so that they may unsubscribe (and go) from
// inside OnEvent. Not counted: the test owns it.
class TestPublisher final : public CLQObjectImpl<IEVPublisher>
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
    IEVPublisher* GetChannel(const char* name) override
    {
        std::unique_ptr<TestPublisher>& channel = m_channels[name];
        if (!channel)
            channel = std::make_unique<TestPublisher>();
        return channel.get();
    }
    bool AddGenerator(IEVGenerator*) override { return false; }
    void RemoveGenerator(IEVGenerator*) override {}
    bool Subscribe(IEVSubsciber* subscriber) override
    {
        m_subscribers.push_back(subscriber);
        return true;
    }
    bool SubscribeEvent(const char*, IEVSubsciber* subscriber) override { return Subscribe(subscriber); }
    void Unsubscribe(IEVSubsciber* subscriber) override
    {
        m_subscribers.erase(std::remove(m_subscribers.begin(), m_subscribers.end(), subscriber),
                            m_subscribers.end());
    }
    void UnsubscribeEvent(const char*, IEVSubsciber* subscriber) override { Unsubscribe(subscriber); }
    void Publish(const char* eventName, IBDPropBag* parameters) override
    {
        const std::vector<IEVSubsciber*> subscribers = m_subscribers;
        for (IEVSubsciber* subscriber : subscribers)
            subscriber->OnEvent("test", eventName, parameters);
    }
    void Dispatch(const char* eventName, IBDPropBag* parameters) override { Publish(eventName, parameters); }
    int GetFlag() override { return 0; }
    void SetFlag(int) override {}

    size_t GetSubscriberCount() const { return m_subscribers.size(); }

private:
    std::map<std::string, std::unique_ptr<TestPublisher>> m_channels;
    std::vector<IEVSubsciber*> m_subscribers;
};

// An event system whose root publisher is a TestPublisher.
class PublishingEventSystem final : public NullEventSystem
{
public:
    IEVPublisher* GetRootPublisher(bool) override { return &root; }

    TestPublisher root;
};
