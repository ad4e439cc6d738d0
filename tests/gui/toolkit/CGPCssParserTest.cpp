#include "gui/toolkit/CGPCssParser.h"

#include <gtest/gtest.h>

#include "gui/painting/styles/CGPStyleFactory.h"
#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/interpret/CLQParserFactory.h"

namespace {

int g_reads = 0;

std::unique_ptr<CLQInterpretRobot> CountingReader(const char* grammar)
{
    ++g_reads;
    return CGPCssParser::ReadGrammar(grammar);
}

std::unique_ptr<CLQInterpretRobot> ReaderMakingNone(const char*)
{
    ++g_reads;
    return nullptr;
}

// One test, in this order: "css" is registered for the whole process once made.
TEST(CGPCssParserTest, TheGrammarIsReadAndRegisteredOnce)
{
    ASSERT_NE(GetParserFactory(), nullptr);
    ASSERT_EQ(GetParserFactory()->FindInterpretRobot("css"), nullptr);

    // A grammar that makes no robot: nothing registered, nothing parsed, asked again next time.
    CGPStyleFactory none([](const char* text) { CGPCssParser::ParseWith(text, &ReaderMakingNone); });
    g_reads = 0;
    EXPECT_EQ(none.ParseCss(""), 0);
    EXPECT_EQ(none.ParseCss("a{b:c}"), 0);
    EXPECT_EQ(g_reads, 2);
    EXPECT_EQ(GetParserFactory()->FindInterpretRobot("css"), nullptr);

    CGPStyleFactory counted([](const char* text) { CGPCssParser::ParseWith(text, &CountingReader); });
    g_reads = 0;
    EXPECT_EQ(counted.ParseCss(""), 0);
    CLQInterpretRobot* robot = GetParserFactory()->FindInterpretRobot("css");
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(counted.ParseCss("a{b:c}"), 0);
    EXPECT_EQ(counted.ParseCss(nullptr), 0);
    EXPECT_EQ(g_reads, 1);
    EXPECT_EQ(GetParserFactory()->FindInterpretRobot("css"), robot);
}

} // namespace
