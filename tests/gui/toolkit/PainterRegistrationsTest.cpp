/*
 * Checks which painters the default registry holds and how the toolkit keeps a provider chained to
 * it. The registry is read in two ways: as an ordered list of keys, and by making a painter for a
 * key and asking for its class, since a key alone does not show which class answers. The last test
 * counts references and destroyed widgets to prove the order in which the clean-up lets things go.
 * The registry and the chained provider are shared by the process, so tests delete the painters
 * they make and leave no provider set.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/painters/CLQBorderPainterDefault.h"
#include "gui/painting/painters/CLQCalendarPainterDefault.h"
#include "gui/painting/painters/CLQCoverPainterDefault.h"
#include "gui/painting/painters/CLQDraggerPainterDefault.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQFocuserPainterDefault.h"
#include "gui/painting/painters/CLQImagePainterDefault.h"
#include "gui/painting/painters/CLQLinkPainterDefault.h"
#include "gui/painting/painters/CLQPagePainterDefault.h"
#include "gui/painting/painters/CLQRulerPainterDefault.h"
#include "gui/painting/painters/CLQSeparatorPainterDefault.h"
#include "gui/painting/painters/CLQShadowPainterDefault.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/painters/CLQTreePainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/toolkit/ToolkitPainterProvider.h"
#include "gui/toolkit/ToolkitSingletons.h"
#include "gui/widgets/painters/CLQMenuPainterDefault.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// Walks the entries in the registry's own order and copies each key into a string, so the result
// stays valid after the iterator is gone. The iterator is ended with Destroy, not with delete.
std::vector<std::string> RegisteredKeys()
{
    std::vector<std::string> keys;
    IQXVObjectIterator* names =
        GetDefaultPainterProvider()->GetRegistry()->GetEntries()->CreateOrderedIterator();
    for (names->First(0); !names->IsEnd(0); names->Next())
        keys.emplace_back(static_cast<const char*>(names->GetCurrent()));
    names->Destroy();
    return keys;
}

// True for Painter and for classes derived from it, false for null. Each instance has the same
// signature, so its address fits the function pointer in the table below.
template <typename Painter> bool Is(IGPPainter* painter)
{
    return dynamic_cast<Painter*>(painter) != nullptr;
}

// The registrations ran at load in table order; the second "background" took the first
// one's place.
TEST(PainterRegistrationsTest, RegistryHoldsTheDefaultPaintersInOrder)
{
    const struct
    {
        const char* key;
        bool (*made)(IGPPainter*);
    } kRows[] = {
        {"background", &Is<CLQBackgroundPainterDefault>},
        {"dragger", &Is<CLQDraggerPainterDefault>},
        {"focuser", &Is<CLQFocuserPainterDefault>},
        {"calendar", &Is<CLQCalendarPainterDefault>},
        {"edit", &Is<CLQEditPainterDefault>},
        {"border", &Is<CLQBorderPainterDefault>},
        {"image", &Is<CLQImagePainterDefault>},
        {"tree", &Is<CLQTreePainterDefault>},
        {"menu", &Is<CLQMenuPainterDefault>},
        {"cover", &Is<CLQCoverPainterDefault>},
        {"shadow", &Is<CLQShadowPainterDefault>},
        {"link", &Is<CLQLinkPainterDefault>},
        {"page", &Is<CLQPagePainterDefault>},
        {"separator", &Is<CLQSeparatorPainterDefault>},
        {"static", &Is<CLQStaticPainterDefault>},
        {"extable", &Is<CLQExTablePainterDefault>},
        {"ruler", &Is<CLQRulerPainterDefault>},
    };
    std::vector<std::string> expected;
    for (const auto& row : kRows)
        expected.emplace_back(row.key);
    // Compares names and order together, so a missing, extra or moved key fails here before any
    // painter is made.
    EXPECT_EQ(RegisteredKeys(), expected);
    for (const auto& row : kRows) {
        // Adds the key to the failure messages of this pass, as the checks are the same for each
        // row.
        SCOPED_TRACE(row.key);
        IGPPainter* painter = GetDefaultPainterProvider()->GetPainter(row.key, nullptr, nullptr, 0);
        ASSERT_NE(painter, nullptr);
        EXPECT_TRUE(row.made(painter));
        EXPECT_STREQ(painter->GetTypeName(), row.key);
        EXPECT_TRUE(painter->IsKindOf(row.key));
        DeleteMadePainter(painter);
    }
}

// The index of the request is the grid's colour part; it is only kept here, never reached.
TEST(PainterRegistrationsTest, GridPainterKeepsTheIndexAsItsTable)
{
    IGPPainter* painter = GetDefaultPainterProvider()->GetPainter("extable", nullptr, nullptr, 0x5A50);
    auto* grid = dynamic_cast<CLQExTablePainterDefault*>(painter);
    // The cast gives null both for no painter and for one of another class, so this one check
    // covers the two.
    ASSERT_NE(grid, nullptr);
    // Compared as a number, so the made-up address is not followed.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grid->GetTable()), uintptr_t{0x5A50});
    EXPECT_EQ(grid->GetKind(), 8001);
    DeleteMadePainter(painter);
}

TEST(PainterRegistrationsTest, LookupIgnoresCase)
{
    // The key is registered in lower case. The capital letter still finds it, and the painter
    // reports the registered spelling, not the one asked for.
    IGPPainter* painter = GetDefaultPainterProvider()->GetPainter("Background", nullptr, nullptr, 0);
    ASSERT_NE(painter, nullptr);
    EXPECT_STREQ(painter->GetTypeName(), "background");
    EXPECT_TRUE(painter->IsKindOf("BACKGROUND"));
    EXPECT_FALSE(painter->IsKindOf(nullptr));
    DeleteMadePainter(painter);
}

// The provider chained through the toolkit gains one reference and loses it on detach,
// after the widget registry is freed.
TEST(PainterRegistrationsTest, DetachReleasesTheChainedProviderAfterTheRegistry)
{
    // Notes how many widgets were already destroyed when a reference is given up, which turns the
    // order of two releases into a number that can be compared.
    struct OrderedProvider : LoggingProvider
    {
        int Release() override
        {
            destroyedAtRelease = WidgetTally::Destroyed();
            return LoggingProvider::Release();
        }
        // No real count is negative, so -1 left in place would show that Release was not called.
        int destroyedAtRelease = -1;
    };
    OrderedProvider provider;
    SetToolkitPainterProvider(&provider);
    // One reference is the test's own and one the toolkit's. The provider lives on the stack, so
    // the test's reference has to outlast the toolkit's.
    EXPECT_EQ(provider.count, 2);
    EXPECT_EQ(GetToolkitPainterProvider(), &provider);

    const int made = MakeTreeKeptByTheRegistry();
    // The tally runs on through the process, so the test compares against this starting value.
    // With 5 destroyed before and 3 made, the provider must see 8 at its release; had it been
    // released before the registry, it would see 5.
    const int destroyed = WidgetTally::Destroyed();
    ReleaseToolkitSingletons();
    EXPECT_EQ(provider.count, 1);
    EXPECT_EQ(provider.destroyedAtRelease, destroyed + made);
    EXPECT_EQ(GetToolkitPainterProvider(), nullptr);

    SetToolkitPainterProvider(&provider);
    // Setting null gives the reference back without the full clean-up, and leaves no pointer to
    // the stack object behind when the test ends.
    SetToolkitPainterProvider(nullptr);
    EXPECT_EQ(provider.count, 1);
}

} // namespace
