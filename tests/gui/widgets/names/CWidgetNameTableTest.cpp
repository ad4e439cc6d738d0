/*
 * Exercises a table that registers widgets under two separate keys, id and name, with a mode
 * choosing which of them an operation touches. The tests cover lookup, duplicate and missing keys,
 * removal, the order of entries, and whole widget trees joining and leaving. Widgets are given
 * their keys first and are then added to the fixture's table by the test itself. The last test
 * checks the name comparison on its own.
 */
#include "gui/widgets/names/CWidgetNameTable.h"

#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CWidgetNameTableTest : public WidgetTest
{
protected:
    RefPtr<TestWidget> Named(uint32_t id, const char* name)
    {
        RefPtr<TestWidget> widget = MakeRef<TestWidget>();
        widget->SetIdRaw(id);
        widget->SetNameRaw(name);
        return widget;
    }

    // A new fixture is built for each test, so the table starts empty. It outlives the widgets a
    // test holds in local variables.
    CWidgetNameTable table;
};

TEST_F(CWidgetNameTableTest, FindsNamesWithoutRegardToCase)
{
    RefPtr<TestWidget> ok = Named(0, "ok");
    ASSERT_TRUE(table.Add(kNamesNames, ok.Get()));
    struct Case
    {
        const char* name;
        const char* key;
        bool found;
    };
    // An empty or null key finds nothing and must not fail.
    const Case cases[] = {
        {"upper", "OK", true}, {"mixed", "oK", true},    {"other", "ok2", false},
        {"empty", "", false},  {"null", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.FindByName(c.key), c.found ? ok.Get() : nullptr);
    }
}

TEST_F(CWidgetNameTableTest, FindWithModes)
{
    RefPtr<TestWidget> byId = Named(5, nullptr);
    RefPtr<TestWidget> byName = Named(0, "x");
    table.Add(kNamesIds, byId.Get());
    table.Add(kNamesNames, byName.Get());
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* key;
        uint8_t mode;
        IGPWidgetImpl* expected;
    };
    // With both modes the id is tried first, and the name is used when the id is 0 or not
    // registered. The mask 0xF8000000 sets the top five bits, which the lookup ignores, so 5 with
    // those bits set still finds id 5.
    const Case cases[] = {
        {"id", 5, "x", kNamesIds, byId.Get()},
        {"name", 5, "x", kNamesNames, byName.Get()},
        {"both, id first", 5, "x", kNamesBoth, byId.Get()},
        {"both, id 0 goes to the name", 0, "x", kNamesBoth, byName.Get()},
        {"both, missing id falls to the name", 6, "x", kNamesBoth, byName.Get()},
        {"id bits only", 5 | 0xF8000000u, nullptr, kNamesIds, byId.Get()},
        {"nothing", 0, "", kNamesBoth, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.Find(c.id, c.key, c.mode), c.expected);
    }
}

TEST_F(CWidgetNameTableTest, KeepsTheFirstRegistrationOfAKey)
{
    RefPtr<TestWidget> a = Named(5, "a");
    // Same id as the first widget, and a name that differs in case only, so it collides under both
    // keys.
    RefPtr<TestWidget> b = Named(5, "A");
    EXPECT_TRUE(table.Add(kNamesIds, a.Get()));
    EXPECT_FALSE(table.Add(kNamesIds, b.Get()));
    EXPECT_TRUE(table.Add(kNamesNames, a.Get()));
    EXPECT_FALSE(table.Add(kNamesNames, b.Get()));
    // A repeated add is refused even for the widget that already holds the key, and the count
    // stays at 1.
    EXPECT_FALSE(table.Add(kNamesIds, a.Get()));
    EXPECT_EQ(table.GetCount(kNamesIds), 1);
    // Removing the second widget, which is not registered, leaves the first in place.
    EXPECT_FALSE(table.Remove(kNamesIds, b.Get()));
    EXPECT_FALSE(table.Remove(kNamesNames, b.Get()));
    EXPECT_EQ(table.FindById(5), a.Get());
    EXPECT_EQ(table.FindByName("a"), a.Get());
}

TEST_F(CWidgetNameTableTest, WidgetsWithoutAKeyAreNotRegistered)
{
    // Id 0 and a null or empty name count as having no key, so Add reports false instead of
    // registering the widget.
    RefPtr<TestWidget> blank = Named(0, nullptr);
    RefPtr<TestWidget> empty = Named(0, "");
    EXPECT_FALSE(table.Add(kNamesIds, blank.Get()));
    EXPECT_FALSE(table.Add(kNamesNames, blank.Get()));
    EXPECT_FALSE(table.Add(kNamesNames, empty.Get()));
    EXPECT_FALSE(table.Add(kNamesIds, nullptr));
    EXPECT_FALSE(table.Remove(kNamesIds, nullptr));
}

TEST_F(CWidgetNameTableTest, LongNamesAndManyEntriesStaySorted)
{
    std::vector<RefPtr<TestWidget>> widgets;
    const std::string longName(10 * 1024, 'n');
    // 7919 shares no factor with 1000, so the 300 ids are all different and arrive out of order:
    // 1, 920, 839 and so on. The names share their first 10240 bytes and differ in the digits
    // after them, so a comparison that stopped early would take them for duplicates and the second
    // add would fail.
    for (uint32_t i = 0; i < 300; ++i) {
        widgets.push_back(Named((i * 7919) % 1000 + 1, (longName + std::to_string(i)).c_str()));
        ASSERT_TRUE(table.Add(kNamesIds, widgets.back().Get()));
        ASSERT_TRUE(table.Add(kNamesNames, widgets.back().Get()));
    }
    for (uint32_t i = 0; i < 300; ++i) {
        EXPECT_EQ(table.FindById((i * 7919) % 1000 + 1), widgets[i].Get());
        EXPECT_EQ(table.FindByName((longName + std::to_string(i)).c_str()), widgets[i].Get());
    }
    // Removes the widgets with an even index from both keys, which leaves 150. Id 1 belonged to
    // index 0 and is gone, while index 1 keeps its id, 919 + 1 = 920.
    for (uint32_t i = 0; i < 300; i += 2) {
        EXPECT_TRUE(table.Remove(kNamesIds, widgets[i].Get()));
        EXPECT_TRUE(table.Remove(kNamesNames, widgets[i].Get()));
    }
    EXPECT_EQ(table.GetCount(kNamesIds), 150);
    EXPECT_EQ(table.FindById(1), nullptr);
    EXPECT_EQ(table.FindById((7919) % 1000 + 1), widgets[1].Get());
}

// What walks a table by index (a parked table moving into a window's) sees its entries in
// key order, ids ascending and names without regard to case, after adds and removals.
TEST_F(CWidgetNameTableTest, EntriesStandInKeyOrder)
{
    // 0x7FFFFFF is the largest id that fits in the 27 bits a lookup uses. It prints as 134217727
    // below.
    const uint32_t ids[] = {40, 7, 0x7FFFFFF, 12, 3, 25, 1};
    const char* const names[] = {"delta", "Alpha", "echo", "bravo", "Charlie", "alpha2", "b"};
    std::vector<RefPtr<TestWidget>> widgets;
    for (size_t i = 0; i < std::size(ids); ++i) {
        widgets.push_back(Named(ids[i], names[i]));
        ASSERT_TRUE(table.Add(kNamesIds, widgets.back().Get()));
        ASSERT_TRUE(table.Add(kNamesNames, widgets.back().Get()));
    }
    // The two removals hit different widgets under different keys: id 12 goes but its name "bravo"
    // stays, and "delta" goes but its id 40 stays.
    ASSERT_TRUE(table.Remove(kNamesIds, widgets[3].Get()));
    ASSERT_TRUE(table.Remove(kNamesNames, widgets[0].Get()));
    // Joins the keys in index order, each followed by a space, so one string comparison checks
    // both the order and the count.
    auto walk = [this](uint8_t mode) {
        std::string keys;
        for (int32_t index = 0; index < table.GetCount(mode); ++index) {
            IGPWidgetImpl* widget = table.GetAt(mode, index);
            keys +=
                (mode == kNamesIds ? std::to_string(widget->GetId()) : std::string(widget->GetName())) + " ";
        }
        return keys;
    };
    EXPECT_EQ(walk(kNamesIds), "1 3 7 25 40 134217727 ");
    // A name that is the start of another comes first, and the entries keep the spelling their
    // widgets have.
    EXPECT_EQ(walk(kNamesNames), "Alpha alpha2 b bravo Charlie echo ");
    // A late entry must go to its sorted place, not to the end: 2 between 1 and 3, "apple" between
    // "alpha2" and "b".
    RefPtr<TestWidget> late = Named(2, "apple");
    ASSERT_TRUE(table.Add(kNamesIds, late.Get()));
    ASSERT_TRUE(table.Add(kNamesNames, late.Get()));
    EXPECT_EQ(walk(kNamesIds), "1 2 3 7 25 40 134217727 ");
    EXPECT_EQ(walk(kNamesNames), "Alpha alpha2 apple b bravo Charlie echo ");
}

TEST_F(CWidgetNameTableTest, SubtreesJoinAndLeave)
{
    RefPtr<TestContainer> tree = MakeRef<TestContainer>();
    tree->SetIdRaw(1);
    tree->SetNameRaw("tree");
    RefPtr<TestWidget> leaf = Named(2, "leaf");
    tree->Adopt(leaf.Get());
    // Registers the container itself as well as its child, under both keys.
    table.AddSubtree(tree.Get(), kNamesBoth);
    EXPECT_EQ(table.Find(2, nullptr, kNamesIds), leaf.Get());
    EXPECT_EQ(table.FindByName("TREE"), tree.Get());
    EXPECT_FALSE(leaf->AreNamesRemoved());
    table.RemoveSubtree(tree.Get(), kNamesBoth);
    EXPECT_EQ(table.GetCount(kNamesIds), 0);
    EXPECT_EQ(table.GetCount(kNamesNames), 0);
    // Removal also marks the widgets as having their names removed. Adding the subtree again must
    // clear that mark, as checked below.
    EXPECT_TRUE(leaf->AreNamesRemoved());
    table.AddSubtree(tree.Get(), kNamesBoth);
    EXPECT_EQ(table.FindById(2), leaf.Get());
    EXPECT_EQ(table.FindByName("leaf"), leaf.Get());
    EXPECT_FALSE(leaf->AreNamesRemoved());
    table.RemoveSubtree(tree.Get(), kNamesBoth);
}

TEST_F(CWidgetNameTableTest, ComparesNamesWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        const char* a;
        const char* b;
        int sign;
    };
    // Null sorts before the empty string and equals another null. Bytes beyond ASCII are not
    // folded, so the UTF-8 small and capital e with acute differ, and 0xA9 against 0x89 decides.
    const Case cases[] = {
        {"equal", "Ab", "aB", 0},
        {"shorter first", "ab", "abc", -1},
        {"letters", "b", "A", 1},
        {"nulls", nullptr, nullptr, 0},
        {"null first", nullptr, "", -1},
        {"null last", "", nullptr, 1},
        {"high bytes", "\xC3\xA9", "\xC3\x89", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int result = CompareWidgetNames(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since just its sign matters here.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

} // namespace
