/*
 * Checks the holder that keeps the program's platform, and the date helpers that take today's date
 * from it. Serializers registered before a platform exists wait in a queue; setting the platform
 * hands them to its cluster, and later registrations skip the queue. The holder tests each build
 * their own holder, while the date tests use the shared platform and so set its clock before
 * calling a helper.
 */
#include "common/runtime/LQPlatformHolder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDSerialCluster.h"
#include "BD/IBDSerializer.h"
#include "common/object/CLQObjectImpl.h"
#include "common/support/FakePlatform.h"
#include "common/support/LookupCluster.h"

namespace {

// Counts references without ever deleting itself, so it can live on the stack and be read after
// the holder has let go. The count starts at 1 for the test's own reference.
class FakeSerializer : public CLQObjectImpl<IBDSerializer>
{
public:
    explicit FakeSerializer(const char* name) : name(name) {}
    void AddRef() override { ++count; }
    int Release() override { return --count; }
    const char* GetSubName() override { return name; }
    IQXVObject* Read(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    }
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return false; }
    IQXVObject* ReadTyped(ICOByteStream*, IBDSerialCluster*) override { return nullptr; }
    bool WriteTyped(IQXVObject*, ICOByteStream*, IBDSerialCluster*, const char*, bool) override
    {
        return false;
    }

    const char* name;
    int count = 1;
};

// Takes no reference in Add, so a serializer's count after the hand-over shows what the holder
// still keeps.
class RecordingCluster final : public LookupCluster
{
public:
    void Add(IBDSerializer* serializer) override { added.push_back(serializer->GetSubName()); }
    IBDSerializer* Find(const char*, const char*) override { return nullptr; }

    std::vector<std::string> added;
};

TEST(CLQPlatformHolderTest, SetPlatformDrainsTheQueueNewestFirst)
{
    CLQPlatformHolder holder;
    FakeSerializer first("first"), second("second"), third("third");
    holder.RegisterSerializer(&first);
    holder.RegisterSerializer(&second);
    holder.RegisterSerializer(&third);
    EXPECT_EQ(first.count, 2); // queued with a reference

    RecordingCluster cluster;
    FakePlatform platform;
    platform.cluster = &cluster;
    holder.SetPlatform(&platform);
    // The last one registered is handed over first. The counts fall from 2 back to 1 because the
    // queue gives up its references as it is drained.
    EXPECT_EQ(cluster.added, (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(first.count, 1);
    EXPECT_EQ(third.count, 1);
    EXPECT_EQ(holder.GetPlatform(), &platform);

    FakePlatform other;
    holder.SetPlatform(&other);
    EXPECT_EQ(holder.GetPlatform(), &platform); // the first platform stays
    EXPECT_EQ(cluster.added.size(), 3u);        // the queue was emptied
}

TEST(CLQPlatformHolderTest, RegisterAfterSetPlatformGoesStraightToTheCluster)
{
    CLQPlatformHolder holder;
    RecordingCluster cluster;
    FakePlatform platform;
    platform.cluster = &cluster;
    holder.SetPlatform(&platform);
    FakeSerializer serializer("late");
    holder.RegisterSerializer(&serializer);
    EXPECT_EQ(cluster.added, (std::vector<std::string>{"late"}));
    EXPECT_EQ(serializer.count, 1);
    // Null cannot clear a platform that is already set.
    holder.SetPlatform(nullptr);
    EXPECT_EQ(holder.GetPlatform(), &platform);
}

TEST(CLQPlatformHolderTest, UnloadReleasesQueuedSerializers)
{
    // Declared outside the block so that it outlives the holder, whose destructor must give back
    // the queued reference.
    FakeSerializer serializer("queued");
    {
        CLQPlatformHolder holder;
        holder.RegisterSerializer(&serializer);
        holder.RegisterSerializer(nullptr);
        EXPECT_EQ(serializer.count, 2);
    }
    EXPECT_EQ(serializer.count, 1);
}

// The library's own holder keeps the first platform for the rest of the test program,
// so every date test shares this one and sets its clock.
TEST(LQPlatformHolderTest, DayTests)
{
    struct Case
    {
        const char* name;
        int todayYear, todayMonth, todayDay;
        bool (*test)(int, int, int);
        int year, month, day;
        bool expected;
    };
    // The rows that cross a year fail if the month is compared before the year: 1 January 2026 has
    // a smaller month than 30 June 2025 yet is later.
    const Case cases[] = {
        {"tomorrow across a common February", 2023, 2, 28, IsTomorrow, 2023, 3, 1, true},
        {"tomorrow is the leap day", 2024, 2, 28, IsTomorrow, 2024, 2, 29, true},
        {"not tomorrow after a leap day", 2024, 2, 28, IsTomorrow, 2024, 3, 1, false},
        {"yesterday across years", 2025, 1, 1, IsYesterday, 2024, 12, 31, true},
        {"yesterday within a month", 2025, 1, 9, IsYesterday, 2025, 1, 8, true},
        {"today", 2025, 6, 30, IsToday, 2025, 6, 30, true},
        {"not today", 2025, 6, 30, IsToday, 2025, 6, 29, false},
        {"next year is not before today", 2025, 6, 30, IsBeforeToday, 2026, 1, 1, false},
        {"last year is before today", 2025, 6, 30, IsBeforeToday, 2024, 12, 31, true},
        {"today is not before today", 2025, 6, 30, IsBeforeToday, 2025, 6, 30, false},
    };
    FakePlatform& platform = SharedPlatform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.SetToday(c.todayYear, c.todayMonth, c.todayDay);
        EXPECT_EQ(c.test(c.year, c.month, c.day), c.expected);
    }
}

TEST(LQPlatformHolderTest, ExpandTwoDigitYear)
{
    struct Case
    {
        int year;
        int expected;
    };
    // With today in 2026, 76 becomes 2076, exactly 50 years ahead, but 80 becomes 1980 because
    // 2080 is too far off. In the same way 100 gives 2000 and not 2100, while 101 and 2024 are
    // left alone.
    const Case cases[] = {{30, 2030}, {80, 1980}, {76, 2076}, {100, 2000},
                          {26, 2026}, {0, 2000},  {101, 101}, {2024, 2024}};
    SharedPlatform().SetToday(2026, 5, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        int year = c.year;
        ExpandTwoDigitYear(&year);
        EXPECT_EQ(year, c.expected);
    }
    ExpandTwoDigitYear(nullptr);
}

TEST(LQPlatformHolderTest, DateTimeToTime)
{
    // The clock matters for the year 70: against 2026 it becomes 2070, not 1970. That is 36525
    // days of 86400 seconds, or 3155760000.
    SharedPlatform().SetToday(2026, 5, 1);
    EXPECT_EQ(DateTimeToTime(1970, 1, 1, 0, 0, 0, true), 0);
    EXPECT_EQ(DateTimeToTime(70, 1, 1, 0, 0, 0, true), 3155760000LL); // 2070-01-01
    EXPECT_EQ(DateTimeToTime(2024, 2, 29, 12, 0, 0, true), 1709208000);
}

} // namespace
