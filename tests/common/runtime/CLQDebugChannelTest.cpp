#include "common/runtime/CLQDebugChannel.h"

#include "common/support/DebugCapture.h"

#include <gtest/gtest.h>

QXV_DEBUG_CHANNEL("common")

namespace {

int s_evaluations = 0;

int Counted(int value)
{
    ++s_evaluations;
    return value;
}

void PrintEveryLevel()
{
    QXV_TRACE("width %d", Counted(40));
    QXV_WARN("unsupported kind %s", "x");
    QXV_FIXME("partial");
}

TEST(CLQDebugChannelTest, SilentUnlessTheVariableNamesTheModule)
{
    struct Case
    {
        const char* name;
        const char* variable; // null: not set
        bool speaks;
    };
    const Case cases[] = {
        {"not set", nullptr, false},
        {"empty", "", false},
        {"another module", "platform", false},
        {"a longer name", "commons", false},
        {"a shorter name", "comm", false},
        {"the module alone", "common", true},
        {"among others", "platform,common,painting", true},
        {"with spaces and another case", " platform , Common ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugCapture capture(c.variable);
        s_evaluations = 0;
        PrintEveryLevel();
        EXPECT_EQ(!capture.GetText().empty(), c.speaks);
        // A silent channel does not even compute its arguments.
        EXPECT_EQ(s_evaluations, c.speaks ? 1 : 0);
    }
}

TEST(CLQDebugChannelTest, NamedChannelWritesLevelModuleAndFunction)
{
    DebugCapture capture("common");
    PrintEveryLevel();
    EXPECT_EQ(capture.GetText(), "trace:common:PrintEveryLevel width 40\n"
                                 "warn:common:PrintEveryLevel unsupported kind x\n"
                                 "fixme:common:PrintEveryLevel partial\n");
}

TEST(CLQDebugChannelTest, SwitchIsReadAgainUnderANewHost)
{
    {
        DebugCapture on("common");
        QXV_FIXME("first");
        EXPECT_EQ(on.GetText(), "fixme:common:TestBody first\n");
    }
    DebugCapture off(nullptr);
    QXV_FIXME("second");
    EXPECT_EQ(off.GetText(), "");
}

TEST(CLQDebugChannelTest, LongMessagesAreCut)
{
    DebugCapture capture("common");
    const std::string longText(3000, 'x');
    QXV_WARN("%s", longText.c_str());
    EXPECT_EQ(capture.GetText(), "warn:common:TestBody " + std::string(1023, 'x') + "\n");
}

} // namespace
