/*
 * Checks how a map of areas answers hit tests, and how an area packs its id, unit and flag.
 * HitTest converts the point into each area's unit using the width and height passed in, so one
 * rectangle can mean pixels, percent or ten-thousandths. AddArea hands back raw pointers, so each
 * test keeps its map in a RefPtr for as long as it compares them.
 */
#include "gui/painting/maps/CGPMap.h"

#include <climits>

#include <gtest/gtest.h>

#include "common/graphics/CGPPoint.h"
#include "common/object/RefPtr.h"

namespace {

RefPtr<CGPMap> MakeMap()
{
    return RefPtr<CGPMap>(new CGPMap(0));
}

TEST(CGPMapTest, PointsAreConvertedToTheAreaUnit)
{
    RefPtr<CGPMap> map = MakeMap();
    IGPMapArea* percent = map->AddArea(1, 1, CGPRect(0, 0, 50, 100));
    RefPtr<CGPMap> tenThousandths = MakeMap();
    IGPMapArea* fine = tenThousandths->AddArea(2, 3, CGPRect(0, 0, 5000, 5000));
    RefPtr<CGPMap> pixels = MakeMap();
    IGPMapArea* pixel = pixels->AddArea(3, 0, CGPRect(0, 0, 50, 100));

    struct Case
    {
        const char* name;
        CGPMap* map;
        CGPPoint point;
        int32_t width;
        int32_t height;
        IGPMapArea* expected;
    };
    // Unit 1 scales to 100 and unit 2 to 10,000: in a 100 x 20 box (40, 10) becomes (40, 50), and
    // (49, 9) becomes (4900, 4500). Unit 0 compares the point as it stands, so a 1 x 1 box changes
    // nothing. The right edge lies outside the area, and a zero width or height gives no hit.
    const Case cases[] = {
        {"percent inside", map.Get(), {40, 10}, 100, 20, percent},
        {"percent beyond", map.Get(), {60, 10}, 100, 20, nullptr},
        {"percent at the right edge", map.Get(), {50, 10}, 100, 20, nullptr},
        {"ten thousandths", tenThousandths.Get(), {49, 9}, 100, 20, fine},
        {"width 0", tenThousandths.Get(), {49, 9}, 0, 20, nullptr},
        {"height 0", tenThousandths.Get(), {49, 9}, 100, 0, nullptr},
        // 300,000 x 10,000 overflows 32 bits; in 64 it is 3,000 of 5,000.
        {"large coordinates", tenThousandths.Get(), {300000, 300000}, 1000000, 1000000, fine},
        {"converted beyond 32 bits", tenThousandths.Get(), {INT_MAX, INT_MIN}, 1, 1, nullptr},
        {"negative size", tenThousandths.Get(), {-49, -9}, -100, -20, fine},
        {"pixels", pixels.Get(), {49, 99}, 1, 1, pixel},
        {"pixels near the ends", pixels.Get(), {INT_MAX, INT_MIN}, INT_MAX, INT_MIN, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.map->HitTest(c.point, c.width, c.height), c.expected);
    }
}

TEST(CGPMapTest, FirstAppendedAreaWins)
{
    RefPtr<CGPMap> map = MakeMap();
    EXPECT_EQ(map->HitTest(CGPPoint(1, 1), 10, 10), nullptr);
    // An empty rectangle holds no point, not even its own corner (5, 5), so being added first does
    // not win it the hit below.
    IGPMapArea* empty = map->AddArea(1, 0, CGPRect(5, 5, 5, 5));
    IGPMapArea* first = map->AddArea(2, 0, CGPRect(0, 0, 10, 10));
    IGPMapArea* second = map->AddArea(3, 0, CGPRect(0, 0, 20, 20));
    EXPECT_EQ(map->HitTest(CGPPoint(5, 5), 10, 10), first);
    EXPECT_EQ(map->HitTest(CGPPoint(15, 15), 10, 10), second);
    EXPECT_EQ(map->HitTest(CGPPoint(25, 15), 10, 10), nullptr);
    EXPECT_EQ(empty->GetId(), 1u);
    EXPECT_EQ(second->GetId(), 3u);
}

TEST(CGPMapTest, AreaWordKeepsItsFields)
{
    RefPtr<CGPMap> map = MakeMap();
    IGPMapArea* area = map->AddArea(0, 0, CGPRect(0, 0, 1, 1));
    // The unit keeps its low 4 bits and the id its low 24, so an oversized value must not spill
    // into the neighbouring field.
    area->SetUnit(0x1F);
    EXPECT_EQ(area->GetUnit(), 0xFu);
    area->SetId(0x1FFFFFF);
    EXPECT_EQ(area->GetId(), 0xFFFFFFu);
    EXPECT_EQ(area->GetUnit(), 0xFu);
    // Both SetFlag calls return the 4 unit bits and 24 id bits without the flag, although the flag
    // was 1 before the second. Only the lowest bit of the argument is kept, so 2 clears the flag.
    EXPECT_EQ(area->SetFlag(1), 0x0FFFFFFFu);
    EXPECT_EQ(area->GetFlag(), 1u);
    EXPECT_EQ(area->GetId(), 0xFFFFFFu);
    EXPECT_EQ(area->SetFlag(2), 0x0FFFFFFFu);
    EXPECT_EQ(area->GetFlag(), 0u);
    area->GetAttributes()->SetString("Href", "x", BDSetMode::Replace);
    EXPECT_STREQ(area->GetAttributes()->GetString("href"), "x");
    EXPECT_EQ(area->GetRegion()->GetCount(), 1);
}

} // namespace
