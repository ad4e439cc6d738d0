/*
 * Checks reference handling for pointers that may carry a small number instead of an object.
 * AddRefUnlessNumber and ReleaseUnlessNumber skip such numbers, AssignObjectRef moves a reference
 * from an old object to a new one, and RefHolder releases its object when it goes out of scope.
 * Probes on the stack record the calls.
 */
#include "common/object/LQObjectRef.h"
#include "common/object/RefHolder.h"

#include "common/support/ContainerProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(LQObjectRefTest, SmallValuesArePlainNumbers)
{
    struct Case
    {
        const char* name;
        uintptr_t value;
        bool plain;
    };
    // Values up to 64 are numbers and 65 is the first address. The highest address guards against
    // a signed comparison, which would see -1 and call it small.
    const Case cases[] = {
        {"null", 0, true},
        {"one", 1, true},
        {"64", 64, true},
        {"65", 65, false},
        {"high address", ~uintptr_t{0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPlainObjectNumber(PlainNumber(c.value)), c.plain);
    }
}

TEST(LQObjectRefTest, CountingSkipsNumbers)
{
    // A number would crash if it were called; the probe shows the real object is counted.
    AddRefUnlessNumber(nullptr);
    AddRefUnlessNumber(PlainNumber(64));
    ReleaseUnlessNumber(PlainNumber(5));
    RefProbe probe;
    AddRefUnlessNumber(&probe);
    ReleaseUnlessNumber(&probe);
    ReleaseUnlessNumber(&probe);
    EXPECT_EQ(probe.m_addRefs, 1);
    EXPECT_EQ(probe.m_releases, 2);
}

TEST(LQObjectRefTest, AssignMovesOneReference)
{
    struct Case
    {
        const char* name;
        bool oldGiven;
        bool newGiven;
    };
    const Case cases[] = {
        {"both", true, true},
        {"no old", false, true},
        {"no new", true, false},
        {"neither", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both probes exist in every case, so one that was not passed must show no calls at all.
        RefProbe oldObject;
        RefProbe newObject;
        AssignObjectRef(c.oldGiven ? &oldObject : nullptr, c.newGiven ? &newObject : nullptr);
        EXPECT_EQ(oldObject.m_releases, c.oldGiven ? 1 : 0);
        EXPECT_EQ(oldObject.m_addRefs, 0);
        EXPECT_EQ(newObject.m_addRefs, c.newGiven ? 1 : 0);
        EXPECT_EQ(newObject.m_releases, 0);
    }
}

TEST(LQObjectRefTest, AssignOfTheSameObjectDoesNothing)
{
    RefProbe probe;
    // Releasing first could destroy an object whose only reference this is, so no call is made.
    AssignObjectRef(&probe, &probe);
    EXPECT_EQ(probe.m_addRefs, 0);
    EXPECT_EQ(probe.m_releases, 0);
}

TEST(RefHolderTest, ReleasesWhatItHolds)
{
    RefProbe adopted;
    RefProbe added;
    {
        RefHolder empty;
        EXPECT_EQ(empty.Get(), nullptr);
        // Adopt takes over a reference the caller already has, while AddRef takes a new one;
        // either way the holder releases once.
        RefHolder adopting(&adopted, RefHolder::Take::Adopt);
        RefHolder adding(&added, RefHolder::Take::AddRef);
        RefHolder nothing(nullptr, RefHolder::Take::AddRef);
        EXPECT_EQ(adopting.Get(), &adopted);
        EXPECT_EQ(adopted.m_addRefs, 0);
        EXPECT_EQ(added.m_addRefs, 1);
    }
    // The holders' block has ended, so their destructors have run by now.
    EXPECT_EQ(adopted.m_releases, 1);
    EXPECT_EQ(added.m_releases, 1);
}

} // namespace
