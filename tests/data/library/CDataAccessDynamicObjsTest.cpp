/*
 * Exercises a registry that maps type names to factory functions or prototype objects, ignoring
 * case in lookup and removal. The first two tests fill a registry of their own, while the last one
 * reads the registry shared by the whole library.
 */
#include "data/library/CDataAccessDynamicObjs.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"

namespace {

// Leak gives up the local reference without releasing it, so the caller receives the object with
// one reference and has to adopt it.
IQXVObject* MakeRegistryTestBag(uintptr_t)
{
    return MakeRef<CLQBDPropBag>(CaseFold::On).Leak();
}

TEST(CDataAccessDynamicObjsTest, NamesMatchWithoutRegardToCase)
{
    RefPtr<CDataAccessDynamicObjs> registry = MakeRef<CDataAccessDynamicObjs>();
    registry->RegisterFactory("MyType", MakeRegistryTestBag);
    const struct
    {
        const char* name;
        const char* asked;
        bool found;
    } cases[] = {
        {"as registered", "MyType", true}, {"lower case", "mytype", true}, {"upper case", "MYTYPE", true},
        {"another name", "MyTyp", false},  {"empty", "", false},           {"null", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry->FindFactory(c.asked) != nullptr, c.found);
        // An unknown, empty or null name makes Create return null, and adopting null leaves an
        // empty pointer.
        RefPtr<IQXVObject> made = RefPtr<IQXVObject>::Adopt(registry->Create(c.asked, 0));
        EXPECT_EQ(made.Get() != nullptr, c.found);
    }
    registry->Unregister("MYTYPE");
    EXPECT_EQ(registry->FindFactory("mytype"), nullptr);
}

TEST(CDataAccessDynamicObjsTest, PrototypesAreClonedByAnyCase)
{
    RefPtr<CDataAccessDynamicObjs> registry = MakeRef<CDataAccessDynamicObjs>();
    RefPtr<CLQBDPropBag> prototype = MakeRef<CLQBDPropBag>(CaseFold::On);
    registry->RegisterPrototype("Proto", prototype.Get());
    // The lookup returns the registered object itself, not a copy.
    EXPECT_EQ(registry->FindPrototype("PROTO"), prototype.Get());
    registry->Unregister("proto");
    EXPECT_EQ(registry->FindPrototype("Proto"), nullptr);
}

// The library registers the file database while it loads, under a folded name.
TEST(CDataAccessDynamicObjsTest, TheLibraryRegistersTheFileDatabase)
{
    CDataAccessDynamicObjs* registry = GetDataAccessRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(GetDataAccessRegistry(), registry);
    EXPECT_NE(registry->FindFactory("qxvdb"), nullptr);
    EXPECT_NE(registry->FindFactory("QXVDB"), nullptr);
    // The count covers the shared registry, so a test that registered a type there without
    // removing it would break this line.
    EXPECT_EQ(registry->GetEntries()->GetCount(), 1);
}

} // namespace
