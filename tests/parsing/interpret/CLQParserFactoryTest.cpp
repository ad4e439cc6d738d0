/*
 * Checks that the shared parser factory owns the robots registered with it, by counting the
 * destructor runs of a stub robot. Each test hands robots over by unique_ptr, looks them up by
 * name and publishes the exit event at its end, which frees the factory, so the next test starts
 * with a new one.
 */
#include "parsing/interpret/CLQParserFactory.h"

#include <memory>

#include <gtest/gtest.h>

#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/support/LexTestPlatform.h"

namespace {

// Counts its own destruction.
class CountedRobot final : public CLQInterpretRobot
{
public:
    explicit CountedRobot(int& destroyed) : m_destroyed(destroyed) {}
    ~CountedRobot() override { ++m_destroyed; }

private:
    // Refers to a counter in the test's own frame, so the robot must die before the test returns;
    // the closing exit event sees to that.
    int& m_destroyed;
};

TEST(CLQParserFactoryTest, RegisteringAnExistingNameReleasesTheOldRobot)
{
    CLQParserFactory* factory = GetParserFactory();
    ASSERT_NE(factory, nullptr);
    int destroyed = 0;
    auto first = std::make_unique<CountedRobot>(destroyed);
    CLQInterpretRobot* firstRobot = first.get();
    EXPECT_TRUE(factory->RegisterInterpretRobot("css", std::move(first)));
    EXPECT_EQ(factory->FindInterpretRobot("CSS"), firstRobot);
    auto second = std::make_unique<CountedRobot>(destroyed);
    CLQInterpretRobot* secondRobot = second.get();
    EXPECT_TRUE(factory->RegisterInterpretRobot("Css", std::move(second)));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(factory->FindInterpretRobot("css"), secondRobot);
    EXPECT_EQ(factory->FindInterpretRobot("xml"), nullptr);
    EXPECT_EQ(factory->FindInterpretRobot(nullptr), nullptr);
    // An empty name is refused, but the robot has been moved into the call and dies with it: the
    // count goes from 1 to 2 while the second robot stays registered.
    EXPECT_FALSE(factory->RegisterInterpretRobot("", std::make_unique<CountedRobot>(destroyed)));
    EXPECT_EQ(destroyed, 2);
    LexTestPlatform::PublishExit(); // the other tests count the exit channel's subscribers
    EXPECT_EQ(destroyed, 3);
}

// The exit event frees the factory with its robots; the next use makes a new one.
TEST(CLQParserFactoryTest, ExitEventFreesTheFactoryAndItsRobots)
{
    int destroyed = 0;
    ASSERT_NE(GetParserFactory(), nullptr);
    EXPECT_TRUE(
        GetParserFactory()->RegisterInterpretRobot("mine", std::make_unique<CountedRobot>(destroyed)));
    const size_t subscribers = LexTestPlatform::GetExitChannel().GetSubscriberCount();
    LexTestPlatform::PublishExit();
    EXPECT_EQ(destroyed, 1);
    EXPECT_LT(LexTestPlatform::GetExitChannel().GetSubscriberCount(), subscribers);
    ASSERT_NE(GetParserFactory(), nullptr);
    EXPECT_EQ(GetParserFactory()->FindInterpretRobot("mine"), nullptr);
    LexTestPlatform::PublishExit(); // the other tests count the exit channel's subscribers
    EXPECT_EQ(LexTestPlatform::GetExitChannel().GetSubscriberCount(), 0u);
}

} // namespace
