#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainter.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/painters/CLQExTablePainterDefault.h"
#include "gui/painting/painters/CLQPlaceholderPainter.h"
#include "gui/painting/painters/CLQStaticPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/toolkit/ToolkitPainterProvider.h"
#include "gui/toolkit/ToolkitSingletons.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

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

// The rows whose painter class is built make that class instead of a placeholder.
bool IsBuilt(const std::string& key)
{
    return key == "edit" || key == "static" || key == "extable";
}

// The registrations ran at load in table order; the second "background" took the first
// one's place.
TEST(PainterRegistrationsTest, RegistryHoldsTheDefaultPaintersInOrder)
{
    const std::vector<std::string> expected = {
        "background", "dragger", "focuser", "calendar", "edit",      "border", "image",   "tree", "menu",
        "cover",      "shadow",  "link",    "page",     "separator", "static", "extable", "ruler"};
    EXPECT_EQ(RegisteredKeys(), expected);
    for (const std::string& key : expected) {
        SCOPED_TRACE(key);
        IGPPainter* painter = GetDefaultPainterProvider()->GetPainter(key.c_str(), nullptr, nullptr, 0);
        if (IsBuilt(key)) {
            EXPECT_EQ(dynamic_cast<CLQPlaceholderPainter*>(painter), nullptr);
            EXPECT_STREQ(painter->GetTypeName(), key.c_str());
            DeleteMadePainter(painter);
            continue;
        }
        auto* placeholder = dynamic_cast<CLQPlaceholderPainter*>(painter);
        ASSERT_NE(placeholder, nullptr);
        EXPECT_STREQ(painter->GetTypeName(), key.c_str());
        EXPECT_TRUE(painter->IsKindOf(key.c_str()));
        if (key == "background") {
            EXPECT_STREQ(placeholder->GetStandsFor(), "CLQBackgroundPainterDefault");
        }
        delete placeholder;
    }
}

TEST(PainterRegistrationsTest, TextPaintersAreTheDefaultClasses)
{
    IGPPainter* edit = GetDefaultPainterProvider()->GetPainter("edit", nullptr, nullptr, 0);
    EXPECT_NE(dynamic_cast<CLQEditPainterDefault*>(edit), nullptr);
    DeleteMadePainter(edit);
    IGPPainter* label = GetDefaultPainterProvider()->GetPainter("static", nullptr, nullptr, 0);
    EXPECT_NE(dynamic_cast<CLQStaticPainterDefault*>(label), nullptr);
    DeleteMadePainter(label);
}

// The index of the request is the grid's colour part; it is only kept here, never reached.
TEST(PainterRegistrationsTest, GridPainterKeepsTheIndexAsItsTable)
{
    IGPPainter* painter = GetDefaultPainterProvider()->GetPainter("extable", nullptr, nullptr, 0x5A50);
    auto* grid = dynamic_cast<CLQExTablePainterDefault*>(painter);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(grid->GetTable()), uintptr_t{0x5A50});
    EXPECT_EQ(grid->GetKind(), 8001);
    DeleteMadePainter(painter);
}

TEST(PainterRegistrationsTest, LookupIgnoresCase)
{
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
    struct OrderedProvider : LoggingProvider
    {
        int Release() override
        {
            destroyedAtRelease = WidgetTally::Destroyed();
            return LoggingProvider::Release();
        }
        int destroyedAtRelease = -1;
    };
    OrderedProvider provider;
    SetToolkitPainterProvider(&provider);
    EXPECT_EQ(provider.count, 2);
    EXPECT_EQ(GetToolkitPainterProvider(), &provider);

    const int made = MakeTreeKeptByTheRegistry();
    const int destroyed = WidgetTally::Destroyed();
    ReleaseToolkitSingletons();
    EXPECT_EQ(provider.count, 1);
    EXPECT_EQ(provider.destroyedAtRelease, destroyed + made);
    EXPECT_EQ(GetToolkitPainterProvider(), nullptr);

    SetToolkitPainterProvider(&provider);
    SetToolkitPainterProvider(nullptr);
    EXPECT_EQ(provider.count, 1);
}

} // namespace
