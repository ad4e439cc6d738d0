/*
 * Checks a counter that packs a 24-bit reference count and eight flag bits into one word, and
 * CLQRefCount2, the base class that deletes its object when the count falls to zero. The word
 * tests go to both ends of the range, since a carry or borrow there could spill into the flags.
 * The class tests count deletions through an int outside the object, and treat a release at zero
 * in two ways, depending on whether the build stops at a failed assertion.
 */
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCount2.h"

#include <string>

#include "common/support/DebugCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(CLQRefCountTest, ConstructorMasksCountAndClearsFlags)
{
    // The value is bit 24 plus 1; masking with 0xFFFFFF leaves 1, and the extra bit must not show
    // up as a flag.
    CLQRefCount word(0x1000001); // only 24 bits of count
    EXPECT_EQ(word.GetCount(), 1u);
    EXPECT_EQ(word.GetFlags(), 0u);
}

TEST(CLQRefCountTest, CountingKeepsFlags)
{
    CLQRefCount word(1);
    word.SetFlags(0xA5);
    EXPECT_EQ(word.GetCount(), 1u);
    EXPECT_EQ(word.GetFlags(), 0xA5);
    word.AddRef();
    EXPECT_EQ(word.GetCount(), 2u);
    EXPECT_EQ(word.Release(), 1);
    EXPECT_EQ(word.Release(), 0);
    EXPECT_EQ(word.GetFlags(), 0xA5);
}

TEST(CLQRefCountTest, CeilingNeverChanges)
{
    // A count at the ceiling is stuck: neither call moves it, and Release answers 1, so no caller
    // takes it for the last reference.
    CLQRefCount word(CLQRefCount::kCeiling);
    word.SetFlags(0x0F);
    word.AddRef();
    EXPECT_EQ(word.GetCount(), CLQRefCount::kCeiling);
    EXPECT_EQ(word.Release(), 1);
    EXPECT_EQ(word.GetCount(), CLQRefCount::kCeiling);
    EXPECT_EQ(word.GetFlags(), 0x0F);
}

TEST(CLQRefCountTest, CountsAtTheEdgesKeepEveryFlag)
{
    // Counting works on the whole word: a carry or a borrow must never reach the flags, and
    // the step up to the ceiling is the last one.
    struct Case
    {
        const char* name;
        uint32_t initial;
        uint32_t afterAddRef;
        int release;
        uint32_t afterRelease;
    };
    // From one below, AddRef reaches the ceiling and Release can no longer leave it, so it answers
    // 1. From two below, the count goes from 0xFFFFFD to 0xFFFFFE and back as usual.
    constexpr Case kCases[] = {
        {"one", 1, 2, 1, 1},
        {"one below the ceiling", CLQRefCount::kCeiling - 1, CLQRefCount::kCeiling, 1, CLQRefCount::kCeiling},
        {"two below the ceiling", CLQRefCount::kCeiling - 2, CLQRefCount::kCeiling - 1, 0xFFFFFD,
         CLQRefCount::kCeiling - 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CLQRefCount word(c.initial);
        word.SetFlags(0xFF);
        word.AddRef();
        EXPECT_EQ(word.GetCount(), c.afterAddRef);
        EXPECT_EQ(word.Release(), c.release);
        EXPECT_EQ(word.GetCount(), c.afterRelease);
        EXPECT_EQ(word.GetFlags(), 0xFF);
    }
}

TEST(CLQRefCountTest, ReleaseAtZeroWrapsToCeiling)
{
    CLQRefCount word(0);
    word.SetFlags(0x80);
    // The borrow stays within the 24 bits: the count becomes 0xFFFFFF while the flag 0x80
    // survives.
    EXPECT_EQ(word.Release(), -1);
    EXPECT_EQ(word.GetCount(), CLQRefCount::kCeiling);
    EXPECT_EQ(word.GetFlags(), 0x80);
}

TEST(CLQRefCountTest, DecrementStopsAtZero)
{
    CLQRefCount word(1);
    word.Decrement();
    EXPECT_EQ(word.GetCount(), 0u);
    // Unlike Release, Decrement at zero leaves the count at zero.
    word.Decrement();
    EXPECT_EQ(word.GetCount(), 0u);
}

// The int it points to must outlive the object, as the destructor writes to it.
class Counted : public CLQRefCount2
{
public:
    Counted(uint32_t initial, int* deletions) : CLQRefCount2(initial), m_deletions(deletions) {}
    ~Counted() override { ++*m_deletions; }

private:
    int* m_deletions;
};

TEST(CLQRefCount2Test, DeletesWhenTheLastReferenceGoes)
{
    int deletions = 0;
    auto* object = new Counted(1, &deletions);
    object->AddRef();
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deletions, 1);
}

TEST(CLQRefCount2Test, ReleaseAtZeroDeletesNothing)
{
    // The over-release is a failed assertion; this walks the path the release build takes.
    DebugCapture capture(nullptr);
    // Has to be in place before Release runs, or the failed assertion could end the test in a
    // build that stops.
    ContinueAfterAssertions keepGoing;
    int deletions = 0;
    auto* object = new Counted(0, &deletions);
    // Deletion happens at exactly 0, so the answer -1 leaves the object alive.
    EXPECT_EQ(object->Release(), -1);
    EXPECT_EQ(deletions, 0);
    EXPECT_NE(capture.GetText().find("released more often than it was referenced"), std::string::npos);
    delete object; // the wrapped count keeps it alive; the test frees it itself
}

TEST(CLQRefCount2Test, ReleaseAtZeroStopsTheNativeBuild)
{
    if (kBuildAssertAction != LQAssertAction::Stop)
        GTEST_SKIP() << "this build goes on after a failed assertion";
    // In this style the child process starts the test program afresh instead of going on from a
    // fork, which is more reliable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int deletions = 0;
    // The statement runs in the child, so the object is never made in the parent.
    EXPECT_DEATH((new Counted(0, &deletions))->Release(), "released more often than it was referenced");
}

} // namespace
