/*
 * Exercises the registry that leads from a kind name to its configer and from a creator name to
 * its kind name. Most tests build a registry of their own on the stack, so what they register ends
 * with them. The last test works on the shared registry behind GetControlKindRegistry, which is
 * made on demand and filled from the registration objects alive at that moment. It therefore frees
 * that registry before it returns, so that a later caller starts from a newly made one. The
 * creators make no control; only their addresses matter, as the mark of which registration won.
 */
#include "gui/toolkit/registry/CControlKindRegistry.h"

#include <string>

#include <gtest/gtest.h>

#include "gui/toolkit/registry/CQuiConfiger.h"

namespace {

// The registry only stores this address and hands it back through GetCreator. The twin below gives
// a second address, so a test can tell a replaced configer from a kept one.
IQuiControl* CreateNothing(IBDValueList*)
{
    return nullptr;
}

IQuiControl* CreateNothingEither(IBDValueList*)
{
    return nullptr;
}

// How many references the object has besides the test's own.
int HeldBeyondTest(IQXVObjectRef* object)
{
    // Release answers the count that is left, so the pair reads the count without changing it.
    // With one reference of the registry and one of the test the count goes 2, 3, 2, and 2 - 1
    // gives 1. The caller must hold a reference itself, or the result is off by one.
    object->AddRef();
    return object->Release() - 1;
}

TEST(CControlKindRegistryTest, StartsWithTheSharedBaseTablesOnly)
{
    CControlKindRegistry registry;
    for (const char* table : {kQuiWindowTable, kQuiControlTable, kQuiBoxBaseTable, kQuiTextXTable,
                              kQuiTextBaseTable, kQuiBuddyTable, kQuiFlipBaseTable, kQuiNoteBookTable}) {
        CQuiConfiger* configer = registry.FindConfiger(table);
        ASSERT_NE(configer, nullptr) << table;
        EXPECT_EQ(configer->GetCreator(), nullptr) << table;
        EXPECT_TRUE(configer->IsMethodTableEmpty()) << table;
    }
    // rfind from position 0 can match only at the very start, so 0 means the name begins with the
    // prefix.
    EXPECT_EQ(std::string(kQuiControlTable).rfind("qcontrol@", 0), 0u);
    EXPECT_EQ(registry.FindConfiger("qcontrol@"), nullptr) << "the domain is part of the name";
    EXPECT_EQ(registry.FindConfiger("button"), nullptr);
    EXPECT_EQ(registry.FindKindOfCreator("CreateButton"), nullptr);
}

TEST(CControlKindRegistryTest, KindAndCreatorNamesKeepTheirLetterCase)
{
    CControlKindRegistry registry;
    registry.RegisterKind("testkind", CreateNothing, "CreateTestKind");
    ASSERT_NE(registry.FindConfiger("testkind"), nullptr);
    EXPECT_EQ(registry.FindConfiger("testkind")->GetCreator(), CreateNothing);
    // "TestKind" and "testkind" would share a bucket of a bag that folds case.
    for (const char* other : {"TestKind", "TESTKIND", "testKind", "testkind ", ""})
        EXPECT_EQ(registry.FindConfiger(other), nullptr) << other;
    // The second lookup goes from creator name to kind name, and it keeps letter case just as the
    // first does.
    EXPECT_STREQ(registry.FindKindOfCreator("CreateTestKind"), "testkind");
    EXPECT_EQ(registry.FindKindOfCreator("createtestkind"), nullptr);
    EXPECT_EQ(registry.FindConfiger(nullptr), nullptr);
    EXPECT_EQ(registry.FindKindOfCreator(nullptr), nullptr);
}

TEST(CControlKindRegistryTest, RegisteringAKindAgainReplacesItsConfiger)
{
    CControlKindRegistry registry;
    registry.RegisterKind("testkind", CreateNothing, "CreateTestKind");
    CQuiConfiger* first = registry.FindConfiger("testkind");
    // Without this reference the replacement below would destroy the configer, and the count could
    // no longer be read through the pointer.
    first->AddRef();
    EXPECT_EQ(HeldBeyondTest(first), 1) << "the registry's reference";
    // Reusing the creator name for another kind must not touch the configer of "testkind"; the
    // registration after it is the one that replaces that configer.
    registry.RegisterKind("otherkind", CreateNothingEither, "CreateTestKind");
    registry.RegisterKind("testkind", CreateNothingEither, "CreateTestKind");
    EXPECT_EQ(HeldBeyondTest(first), 0) << "the first configer released once";
    // The test held the last reference, so 0 comes back and the pointer must not be used after
    // this.
    EXPECT_EQ(first->Release(), 0);
    EXPECT_EQ(registry.FindConfiger("testkind")->GetCreator(), CreateNothingEither);
    // With a null creator the kind keeps the configer it got above, while the new creator name
    // still leads to it.
    registry.RegisterKind("otherkind", nullptr, "CreateOther");
    EXPECT_STREQ(registry.FindKindOfCreator("CreateOther"), "otherkind");
    EXPECT_EQ(registry.FindConfiger("otherkind")->GetCreator(), CreateNothingEither)
        << "a registration without creator records only the creator name";
}

// Every control takes the shared control table when made, without a search: the table it
// takes must be the one registered under the name, also after a registration replaced it.
TEST(CControlKindRegistryTest, TheControlTableIsTheOneRegisteredUnderItsName)
{
    CControlKindRegistry registry;
    ASSERT_NE(registry.GetControlTable(), nullptr);
    EXPECT_EQ(registry.GetControlTable(), registry.FindConfiger(kQuiControlTable));
    // A null creator replaces nothing, so the pointer kept for quick access and the one found by
    // name stay the same object.
    registry.RegisterKind(kQuiControlTable, nullptr, "CreateNone");
    EXPECT_EQ(registry.GetControlTable(), registry.FindConfiger(kQuiControlTable))
        << "a registration without creator keeps the table";
    // This registration does put a new configer under the name. A control table pointer cached at
    // construction and not renewed here would still point to the replaced one.
    registry.RegisterKind(kQuiControlTable, CreateNothing, nullptr);
    EXPECT_EQ(registry.FindConfiger(kQuiControlTable)->GetCreator(), CreateNothing);
    EXPECT_EQ(registry.GetControlTable(), registry.FindConfiger(kQuiControlTable));
}

TEST(CControlKindRegistryTest, BadNamesChangeNothing)
{
    CControlKindRegistry registry;
    // Without a kind name there is nothing the creator name could lead to, so the creator name is
    // not recorded either.
    registry.RegisterKind(nullptr, CreateNothing, "CreateNull");
    EXPECT_EQ(registry.FindKindOfCreator("CreateNull"), nullptr);
    // The reverse case is accepted: the kind gets its configer, and only the way back from a
    // creator name is absent.
    registry.RegisterKind("nocreatorname", CreateNothing, nullptr);
    EXPECT_NE(registry.FindConfiger("nocreatorname"), nullptr);
    // At 10240 letters the name would show a fixed buffer that cuts names short, in either lookup.
    const std::string longName(10 * 1024, 'K');
    registry.RegisterKind(longName.c_str(), CreateNothing, longName.c_str());
    EXPECT_NE(registry.FindConfiger(longName.c_str()), nullptr);
    EXPECT_EQ(registry.FindKindOfCreator(longName.c_str()), longName);
}

// A registry made again after it was freed (as FreeQXVGuiPtr frees it) holds every kind of
// a registration object that still lives, as the library's load rows do; a kind registered
// by hand, or by an object that is gone, is not made again.
TEST(CControlKindRegistryTest, AFreedRegistryIsMadeAgainWithTheLiveRegistrations)
{
    {
        // The registration lives until the inner block closes. Each registry made within that time
        // must hold its kind, each one made later must not.
        RegisterControlKind registration("testkind", CreateNothing, "CreateTestKind");
        CControlKindRegistry* registry = GetControlKindRegistry();
        ASSERT_NE(registry, nullptr);
        EXPECT_EQ(GetControlKindRegistry(), registry);
        EXPECT_NE(registry->FindConfiger("testkind"), nullptr);
        registry->RegisterKind("handkind", CreateNothingEither, "CreateHandKind");
        // A second round shows that rebuilding does not use up the live registration: it is
        // applied again each time.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            FreeControlKindRegistry();
            // Freeing when no registry exists must do nothing.
            FreeControlKindRegistry();
            // The old pointer is dead after the free, so it has to be fetched again before any
            // lookup.
            registry = GetControlKindRegistry();
            ASSERT_NE(registry, nullptr);
            ASSERT_NE(registry->FindConfiger("testkind"), nullptr);
            EXPECT_EQ(registry->FindConfiger("testkind")->GetCreator(), CreateNothing);
            EXPECT_STREQ(registry->FindKindOfCreator("CreateTestKind"), "testkind");
            // The kind registered by hand belonged to the freed registry alone, and no
            // registration object brings it back.
            EXPECT_EQ(registry->FindConfiger("handkind"), nullptr);
            EXPECT_EQ(registry->FindKindOfCreator("CreateHandKind"), nullptr);
            EXPECT_NE(registry->FindConfiger(kQuiControlTable), nullptr);
        }
        EXPECT_NE(registry->FindConfiger("testkind"), nullptr) << "its going does not unregister the kind";
    }
    // The registration object is gone by now, but the registry made while it lived still has the
    // kind. Only a new registry shows the difference.
    FreeControlKindRegistry();
    CControlKindRegistry* registry = GetControlKindRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->FindConfiger("testkind"), nullptr);
    EXPECT_EQ(registry->FindKindOfCreator("CreateTestKind"), nullptr);
    EXPECT_NE(registry->FindConfiger(kQuiControlTable), nullptr);
    FreeControlKindRegistry();
}

} // namespace
