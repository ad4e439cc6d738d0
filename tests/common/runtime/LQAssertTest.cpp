/*
 * Checks that QXV_ASSERT evaluates its condition once, says nothing when it holds, and otherwise
 * reports the reason, the condition's text and the place before stopping or going on.
 */
#include "common/runtime/LQAssert.h"

#include "common/support/DebugCapture.h"

#include <gtest/gtest.h>

namespace {

// Counts calls of Holds; the tests that read it reset it first, so their order does not matter.
int s_assertEvaluations = 0;

bool Holds(bool value)
{
    ++s_assertEvaluations;
    return value;
}

TEST(LQAssertTest, HoldingConditionSaysNothing)
{
    DebugCapture capture(nullptr);
    s_assertEvaluations = 0;
    QXV_ASSERT(Holds(true), "never shown");
    EXPECT_EQ(s_assertEvaluations, 1);
    EXPECT_EQ(capture.GetText(), "");
}

TEST(LQAssertTest, FailureStopsWithItsReasonAndPlace)
{
    if (kBuildAssertAction != LQAssertAction::Stop)
        GTEST_SKIP() << "this build goes on after a failed assertion";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(QXV_ASSERT(1 + 1 == 3, "arithmetic is broken"),
                 "assertion failed: arithmetic is broken \\(1 \\+ 1 == 3\\) at .*LQAssertTest\\.cpp:[0-9]+");
}

TEST(LQAssertTest, ContinuingFailureWritesTheReasonAndGoesOn)
{
    DebugCapture capture(nullptr);
    ContinueAfterAssertions keepGoing;
    s_assertEvaluations = 0;
    // The assertion must stay on the very next line, or the expected number no longer matches.
    const int line = __LINE__ + 1;
    QXV_ASSERT(Holds(false), "the count went below zero");
    EXPECT_EQ(s_assertEvaluations, 1);
    EXPECT_EQ(capture.GetText(), "assertion failed: the count went below zero (Holds(false)) at " +
                                     std::string(__FILE__) + ":" + std::to_string(line) + "\n");
}

} // namespace
