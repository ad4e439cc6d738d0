/*
 * Registers a global gtest environment during static initialisation; its SetUp ties the two
 * globals together and installs the platform before any test runs.
 */
#include "parsing/support/LexTestPlatform.h"

#include <gtest/gtest.h>

#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"

namespace {

PublishingEventSystem g_events;
FakePlatform g_platform;

class LexTestEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_platform.events = &g_events;
        SetPlatform(&g_platform);
    }
    void TearDown() override { LexTestPlatform::PublishExit(); }
};

// gtest takes ownership and deletes the environment, so it has to come from new.
const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new LexTestEnvironment);

} // namespace

TestPublisher& LexTestPlatform::GetExitChannel()
{
    return *static_cast<TestPublisher*>(g_events.root.GetChannel(kExitChannelName));
}

void LexTestPlatform::PublishExit()
{
    GetExitChannel().Publish("exit", nullptr);
}
