/*
 * Checks the pool that makes rows and pages and keeps those given back for reuse, first as local
 * pools and then as the one shared by the library. Take hands out an object for a kind number and
 * Give returns it under its kind, up to a limit of spares. The pool also provides a table of
 * values looked up by row.
 */
#include "gui/richtext/registry/CExTextInstance.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/layout/LayoutElements.h"

TEST(CExTextInstanceTest, MakesRowsAndPagesByKind)
{
    struct Case
    {
        uint8_t kind;
        int32_t made;
    };
    // Numbers other than 0 and 1, such as 2 and 7 here, make an automatic page.
    const Case cases[] = {
        {0, kExKindRow}, {1, kExKindPageNormal}, {2, kExKindPageAuto}, {7, kExKindPageAuto}};
    CExTextInstance pool;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        IQXVObject* object = pool.Take(c.kind);
        auto* element = dynamic_cast<CExTextElement*>(object);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetKind(), c.made);
        pool.DeleteElement(element);
    }
}

TEST(CExTextInstanceTest, RowsBeyondTheLimitAreDeleted)
{
    CExTextInstance pool;
    std::vector<IQXVObject*> rows;
    // All rows are taken before any goes back, so these are 257 distinct objects, one over the
    // limit of 256.
    for (int i = 0; i < 257; ++i)
        rows.push_back(pool.Take(CExTextInstance::kRow));
    for (IQXVObject* row : rows)
        pool.Give(CExTextInstance::kRow, row);
    // The 257th was not kept; LeakSanitizer shows that it was deleted.
    EXPECT_EQ(pool.GetSpareCount(CExTextInstance::kRow), 256);
    IQXVObject* again = pool.Take(CExTextInstance::kRow);
    // Last in, first out: index 255 is the 256th row given and the last one kept.
    EXPECT_EQ(again, rows[255]);
    pool.Give(CExTextInstance::kRow, again);
    pool.Give(CExTextInstance::kPageAuto, pool.Take(9));
    EXPECT_EQ(pool.GetSpareCount(CExTextInstance::kPageAuto), 1);
}

TEST(CExTextInstanceTest, LibraryPoolIsMadeOnceAndFreed)
{
    CExTextInstance* pool = GetTextInstance();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GetTextInstance(), pool);
    pool->Give(CExTextInstance::kPageNormal, pool->Take(CExTextInstance::kPageNormal));
    CExTextFewInfo* widths = pool->GetFewInfo();
    ASSERT_NE(widths, nullptr);
    EXPECT_EQ(pool->GetFewInfo(), widths);
    CExTextRowNormal row;
    // A row without an entry reads as 0, just as it does after Forget.
    EXPECT_EQ(widths->Get(&row), 0);
    widths->Set(&row, 3);
    EXPECT_EQ(widths->Get(&row), 3);
    widths->Forget(&row);
    EXPECT_EQ(widths->Get(&row), 0);
    FreeTextInstance();
    // Freeing again with no pool left must do no harm; the pool pointer is dead since the first
    // call.
    FreeTextInstance();
}
