/*
 * Checks PublishExit, which goes from the platform to its event system, on to the root publisher
 * and then to the root's exit channel, where it publishes "exit". If a link is absent it returns
 * false and publishes nothing. The fakes stand in for the links, and the table takes them away one
 * after another, starting at the far end.
 */
#include "host/QXVHostExit.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOEventSystem.h"
#include "EV/IEVPublisher.h"
#include "common/object/CLQObjectImpl.h"
#include "common/support/FakePlatform.h"
#include "common/support/NullEventSystem.h"

namespace {

// A publisher that answers one child for the exit channel's name (or none) and records
// what is published on it.
class FakePublisher final : public CLQObjectImpl<IEVPublisher>
{
public:
    // Borrowed, and null by default: a publisher has no exit channel until a test links one.
    FakePublisher* exitChannel = nullptr;
    std::vector<std::string> published;

    // Counting does nothing, because the fakes live on the stack and must not delete themselves.
    // Release answers 1 so that a caller never takes its reference for the last.
    void AddRef() override {}
    int Release() override { return 1; }
    // Only the exact channel name finds the child, so a lookup under another name would fail the
    // first case.
    IEVPublisher* GetChannel(const char* name) override
    {
        return std::strcmp(name, kExitChannelName) == 0 ? exitChannel : nullptr;
    }
    bool AddGenerator(IEVGenerator*) override { return false; }
    void RemoveGenerator(IEVGenerator*) override {}
    bool Subscribe(IEVSubsciber*) override { return false; }
    bool SubscribeEvent(const char*, IEVSubsciber*) override { return false; }
    void Unsubscribe(IEVSubsciber*) override {}
    void UnsubscribeEvent(const char*, IEVSubsciber*) override {}
    void Publish(const char* eventName, IBDPropBag*) override { published.push_back(eventName); }
    void Dispatch(const char*, IBDPropBag*) override {}
    int GetFlag() override { return 0; }
    void SetFlag(int) override {}
};

// An event system that answers the given root and nothing else.
class FakeEventSystem final : public NullEventSystem
{
public:
    IEVPublisher* root = nullptr;

    IEVPublisher* GetRootPublisher(bool) override { return root; }
};

TEST(QXVHostExitTest, PublishesExitOnlyWhereTheExitChannelExists)
{
    struct Case
    {
        const char* name;
        bool eventSystem;
        bool root;
        bool exitChannel;
    };
    const Case cases[] = {
        {"exit channel", true, true, true},
        {"root without an exit channel", true, true, false},
        {"no root", true, false, false},
        {"no event system", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePublisher channel;
        FakePublisher root;
        root.exitChannel = c.exitChannel ? &channel : nullptr;
        FakeEventSystem events;
        events.root = c.root ? &root : nullptr;
        FakePlatform platform;
        platform.events = c.eventSystem ? &events : nullptr;
        // The exitChannel column doubles as the expected result, since the only row that sets it
        // also has the links before it.
        EXPECT_EQ(PublishExit(&platform), c.exitChannel);
        EXPECT_EQ(channel.published,
                  c.exitChannel ? std::vector<std::string>{"exit"} : std::vector<std::string>{});
        // The root is no fallback: without an exit channel the event must not be published there
        // instead.
        EXPECT_TRUE(root.published.empty());
    }
    // A null platform is accepted and counts as one more absent link.
    EXPECT_FALSE(PublishExit(nullptr));
}

} // namespace
