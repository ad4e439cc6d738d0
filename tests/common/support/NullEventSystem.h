#pragma once

#include "CO/ICOEventSystem.h"

// An event system that offers nothing: every query and factory answers null. Tests derive
// from it and override what they use.
class NullEventSystem : public ICOEventSystem
{
public:
    IEVPublisher* GetRootPublisher(bool) override { return nullptr; }
    IEVPublisher* GetTimerPublisher() override { return nullptr; }
    IEVPublisher* GetTimerChannel() override { return nullptr; }
    void AttachTimer(IEVPublisher*) override {}
    IEVPublisher* AttachTimerToRoot(bool) override { return nullptr; }
    IEVThreader* GetThreader(const char*) override { return nullptr; }
    void RequestClose(IQXVObject*) override {}
    IEVThread* CreateThread(IEVThreadTask*) override { return nullptr; }
    IEVThreadPool* CreateThreadPool(bool, uint32_t, IEVThreadPoolListener*) override { return nullptr; }
    IEVThreadLocker* CreateLocker(const char*) override { return nullptr; }
    IEVThreadWaiter* CreateWaiter() override { return nullptr; }
    void Release() override {}
};
