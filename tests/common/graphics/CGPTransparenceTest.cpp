/*
 * Checks a setting that is in one kind at a time: none, an alpha, a value or a counted object. A
 * getter for another kind's content returns its default, 255 for alpha, 0 for the value and null
 * for the object. Copies share the object and add a reference of their own, which GPCountedProbe
 * makes visible.
 */
#include "common/graphics/CGPTransparence.h"

#include <gtest/gtest.h>

#include "common/support/GPCountedProbe.h"

namespace {

TEST(CGPTransparenceTest, NewSettingIsOpaque)
{
    CGPTransparence t;
    EXPECT_EQ(t.GetKind(), CGPTransparence::Kind::None);
    EXPECT_EQ(t.GetAlpha(), 255);
    EXPECT_EQ(t.GetValue(), 0u);
    // The odd start values show that GetObject fills in both bytes even when it returns null.
    uint8_t first = 0xEE;
    uint8_t second = 0xEE;
    EXPECT_EQ(t.GetObject(first, second), nullptr);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 1);
}

TEST(CGPTransparenceTest, EachKindAnswersOnlyItsOwnContent)
{
    CGPTransparence t;
    t.SetAlpha(77);
    EXPECT_EQ(t.GetAlpha(), 77);
    EXPECT_EQ(t.GetValue(), 0u);
    t.SetValue(0x12345678);
    EXPECT_EQ(t.GetKind(), CGPTransparence::Kind::Value);
    EXPECT_EQ(t.GetValue(), 0x12345678u);
    EXPECT_EQ(t.GetAlpha(), 255);
    uint8_t first = 0;
    uint8_t second = 0;
    EXPECT_EQ(t.GetObject(first, second), nullptr);
    EXPECT_EQ(first, 4); // the parameter bytes stay in every kind
}

TEST(CGPTransparenceTest, SetObjectOfTheSameObjectKeepsItAlive)
{
    bool deleted = false;
    auto* image = new GPCountedProbe(&deleted);
    CGPTransparence t;
    t.SetObject(image, 7, 9);
    image->Release(); // the setting now holds the only reference
    // The new reference must be taken before the old one is dropped. With the count at 1,
    // releasing first would delete the object that is about to be stored.
    t.SetObject(image, 3, 2);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(image->GetCount(), 1);
    uint8_t first = 0;
    uint8_t second = 0;
    EXPECT_EQ(t.GetObject(first, second), image);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(t.GetAlpha(), 255);

    t.SetAlpha(10); // leaving kind 3 releases the object
    EXPECT_TRUE(deleted);
}

TEST(CGPTransparenceTest, CopyHoldsItsOwnReference)
{
    bool deleted = false;
    auto* image = new GPCountedProbe(&deleted);
    // Created on the heap so that it can be destroyed in the middle of the test, while its copies
    // live on.
    auto* original = new CGPTransparence();
    original->SetObject(image, 1, 2);
    image->Release();

    CGPTransparence assigned;
    assigned.SetValue(5);
    assigned = *original;
    CGPTransparence constructed(*original);
    EXPECT_EQ(image->GetCount(), 3);

    delete original;
    EXPECT_FALSE(deleted);
    uint8_t first = 0;
    uint8_t second = 0;
    EXPECT_EQ(assigned.GetObject(first, second), image);
    EXPECT_EQ(second, 2);

    const CGPTransparence& self = assigned;
    assigned = self; // self-assignment changes nothing
    EXPECT_EQ(image->GetCount(), 2);
    assigned = CGPTransparence();
    // Replacing the content of assigned brought the count from 2 to 1; this drops the last
    // reference.
    constructed.SetValue(1);
    EXPECT_TRUE(deleted);
}

} // namespace
