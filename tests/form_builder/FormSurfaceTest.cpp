/*
 * Checks a CPanelFormPreview built over the test's gui, together with two parts that need no
 * preview: CGPCursorSupplier on its own and the rules for form file names. The first two tests
 * look up the same cursors by two routes, straight from the surface's supplier and through the
 * supply meant for the selection dragger. Lookups report success by their return value and write
 * the cursor through a pointer, so the table tests preload that cursor to see whether it was
 * written. Each test builds its own objects; the base fixture provides the gui, resource and
 * temporary folder.
 */
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPPainterRuler.h"
#include "QUI/IQuiCursorSupply.h"
#include "QUI/IQuiRuler.h"
#include "common/graphics/CGPCursor.h"
#include "form_builder/form/FormFiles.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/surface/CGPCursorSupplier.h"
#include "form_builder/surface/CPanelFormPreview.h"

namespace {

// Adds nothing to the base fixture; a type of its own gives these tests their suite name.
class FormSurfaceTest : public FormBuilderTest
{
};

// The surface's supplier answers the cursor filed under the whole key, or nothing; the
// out value keeps its sentinel when nothing is found.
TEST_F(FormSurfaceTest, TheSurfaceSupplierAnswersItsNineKeys)
{
    CPanelFormPreview preview;
    ASSERT_NE(preview.Build(gui, nullptr, nullptr), nullptr);
    CGPCursorSupplier* supplier = preview.GetCursorSupplier();
    ASSERT_NE(supplier, nullptr);
    struct Case
    {
        const char* name;
        int8_t a;
        int8_t b;
        uint32_t c;
        bool found;
        // The standard the cursor holds after the lookup, which for a row that is not found is the
        // preloaded 9.
        uint32_t cursor;
    };
    // The rows that miss by a or b differ from the filed (0,0,1) in that one part, so a lookup
    // that ignored either part would find 6 there and fail.
    constexpr Case kCases[] = {
        {"(0,0,1) top edge", 0, 0, 1, true, 6},
        {"(0,0,3)", 0, 0, 3, true, 6},
        {"(0,0,2)", 0, 0, 2, true, 7},
        {"(0,0,4)", 0, 0, 4, true, 7},
        {"(0,0,6)", 0, 0, 6, true, 4},
        {"(0,0,9)", 0, 0, 9, true, 4},
        {"(0,0,7)", 0, 0, 7, true, 5},
        {"(0,0,8)", 0, 0, 8, true, 5},
        {"(0,0,10) the arrow", 0, 0, 10, true, 0},
        {"(0,0,5) not filed", 0, 0, 5, false, 9},
        {"(1,0,1) another a", 1, 0, 1, false, 9},
        {"(0,1,1) another b", 0, 1, 1, false, 9},
        {"(0,0,0) not filed", 0, 0, 0, false, 9},
        {"(-1,0,1) below", -1, 0, 1, false, 9},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        CGPCursor cursor;
        // No filed cursor uses 9, so it tells an untouched cursor from a found one, even from the
        // arrow, whose standard is 0.
        cursor.SetStandard(9);
        EXPECT_EQ(supplier->FindCursorEx(row.a, row.b, row.c, &cursor), row.found);
        EXPECT_EQ(cursor.GetStandard(), row.cursor);
    }
    CGPCursor sentinel;
    sentinel.SetStandard(9);
    // The form without a third part must miss as the (0,0,0) row does.
    EXPECT_FALSE(supplier->FindCursor(0, 0, &sentinel));
    // The key is filed, as the first row shows, so the false answer here comes from the null out
    // pointer alone.
    EXPECT_FALSE(supplier->FindCursorEx(0, 0, 1, nullptr));
}

// The surface's cursor supply holds a supplier that answers the selection dragger's requests
// (2, sizing number, its widget id) with the cursor the surface filed for that part; hover,
// press and drag requests find nothing, whatever the widget id.
TEST_F(FormSurfaceTest, TheCursorSupplyAnswersTheDraggersPartsFromTheSurfaceSupplier)
{
    CPanelFormPreview preview;
    ASSERT_NE(preview.Build(gui, nullptr, nullptr), nullptr);
    // The supply comes back as another type, and the cast gives null if the object does not
    // implement IQuiCursorSupply.
    auto* supply = dynamic_cast<IQuiCursorSupply*>(preview.GetCursorSupply());
    ASSERT_NE(supply, nullptr);
    IGPCursorSupplier* supplier = supply->GetCursorSupplier();
    ASSERT_NE(supplier, nullptr) << "the supply was handed the surface's cursors";
    EXPECT_EQ(supply->GetCursor(), nullptr) << "no single held cursor";
    struct Case
    {
        const char* name;
        int8_t a;
        int8_t b;
        uint32_t widgetId;
        bool found;
        uint32_t cursor;
    };
    // The second number picks the cursor that the surface filed under the same number as its third
    // part: (2,6,0) expects 4, just as (0,0,6) does in the test above. The widget ids 5 and 77
    // must make no difference. The hover row asks for (0,0,1), which the surface's own supplier
    // answers with 6, so its miss here shows that requests are translated and not passed on
    // unchanged.
    constexpr Case kCases[] = {
        {"left edge: west-east", 2, 1, 0, true, 6},
        {"top edge: north-south", 2, 2, 0, true, 7},
        {"right edge: west-east", 2, 3, 5, true, 6},
        {"bottom edge: north-south", 2, 4, 0, true, 7},
        {"no part of its own", 2, 5, 0, false, 9},
        {"top left: north-west", 2, 6, 0, true, 4},
        {"bottom left: north-east", 2, 7, 0, true, 5},
        {"top right: north-east", 2, 8, 77, true, 5},
        {"bottom right: north-west", 2, 9, 0, true, 4},
        {"inside or outside: the arrow", 2, 10, 0, true, 0},
        {"beyond the parts", 2, 11, 0, false, 9},
        {"no sizing number", 2, 0, 0, false, 9},
        {"a negative number", 2, -1, 0, false, 9},
        {"hover", 0, 0, 1, false, 9},
        {"press", 0, 1, 1, false, 9},
        {"drag", 1, 0, 1, false, 9},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        CGPCursor cursor;
        cursor.SetStandard(9);
        EXPECT_EQ(supplier->FindCursorEx(row.a, row.b, row.widgetId, &cursor), row.found);
        EXPECT_EQ(cursor.GetStandard(), row.cursor);
    }
    CGPCursor sentinel;
    sentinel.SetStandard(9);
    // Without a widget id the left edge is still found, with the same 6 as in the table.
    EXPECT_TRUE(supplier->FindCursor(2, 1, &sentinel));
    EXPECT_EQ(sentinel.GetStandard(), 6u);
    EXPECT_FALSE(supplier->FindCursorEx(2, 1, 0, nullptr));
}

// Both rulers draw ticks, numbers and base line in the surface's ruler colour.
TEST_F(FormSurfaceTest, BothRulersDrawInTheRulerColour)
{
    CPanelFormPreview preview;
    ASSERT_NE(preview.Build(gui, nullptr, nullptr), nullptr);
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
        auto* ruler = dynamic_cast<IQuiRuler*>(preview.GetRuler(horizontal));
        ASSERT_NE(ruler, nullptr);
        auto* painter = dynamic_cast<IGPPainterRuler*>(ruler->GetPainter());
        ASSERT_NE(painter, nullptr);
        // The red byte is lowest here and 0xff stands on top: 0x56 red, 0x87 green, 0xd2 blue. The
        // captured form of the same colour, kRulerBlue in the window tests, is 0x5687d2 with red
        // in bits 16-23.
        EXPECT_EQ(painter->GetColor(), 0xffd28756u);
    }
}

// Files two cursors under one key and expects the later one, then checks that neighbouring keys
// and the reference count hold. One cursor object is changed between the calls, so the expected 8,
// 2 and 4 also require each node to keep the value it was given at its own call.
TEST_F(FormSurfaceTest, AddCursorReplacesTheNodeOfAnExistingKey)
{
    CGPCursorSupplier* supplier = new CGPCursorSupplier(0);
    // The count starts at 0: this call makes it 1, the later AddRef 2, and the two releases answer
    // 1 and 0.
    supplier->AddRef();
    CGPCursor cursor;
    cursor.SetStandard(3);
    supplier->AddCursor(0, 0, cursor, 0);
    cursor.SetStandard(8);
    supplier->AddCursor(0, 0, cursor, 0);
    // Keys on both sides of the replaced one stay apart.
    cursor.SetStandard(2);
    supplier->AddCursor(-1, 0, cursor, 0);
    cursor.SetStandard(4);
    // The third part of the key is the last argument, after the cursor, so this files (0,0,1).
    supplier->AddCursor(0, 0, cursor, 1);
    CGPCursor found;
    // FindCursor must answer the node whose third part is 0, so 8 and not the 4 filed under 1.
    EXPECT_TRUE(supplier->FindCursor(0, 0, &found));
    EXPECT_EQ(found.GetStandard(), 8u);
    EXPECT_TRUE(supplier->FindCursor(-1, 0, &found));
    EXPECT_EQ(found.GetStandard(), 2u);
    EXPECT_TRUE(supplier->FindCursorEx(0, 0, 1, &found));
    EXPECT_EQ(found.GetStandard(), 4u);
    supplier->AddRef();
    EXPECT_EQ(supplier->Release(), 1);
    EXPECT_EQ(supplier->Release(), 0);
}

TEST_F(FormSurfaceTest, OnlyAnIdOf22IdentifierCharactersNamesAFormFile)
{
    struct Case
    {
        const char* name;
        const char* id;
        bool names;
    };
    // The rows with a forbidden character are still 22 long, so only that character can reject
    // them; the 21 and 23 character rows use allowed characters, so only the length can.
    constexpr Case kCases[] = {
        {"made by the platform", "AbCdEfGhIjKlMnOpQr+-09", true},
        {"the test store's", "id-------------------1", true},
        {"a colon", "C:AbCdEfGhIjKlMnOpQr+0", false},
        {"a parent step", "..AbCdEfGhIjKlMnOpQr+0", false},
        {"a slash", "/bCdEfGhIjKlMnOpQr+-09", false},
        {"a backslash", "\\bCdEfGhIjKlMnOpQr+-09", false},
        {"21 characters", "AbCdEfGhIjKlMnOpQr+-0", false},
        {"23 characters", "AbCdEfGhIjKlMnOpQr+-09x", false},
        {"empty", "", false},
        {"null", nullptr, false},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsFormFileId(row.id), row.names);
        const std::string path = FormFilePath(resource, row.id, ".body");
        // The conditional builds a string from the id only when the id names a file, which keeps
        // the null row from constructing a std::string from a null pointer.
        EXPECT_EQ(path, row.names ? m_folder / (std::string(row.id) + ".body") : std::string());
    }
    // The id is a valid one, so the empty path is due to the missing resource manager.
    EXPECT_EQ(FormFilePath(nullptr, "AbCdEfGhIjKlMnOpQr+-09", ".body"), "");
}

} // namespace
