/*
 * Checks that the collection returns one threader per name, creating it when first asked, and that
 * clearing it ends the threads behind it. Both tests build the collection on StdEventSystem, whose
 * count of running threads tells when the thread procedures have finished.
 */
#include "platform_win32/events/CLQEventThreaders.h"

#include <gtest/gtest.h>

#include "EV/IEVThreader.h"
#include "platform_win32/events/StdEventSystem.h"
#include "platform_win32/events/ThreadTestTools.h"

namespace {

TEST(CLQEventThreadersTest, KeepsOneThreaderPerName)
{
    StdEventSystem events;
    CLQEventThreaders threaders(events);
    IEVThreader* audio = threaders.Get("audio");
    ASSERT_NE(audio, nullptr);
    struct Case
    {
        const char* name;
        const char* asked;
        bool same;
    };
    const Case cases[] = {
        {"the same name", "audio", true},
        {"another name", "files", false},
        {"no name", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(threaders.Get(c.asked) == audio, c.same);
    }
    // A null name and an empty one share a single entry.
    EXPECT_EQ(threaders.Get(nullptr), threaders.Get(""));
}

// Clearing releases each threader's only reference: their threads end, sleeping or busy.
TEST(CLQEventThreadersTest, ClearEndsEveryThreadersThread)
{
    StdEventSystem events;
    CLQEventThreaders threaders(events);
    RunLog log;
    Gate gate;
    std::atomic<int> started{0};
    threaders.Get("sleeping")->Post(FunctionTask::Logging(log, "A").Get(), 0);
    threaders.Get("busy")->Post(FunctionTask::Blocking(gate, started).Get(), 0);
    ASSERT_TRUE(WaitUntil([&] { return log.Size() == 1 && started == 1; }));
    // Opened before clearing, because releasing a threader waits for its running task; with the
    // gate shut, Clear would block until the gate's patience ran out.
    gate.Open();
    threaders.Clear();
    EXPECT_TRUE(WaitUntil([] { return StdEventSystem::s_runningThreads == 0; }));
    RunLog later;
    threaders.Get("sleeping")->Post(FunctionTask::Logging(later, "B").Get(), 0); // made anew
    EXPECT_TRUE(WaitUntil([&] { return later.Size() == 1; }));
}

} // namespace
