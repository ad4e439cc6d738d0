/*
 * Pins down how a CLQFieldList files its fields: positions are handed out from 0 in the order of
 * adding, names are matched whole and without regard to case, and reads outside the list answer an
 * empty name and the kind None. Each test builds its own list through MakeList, so no state passes
 * between them. The modified flag is checked beside the positions, since it rises on a real
 * addition and stays down when an existing name is answered.
 */
#include "common/tables/CLQFieldList.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"

#include <string>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

RefPtr<CLQFieldList> MakeList()
{
    return MakeRef<CLQFieldList>();
}

// The list is deleted through its virtual destructor; the operation after it answers null.
TEST(CLQFieldListTest, HasAVirtualDestructorAndNothingToAnswerAfterIt)
{
    // Checked while compiling, so a lost virtual destructor stops the build and not just a test.
    static_assert(std::has_virtual_destructor_v<CLQFieldList>);
    RefPtr<CLQFieldList> fields = MakeList();
    EXPECT_EQ(fields->GetExtra(), nullptr);
}

TEST(CLQFieldListTest, AddsFieldsWithTheirKinds)
{
    RefPtr<CLQFieldList> fields = MakeList();
    EXPECT_EQ(fields->GetCount(), 0);
    EXPECT_FALSE(fields->IsModified());
    EXPECT_EQ(fields->AddField("ID", BDFieldKind::Int, BDFieldNames::Any), 0);
    EXPECT_EQ(fields->AddField("Title", BDFieldKind::Text, BDFieldNames::Any), 1);
    EXPECT_EQ(fields->AddField("id", BDFieldKind::Double, BDFieldNames::Any), 2) << "Any allows a second id";
    EXPECT_TRUE(fields->IsModified());
    struct Case
    {
        const char* name;
        int position;
        const char* fieldName;
        BDFieldKind kind;
    };
    // Names come back in the letter case they were added with, so ID at 0 and id at 2 stay apart.
    // Positions 3 and -1 lie just outside the three fields.
    const Case cases[] = {
        {"first", 0, "ID", BDFieldKind::Int},    {"second", 1, "Title", BDFieldKind::Text},
        {"third", 2, "id", BDFieldKind::Double}, {"past the end", 3, "", BDFieldKind::None},
        {"negative", -1, "", BDFieldKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(fields->GetName(c.position), c.fieldName);
        EXPECT_EQ(fields->GetKind(c.position), c.kind);
    }
}

TEST(CLQFieldListTest, UniqueNamesAnswerTheExistingField)
{
    RefPtr<CLQFieldList> fields = MakeList();
    ASSERT_EQ(fields->AddField("NAME", BDFieldKind::Int, BDFieldNames::Any), 0);
    // The first add raised the flag; it is lowered so that the later check sees only what the
    // unique add did.
    fields->SetModified(false);
    EXPECT_EQ(fields->AddField("Name", BDFieldKind::Text, BDFieldNames::Unique), 0);
    // The Text asked for the second time is dropped: the field keeps the kind it was first added
    // with.
    EXPECT_EQ(fields->GetKind(0), BDFieldKind::Int);
    EXPECT_EQ(fields->GetCount(), 1);
    EXPECT_FALSE(fields->IsModified()) << "an answered name changes nothing";
    EXPECT_EQ(fields->AddField("Other", BDFieldKind::Text, BDFieldNames::Unique), 1);
}

TEST(CLQFieldListTest, FindsNamesWithoutRegardToCase)
{
    RefPtr<CLQFieldList> fields = MakeList();
    (void)fields->AddField("Alpha", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("beta", BDFieldKind::Int, BDFieldNames::Any);
    (void)fields->AddField(nullptr, BDFieldKind::Int, BDFieldNames::Any);
    struct Case
    {
        const char* name;
        int expected;
    };
    // The field added with a null name is filed under the empty text, so "" and null both find it
    // at 2.
    const Case cases[] = {
        {"ALPHA", 0}, {"Beta", 1}, {"", 2}, {nullptr, 2}, {"gamma", -1}, {"alph", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        EXPECT_EQ(fields->Find(c.name), c.expected);
    }
}

TEST(CLQFieldListTest, NamesKeepAtMost255Bytes)
{
    RefPtr<CLQFieldList> fields = MakeList();
    const std::string longName(300, 'n');
    (void)fields->AddField(longName.c_str(), BDFieldKind::Text, BDFieldNames::Any);
    EXPECT_EQ(std::string(fields->GetName(0)), longName.substr(0, 255));
    // The field is filed under the shortened name, so the first 255 of the 300 bytes find it.
    EXPECT_EQ(fields->Find(longName.substr(0, 255).c_str()), 0);
}

TEST(CLQFieldListTest, RemoveAllDropsEveryField)
{
    RefPtr<CLQFieldList> fields = MakeList();
    (void)fields->AddField("a", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("b", BDFieldKind::Text, BDFieldNames::Any);
    fields->RemoveAll();
    EXPECT_EQ(fields->GetCount(), 0);
    EXPECT_EQ(fields->Find("a"), -1);
    EXPECT_EQ(fields->AddField("c", BDFieldKind::Int, BDFieldNames::Any), 0);
}

} // namespace
