/*
 * Exercises the row and value lists of a value table and the references it holds on its values.
 * Rows must exist before values can go into them, and a bad row index is answered with -1, 0 or
 * null. Reference counts show when the table takes hold of a value and when it lets go.
 */
#include "serializer/plaintext/CLQValueTable.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/ReferenceCount.h"
#include "common/values/CLQValue.h"

namespace {

RefPtr<CLQValue> MakeTableValue(const char* text)
{
    return MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
}

} // namespace

TEST(CLQValueTableTest, ValuesOfMissingRowsAreRefused)
{
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    RefPtr<CLQValue> value = MakeTableValue("v");
    struct Case
    {
        const char* name;
        int row;
    };
    const Case cases[] = {{"no rows yet", 0}, {"negative", -1}, {"past the end", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of the cases matters: 0 and -1 meet a table without rows, and the row is added
        // just before the last case, so 1 is one past the end.
        if (table->GetRowCount() == 0 && c.row == 1)
            table->AddRow();
        EXPECT_EQ(table->AddValue(c.row, value.Get()), -1);
        EXPECT_EQ(table->InsertValue(c.row, 0, value.Get()), -1);
        EXPECT_EQ(table->GetValueCount(c.row), 0);
        EXPECT_EQ(table->GetValue(c.row, 0), nullptr);
        table->RemoveValue(c.row, 0); // changes nothing
    }
    // One reference, the test's own, shows that the refused calls kept none.
    EXPECT_EQ(ReferenceCountOf(value.Get()), 1);
}

TEST(CLQValueTableTest, RowsKeepValuesInOrder)
{
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    table->AddRow();
    EXPECT_EQ(table->InsertRow(0), 0);
    // An index past the end appends, so 99 becomes row 2 after rows 0 and 1.
    EXPECT_EQ(table->InsertRow(99), 2);
    ASSERT_EQ(table->GetRowCount(), 3);
    RefPtr<CLQValue> a = MakeTableValue("a");
    RefPtr<CLQValue> b = MakeTableValue("b");
    RefPtr<CLQValue> c = MakeTableValue("c");
    EXPECT_EQ(table->AddValue(1, a.Get()), 0);
    EXPECT_EQ(table->AddValue(1, c.Get()), 1);
    // Inserting at 1 pushes "c" from index 1 to 2.
    EXPECT_EQ(table->InsertValue(1, 1, b.Get()), 1);
    ASSERT_EQ(table->GetValueCount(1), 3);
    EXPECT_EQ(table->GetValue(1, 0), a.Get());
    EXPECT_EQ(table->GetValue(1, 1), b.Get());
    EXPECT_EQ(table->GetValue(1, 2), c.Get());
    EXPECT_EQ(table->GetValue(1, 3), nullptr);
    EXPECT_EQ(table->GetValueCount(0), 0);
}

TEST(CLQValueTableTest, RemovingReleasesWhatIsRemoved)
{
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    RefPtr<CLQValue> first = MakeTableValue("1");
    RefPtr<CLQValue> second = MakeTableValue("2");
    RefPtr<CLQValue> third = MakeTableValue("3");
    table->AddRow();
    table->AddRow();
    (void)table->AddValue(0, first.Get());
    (void)table->AddValue(0, second.Get());
    (void)table->AddValue(1, third.Get());
    // One reference is the test's, the other the table's.
    EXPECT_EQ(ReferenceCountOf(first.Get()), 2);

    table->RemoveValue(0, 0);
    EXPECT_EQ(ReferenceCountOf(first.Get()), 1);
    EXPECT_EQ(table->GetValue(0, 0), second.Get());

    // Removing a row also releases the values in it.
    table->RemoveRow(1);
    EXPECT_EQ(ReferenceCountOf(third.Get()), 1);
    EXPECT_EQ(table->GetRowCount(), 1);

    table->Clear();
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(ReferenceCountOf(second.Get()), 1);
}
