/*
 * Tests the provider that turns a type and an optional style into a painter by calling a
 * registered factory. GetPainter answers a null painter when nothing fits, FindPainter answers
 * null, and GetPainterChained asks another provider before the registry. The provider is one
 * shared object, so registrations outlast the test that made them; tests therefore register what
 * they need and compare entry counts with a starting value. Ownership differs by route, which is
 * why some results are wrapped for deletion and others are not.
 */
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQNullPainter.h"
#include "gui/painting/support/PainterDoubles.h"

namespace {

// Factories return a new painter that the receiver must delete. The kind name shows which factory
// ran.
CLQMadePainter* MakeEditPainter(uintptr_t)
{
    return new NamedPainter("edit");
}

CLQMadePainter* MakeFlatPainter(uintptr_t)
{
    return new NamedPainter("flat");
}

CLQMadePainter* MakeBorderPainter(uintptr_t)
{
    return new NamedPainter("border");
}

// Looks a painter up through the default provider and deletes it when the test is done:
// painters from the provider itself belong to nobody.
class LookedUp
{
public:
    explicit LookedUp(IGPPainter* painter) : m_painter(painter) {}
    ~LookedUp() { DeleteMadePainter(m_painter); }
    // Two copies would delete the same painter twice.
    LookedUp(const LookedUp&) = delete;
    LookedUp& operator=(const LookedUp&) = delete;

    IGPPainter* operator->() const { return m_painter; }
    IGPPainter* Get() const { return m_painter; }
    // A null pointer also gives false here, so tests check for null separately where it matters.
    bool IsNullPainter() const { return dynamic_cast<CLQNullPainter*>(m_painter) != nullptr; }

private:
    IGPPainter* m_painter;
};

// Returning by value works although copying is deleted, because the returned temporary initializes
// the caller's object directly. When no variable takes it, the painter lives until the end of the
// full expression.
LookedUp Lookup(const char* type, const char* style)
{
    return LookedUp(GetDefaultPainterProvider()->GetPainter(type, nullptr, style, 0));
}

TEST(CLQDefaultPainterProviderTest, StylesHaveNoFallbackAndKeysIgnoreCase)
{
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    provider->RegisterPainter("edit", nullptr, &MakeEditPainter);

    struct Case
    {
        const char* type;
        const char* style;
        const char* kind; // null: the null painter
    };
    // These run before "flat" is registered: the unknown style must give the null painter, not the
    // plain "edit" one.
    const Case before[] = {
        {"edit", nullptr, "edit"},
        {"edit", "", "edit"},
        {"Edit", nullptr, "edit"},
        {"edit", "flat", nullptr},
    };
    for (const Case& c : before) {
        // Building a string from a null pointer is undefined, so a null style is replaced by a
        // label in the trace.
        SCOPED_TRACE(std::string(c.type) + "." + (c.style != nullptr ? c.style : "(null)"));
        LookedUp painter = Lookup(c.type, c.style);
        ASSERT_NE(painter.Get(), nullptr);
        EXPECT_EQ(painter.IsNullPainter(), c.kind == nullptr);
        if (c.kind != nullptr) {
            EXPECT_TRUE(painter->IsKindOf(c.kind));
        }
    }

    provider->RegisterPainter("edit", "flat", &MakeFlatPainter);
    LookedUp flat = Lookup("EDIT", "Flat");
    EXPECT_TRUE(flat->IsKindOf("flat"));
    // Each lookup makes a new painter.
    LookedUp first = Lookup("edit", nullptr);
    LookedUp second = Lookup("edit", nullptr);
    // Both painters are still alive here, so the second can't have reused the first one's address.
    EXPECT_NE(first.Get(), second.Get());
}

// Keys are refused, never cut, past 1023 characters: registration stores nothing and the
// lookup answers a null painter.
TEST(CLQDefaultPainterProviderTest, KeysLongerThanTheBufferAreRefused)
{
    const std::string fits(1023, 'k');
    const std::string tooLong(1024, 'k');
    // The key joins type and style with a dot: 1020 + 1 + 3 = 1024, one too many, though each part
    // alone would fit.
    const std::string typeOfLongKey(1020, 'k'); // with ".abc": 1024
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    // Other tests may have filled the shared registry already, so only the growth is compared.
    const int keys = provider->GetRegistry()->GetEntries()->GetCount();
    provider->RegisterPainter(fits.c_str(), nullptr, &MakeCountedPainter);
    provider->RegisterPainter(tooLong.c_str(), nullptr, &MakeCountedPainter);
    provider->RegisterPainter(typeOfLongKey.c_str(), "abc", &MakeCountedPainter);
    // Of the three registrations, only the 1023-character key is stored.
    EXPECT_EQ(provider->GetRegistry()->GetEntries()->GetCount(), keys + 1);

    EXPECT_TRUE(Lookup(fits.c_str(), nullptr)->IsKindOf("counted"));
    EXPECT_TRUE(Lookup(tooLong.c_str(), nullptr).IsNullPainter());
    EXPECT_TRUE(Lookup(typeOfLongKey.c_str(), "abc").IsNullPainter());
    // A key cut to 1023 characters would have found the registered one.
    const std::string huge(10 * 1024, 'k');
    EXPECT_TRUE(Lookup(huge.c_str(), nullptr).IsNullPainter());
    // The style alone can make the key too long.
    EXPECT_TRUE(Lookup("x", huge.c_str()).IsNullPainter());
}

TEST(CLQDefaultPainterProviderTest, NullNamesAndNullFactoriesGiveTheNullPainter)
{
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    // This factory is found and called but makes no painter, unlike "no_factory", where there is
    // nothing to call.
    provider->RegisterPainter("answers_null", nullptr, &MakeNoPainter);
    provider->RegisterPainter("no_factory", nullptr, nullptr);
    EXPECT_EQ(provider->GetRegistry()->FindFactory("no_factory"), nullptr);
    EXPECT_TRUE(Lookup("answers_null", nullptr).IsNullPainter());
    EXPECT_TRUE(Lookup(nullptr, nullptr).IsNullPainter());
    EXPECT_TRUE(Lookup(nullptr, "flat").IsNullPainter());
}

TEST(CLQDefaultPainterProviderTest, FactoriesReceiveTheIndex)
{
    GetDefaultPainterProvider()->RegisterPainter("counted_index", nullptr, &MakeCountedPainter);
    LookedUp painter(GetDefaultPainterProvider()->GetPainter("counted_index", nullptr, nullptr, -2));
    // The negative index must arrive sign-extended to pointer width. On a 64-bit platform, passing
    // it through a 32-bit unsigned value would give 0xFFFFFFFE instead.
    EXPECT_EQ(CountedPainter::LastIndex(), static_cast<uintptr_t>(intptr_t{-2}));
}

// The chained provider is asked first by GetPainterChained and never by GetPainter; what
// it answers is not the caller's to delete.
TEST(CLQDefaultPainterProviderTest, ChainedProviderIsAskedFirst)
{
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    provider->RegisterPainter("border", nullptr, &MakeBorderPainter);
    NamedPainter own("border");
    LoggingProvider chained;
    chained.answer = &own;
    provider->SetChainedProvider(&chained);
    // The provider takes one reference, on top of the one the double starts with.
    EXPECT_EQ(chained.count, 2);
    EXPECT_EQ(provider->GetChainedProvider(), &chained);

    // Starts as a non-null junk pointer, never dereferenced, to prove that the call writes null.
    CLQMadePainter* made = reinterpret_cast<CLQMadePainter*>(0xDEADBEEF);
    // A null made painter tells the caller there is nothing to delete. The result is left
    // unwrapped because own is a local object.
    EXPECT_EQ(provider->GetPainterChained("border", nullptr, "s", 4, &made), &own);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(chained.log, (std::vector<std::string>{"border|s|4"}));

    // When the chained provider answers null, the registry is used, and made then receives the new
    // painter that the caller must delete.
    chained.answer = nullptr;
    LookedUp registered(provider->GetPainterChained("border", nullptr, nullptr, 0, &made));
    EXPECT_TRUE(registered->IsKindOf("border"));
    // Both painters are of kind "border", so only the pointers tell them apart.
    EXPECT_NE(registered.Get(), &own);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetPainterPart(), registered.Get());

    // Cleared so that any entry after the direct lookup would prove the chained provider was
    // asked.
    chained.log.clear();
    LookedUp direct = Lookup("border", nullptr);
    EXPECT_TRUE(direct->IsKindOf("border"));
    EXPECT_TRUE(chained.log.empty());

    // Setting the same provider again must not add a second reference.
    provider->SetChainedProvider(&chained);
    EXPECT_EQ(chained.count, 2);
    // The shared provider outlives this test, so it must let go of the local chained object before
    // that is destroyed.
    provider->ReleaseChained();
    EXPECT_EQ(chained.count, 1);
    EXPECT_EQ(provider->GetChainedProvider(), nullptr);
    // Null is accepted even when nothing is chained.
    provider->SetChainedProvider(nullptr);
}

TEST(CLQDefaultPainterProviderTest, ColorTableIsSharedWithCapacity256)
{
    CLQIndexedData32* table = GetPainterColorTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(GetPainterColorTable(), table);
    EXPECT_EQ(table->GetCapacity(), 256);
}

TEST(CLQDefaultPainterProviderTest, ProviderItselfIsNotCounted)
{
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    provider->AddRef();
    // Release answers 1 whatever AddRef did before it.
    EXPECT_EQ(provider->Release(), 1);
    EXPECT_EQ(GetDefaultPainterProvider(), provider);
}

// FindPainter answers only what a factory made: never the null painter.
TEST(CLQDefaultPainterProviderTest, FindPainterAnswersNullForNamesWithoutAPainter)
{
    CLQDefaultPainterProvider* provider = GetDefaultPainterProvider();
    provider->RegisterPainter("found_border", nullptr, &MakeBorderPainter);
    provider->RegisterPainter("found_none", nullptr, &MakeNoPainter);
    // The caller owns what FindPainter answers. The lookup ignores case, and an empty style counts
    // as no style.
    std::unique_ptr<CLQMadePainter> found(provider->FindPainter("Found_Border", "", 0));
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->GetPainterPart()->IsKindOf("border"));
    EXPECT_EQ(provider->FindPainter("found_none", nullptr, 0), nullptr);
    // A registered type with an unregistered style doesn't fall back to the plain type here
    // either.
    EXPECT_EQ(provider->FindPainter("found_border", "flat", 0), nullptr);
    EXPECT_EQ(provider->FindPainter("never_registered", nullptr, 0), nullptr);
    EXPECT_EQ(provider->FindPainter(nullptr, nullptr, 0), nullptr);
    const std::string tooLong(CLQDefaultPainterProvider::kMaxKeyLength + 1, 'a');
    EXPECT_EQ(provider->FindPainter(tooLong.c_str(), nullptr, 0), nullptr);
}

} // namespace
