/*
 * Checks a placement that holds four margins, a kind number and, depending on the kind, a counted
 * reference to a widget or its own copy of a rectangle. SetWidget and SetRect choose the kind
 * themselves, and moving to another kind lets go of the data held until then. The margins are
 * independent of this and survive such a change. GPCountedProbe serves as the widget: its count
 * and its deletion flag make ownership visible.
 */
#include "common/graphics/CGPRelativePlace.h"
#include "common/graphics/CGPRect.h"

#include <climits>

#include <gtest/gtest.h>

#include "common/support/GPCountedProbe.h"
#include "common/support/GPTestPrint.h"

namespace {

struct Margins
{
    int16_t l, t, r, b;
    bool operator==(const Margins&) const = default;
};

// GetMargins writes through four references; gathering them in one value lets a single comparison
// cover all sides.
Margins ReadMargins(const CGPRelativePlace& place)
{
    Margins m{};
    place.GetMargins(m.l, m.t, m.r, m.b);
    return m;
}

TEST(CGPRelativePlaceTest, NewPlacementIsKind3WithZeroMargins)
{
    CGPRelativePlace place;
    EXPECT_EQ(place.GetKind(), 3);
    EXPECT_EQ(ReadMargins(place), (Margins{0, 0, 0, 0}));
    EXPECT_FALSE(place.IsChanged());
    EXPECT_EQ(place.GetWidget(), nullptr);
    // Starts non-null to show that GetRect writes a null rectangle when none is held, instead of
    // leaving the caller's value.
    CGPRect r(1, 1, 1, 1);
    place.GetRect(r);
    EXPECT_TRUE(r.IsNull());
}

TEST(CGPRelativePlaceTest, SetMarginsClampsBeforeBiasing)
{
    struct Case
    {
        const char* name;
        int l, t, r, b;
        Margins expected;
    };
    // Margins are kept from -8192 to 8191, a range of 14 bits. The limit has to apply to the full
    // int: 70000 cut to 16 bits would be 4464, which looks valid, where 8191 is expected.
    const Case cases[] = {
        {"in range", -8192, -1, 1, 8191, {-8192, -1, 1, 8191}},
        {"just outside", -9000, 0, 9000, 0, {-8192, 0, 8191, 0}},
        {"far outside does not wrap", 30000, -30000, 70000, -70000, {8191, -8192, 8191, -8192}},
        {"extremes", INT_MAX, INT_MIN, INT_MIN, INT_MAX, {8191, -8192, -8192, 8191}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPRelativePlace place;
        place.SetMargins(c.l, c.t, c.r, c.b);
        EXPECT_EQ(ReadMargins(place), c.expected);
        EXPECT_TRUE(place.IsChanged());
        EXPECT_EQ(place.GetKind(), 3);
    }
}

TEST(CGPRelativePlaceTest, SetWidgetCountsReferences)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    auto* first = new GPCountedProbe(&firstDeleted);
    auto* second = new GPCountedProbe(&secondDeleted);
    {
        CGPRelativePlace place;
        place.SetWidget(first);
        EXPECT_EQ(place.GetKind(), CGPRelativePlace::kKindWidget);
        EXPECT_EQ(place.GetWidget(), first);
        // One reference belongs to the test and one to the placement; GetWidget above added none.
        EXPECT_EQ(first->GetCount(), 2);

        place.SetWidget(first); // the same widget: no second reference
        EXPECT_EQ(first->GetCount(), 2);

        place.SetWidget(second);
        EXPECT_EQ(first->GetCount(), 1);
        EXPECT_EQ(second->GetCount(), 2);

        place.SetMargins(1, 2, 3, 4); // margins leave the widget alone
        EXPECT_EQ(place.GetWidget(), second);
    }
    EXPECT_EQ(second->GetCount(), 1); // the destructor released it
    first->Release();
    second->Release();
    EXPECT_TRUE(firstDeleted);
    EXPECT_TRUE(secondDeleted);
}

TEST(CGPRelativePlaceTest, SetRectKeepsACopy)
{
    CGPRelativePlace place;
    CGPRect fixed(1, 2, 3, 4);
    place.SetRect(fixed);
    // Changing the source afterwards must not reach the rectangle held by the placement.
    fixed.Set(9, 9, 9, 9);
    CGPRect out;
    place.GetRect(out);
    EXPECT_EQ(place.GetKind(), CGPRelativePlace::kKindRect);
    EXPECT_EQ(out, CGPRect(1, 2, 3, 4));
    EXPECT_TRUE(place.IsChanged());

    place.SetRect(out); // replacing the rectangle frees the old copy (checked by the leak checker)
    place.GetRect(out);
    EXPECT_EQ(out, CGPRect(1, 2, 3, 4));
}

TEST(CGPRelativePlaceTest, SetKindDropsTheData)
{
    bool deleted = false;
    auto* widget = new GPCountedProbe(&deleted);
    CGPRelativePlace place;
    place.SetWidget(widget);
    place.SetKind(5);
    EXPECT_EQ(place.GetKind(), 5);
    EXPECT_EQ(place.GetWidget(), nullptr);
    EXPECT_EQ(widget->GetCount(), 1);
    widget->Release();
    EXPECT_TRUE(deleted);

    place.SetRect(CGPRect(1, 2, 3, 4));
    place.SetKind(7); // the same kind: the rectangle stays
    CGPRect out;
    place.GetRect(out);
    EXPECT_EQ(out, CGPRect(1, 2, 3, 4));
    place.SetKind(0); // kind 0 without a widget
    EXPECT_EQ(place.GetWidget(), nullptr);
    // out still holds 1,2,3,4 from the earlier call, so a null result shows that GetRect wrote to
    // it.
    place.GetRect(out);
    EXPECT_TRUE(out.IsNull());
}

TEST(CGPRelativePlaceTest, KindKeepsTheMargins)
{
    CGPRelativePlace place;
    place.SetMargins(-5, 6, -7, 8);
    place.SetKind(15);
    place.SetRect(CGPRect());
    EXPECT_EQ(ReadMargins(place), (Margins{-5, 6, -7, 8}));
    EXPECT_EQ(place.GetKind(), CGPRelativePlace::kKindRect);
}

} // namespace
