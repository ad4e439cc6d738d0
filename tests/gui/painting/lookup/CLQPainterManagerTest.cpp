#include "gui/painting/lookup/CLQPainterManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "GP/PainterContext.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"

namespace {

using Log = std::vector<std::string>;

// A manager of the painter type "counted" (or another), as a painting widget mixes it in.
class TestManager : public CLQPainterManager
{
public:
    explicit TestManager(const char* type = "counted") : m_type(type) {}

    const char* GetPainterType() override { return m_type; }

private:
    const char* m_type;
};

CLQMadePainter* MakeCountedFlatPainter(uintptr_t)
{
    return new NamedPainter("counted.flat");
}

class CLQPainterManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDefaultPainterProvider()->RegisterPainter("counted", nullptr, &MakeCountedPainter);
        GetDefaultPainterProvider()->RegisterPainter("counted", "flat", &MakeCountedFlatPainter);
        m_live = CountedPainter::Live();
        m_made = CountedPainter::Made();
    }
    void TearDown() override
    {
        EXPECT_EQ(CountedPainter::Live(), m_live) << "a painter outlived its manager";
    }

    int MadeSinceSetUp() const { return CountedPainter::Made() - m_made; }

    int m_live = 0;
    int m_made = 0;
};

// The first call looks the painter up and keeps it as the first provider; later calls
// answer it; a new style takes effect only once the first provider is cleared.
TEST_F(CLQPainterManagerTest, FirstLookupFixesThePainter)
{
    TestManager manager;
    EXPECT_EQ(manager.GetFirstProvider(), nullptr);
    IGPPainter* painter = manager.CreatePainter(nullptr, 0);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(manager.CreatePainter(nullptr, 0), painter);
    EXPECT_EQ(MadeSinceSetUp(), 1);
    EXPECT_EQ(manager.GetFirstProvider(), painter);

    manager.SetStyleName("flat");
    EXPECT_STREQ(manager.GetStyleName(), "flat");
    EXPECT_EQ(manager.CreatePainter(nullptr, 0), painter);
    manager.SetFirstProvider(nullptr);
    IGPPainter* flat = manager.CreatePainter(nullptr, 0);
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(flat->IsKindOf("counted.flat"));
    // The replaced painter lives until the manager goes: a caller may still hold it.
    EXPECT_EQ(CountedPainter::Live(), m_live + 1);
}

TEST_F(CLQPainterManagerTest, FirstProviderIsAskedEachTime)
{
    NamedPainter answer("counted");
    LoggingProvider first;
    first.answer = &answer;
    TestManager manager;
    manager.SetStyleName("s");
    manager.SetFirstProvider(&first);
    EXPECT_EQ(first.count, 2);
    manager.SetFirstProvider(&first);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(manager.CreatePainter(nullptr, 3), &answer);
    EXPECT_EQ(manager.CreatePainter(nullptr, 4), &answer);
    EXPECT_EQ(first.log, (Log{"counted|s|3", "counted|s|4"}));

    // A first provider that answers null: null, and no registry asked.
    first.answer = nullptr;
    EXPECT_EQ(manager.CreatePainter(nullptr, 0), nullptr);
    EXPECT_EQ(MadeSinceSetUp(), 0);
    EXPECT_EQ(manager.GetFirstProvider(), &first);
    manager.SetFirstProvider(nullptr);
    EXPECT_EQ(first.count, 1);
}

TEST_F(CLQPainterManagerTest, FurtherProvidersAreListedOnceAndDrawnInOrder)
{
    LoggingProvider first;
    LoggingProvider x;
    LoggingProvider y;
    NamedPainter xPainter("x");
    x.answer = &xPainter;
    TestManager manager;
    manager.SetFirstProvider(&first);
    manager.AddProvider(&x);
    manager.AddProvider(&x);
    manager.AddProvider(nullptr);
    manager.AddProvider(&y);
    manager.RemoveProvider(&first);
    manager.RemoveProvider(nullptr);
    EXPECT_EQ(manager.GetFirstProvider(), &first);
    EXPECT_EQ(x.count, 1);

    SpySurface surface;
    const CGPRect rect(0, 0, 5, 5);
    PainterContext context{0, nullptr, nullptr, nullptr, nullptr};
    manager.SetStyleName("s");
    manager.DrawExtraPainters(&surface, &rect, &context);
    EXPECT_EQ(x.log, (Log{"counted|s|0"}));
    EXPECT_EQ(y.log, (Log{"counted|s|0"}));
    EXPECT_EQ(xPainter.draws, 1);
    EXPECT_TRUE(first.log.empty());

    manager.RemoveProvider(&x);
    manager.DrawExtraPainters(&surface, &rect, nullptr);
    EXPECT_EQ(x.log.size(), 1u);
    EXPECT_EQ(y.log.size(), 2u);
    manager.SetFirstProvider(nullptr);
}

// The copy takes the style, the first provider's clone (a painter clones to null) and the
// further providers' clones without nulls; it keeps the clones' references.
TEST_F(CLQPainterManagerTest, CopyClonesTheProviders)
{
    LoggingProvider xClone;
    LoggingProvider x;
    x.clone = &xClone;
    LoggingProvider y;
    TestManager source;
    source.SetStyleName("x");
    IGPPainter* painter = source.CreatePainter(nullptr, 0);
    source.AddProvider(&x);
    source.AddProvider(&y);
    {
        TestManager copy(source);
        EXPECT_STREQ(copy.GetStyleName(), "x");
        EXPECT_EQ(copy.GetFirstProvider(), nullptr);
        EXPECT_EQ(xClone.count, 2);
        copy.DrawExtraPainters(nullptr, nullptr, nullptr);
        EXPECT_EQ(xClone.log, (Log{"counted|x|0"}));
        EXPECT_TRUE(x.log.empty());
        EXPECT_TRUE(y.log.empty());
    }
    EXPECT_EQ(xClone.count, 1);
    // The source's painter is still the source's.
    EXPECT_EQ(source.CreatePainter(nullptr, 0), painter);
}

// Painters the lookup made are deleted with the manager; a chained provider's painter and
// one installed from outside are not.
TEST_F(CLQPainterManagerTest, OnlyPaintersMadeForTheManagerAreDeleted)
{
    auto* installed = new CountedPainter;
    auto* chainedPainter = new CountedPainter;
    LoggingProvider chained;
    chained.answer = chainedPainter;
    {
        TestManager made;
        made.CreatePainter(nullptr, 0);
        TestManager withInstalled;
        withInstalled.SetFirstProvider(installed);
        EXPECT_EQ(withInstalled.CreatePainter(nullptr, 0), installed);
        GetDefaultPainterProvider()->SetChainedProvider(&chained);
        TestManager fromChained;
        EXPECT_EQ(fromChained.CreatePainter(nullptr, 0), chainedPainter);
        GetDefaultPainterProvider()->ReleaseChained();
        EXPECT_EQ(CountedPainter::Live(), m_live + 3);
    }
    EXPECT_EQ(CountedPainter::Live(), m_live + 2);
    delete installed;
    delete chainedPainter;
}

TEST_F(CLQPainterManagerTest, StyleNames)
{
    TestManager manager;
    EXPECT_STREQ(manager.GetStyleName(), "");
    manager.SetStyleName("flat");
    manager.SetStyleName(manager.GetStyleName());
    EXPECT_STREQ(manager.GetStyleName(), "flat");
    manager.SetStyleName("");
    EXPECT_STREQ(manager.GetStyleName(), "");
    manager.SetStyleName("a");
    manager.SetStyleName(nullptr);
    EXPECT_STREQ(manager.GetStyleName(), "");
    const std::string huge(10 * 1024, 's');
    manager.SetStyleName(huge.c_str());
    EXPECT_EQ(manager.GetStyleName(), huge);
    // A style key too long to build gives the null painter, kind "null".
    IGPPainter* painter = manager.CreatePainter(nullptr, 0);
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(painter->IsKindOf("null"));
    EXPECT_EQ(manager.GetPainterData(), nullptr);
    manager.SetPainterData(&manager);
    EXPECT_EQ(manager.GetPainterData(), nullptr);
}

} // namespace
