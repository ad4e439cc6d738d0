/*
 * Checks the stored values of a text style and the two decoration types it copies, border pens and
 * shading. Setters copy what they are given, so the caller keeps its own object and may drop it
 * afterwards. Border pens keep entries only for slots in use, with a bit mask telling which ones
 * exist, and are reference counted by hand. Reading a slot and creating one treat numbers out of
 * range differently.
 */
#include <gtest/gtest.h>

#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/painting/styles/CGPShading.h"
#include "gui/painting/styles/CGPTextStyle.h"

namespace {

TEST(CGPTextStyleTest, DefaultsAndAddressing)
{
    auto style = RefPtr<CGPTextStyle>::Adopt(new CGPTextStyle());
    EXPECT_EQ(style->GetAlign(true), 1);
    EXPECT_EQ(style->GetAlign(false), 3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(style->GetSetting4(i), 0);
    EXPECT_EQ(style->GetSetting(0) + style->GetSetting(1) + style->GetSetting(2) + style->GetExtra(), 0);
    EXPECT_EQ(style->GetBorderPens(), nullptr);
    EXPECT_EQ(style->GetShading(), nullptr);
    EXPECT_EQ(style->GetCover(), nullptr);

    // Both alignments share one byte, true in the low four bits and false in the high four. From
    // 0x31 the low half becomes 7, giving 0x37; the 1 in the high half of 0x17 is dropped.
    EXPECT_EQ(style->SetAlign(true, 0x17), 0x37);
    EXPECT_EQ(style->GetAlign(true), 7);
    // The low half of 0xF2 goes into the high half of the byte and the 7 stays: 0x27.
    EXPECT_EQ(style->SetAlign(false, 0xF2), 0x27);

    style->SetSetting4(7, 9);
    // An index outside 0 to 3 means slot 0; it does not wrap, as 7 would then be slot 3.
    EXPECT_EQ(style->GetSetting4(0), 9);
    style->SetSetting4(-3, 4);
    EXPECT_EQ(style->GetSetting4(-1), 4);
    style->SetSetting(2, 5);
    style->SetSetting(9, 6);
    EXPECT_EQ(style->GetSetting(2), 5);
    EXPECT_EQ(style->GetSetting(0), 6);
}

TEST(CGPTextStyleTest, DecorationsAreCopiedOnSet)
{
    auto style = RefPtr<CGPTextStyle>::Adopt(new CGPTextStyle());
    style->SetShading(nullptr);
    EXPECT_EQ(style->GetShading(), nullptr);
    CGPShading shading;
    shading.left = 3;
    style->SetShading(&shading);
    style->SetCover(&shading);
    ASSERT_NE(style->GetShading(), nullptr);
    EXPECT_TRUE(style->GetShading()->IsEqual(&shading));
    EXPECT_NE(style->GetShading(), &shading);
    // Null is ignored and does not clear the shading set before.
    style->SetShading(nullptr);
    EXPECT_EQ(style->GetShading()->left, 3);

    CGPBorderPens* pens = new CGPBorderPens(1);
    pens->Ensure(4)->width = 2;
    style->SetBorderPens(pens);
    ASSERT_NE(style->GetBorderPens(), nullptr);
    EXPECT_TRUE(style->GetBorderPens()->IsEqual(pens));
    // Gives back the one reference the object was constructed with.
    pens->Release();
}

TEST(CGPBorderPensTest, EnsureInsertsAtThePackedPlace)
{
    CGPBorderPens* pens = new CGPBorderPens(1);
    // Slot 0 exists from the start, so Ensure(0) below finds it and adds nothing.
    EXPECT_EQ(pens->GetMask(), 0x01);
    pens->Ensure(3)->color = 0xFF000003;
    pens->Ensure(0)->color = 0xFF000000;
    // Slot 1 comes last but belongs between 0 and 3, so both neighbours must keep their colours
    // through the insertion.
    pens->Ensure(1)->color = 0xFF000001;
    // Bits 0, 1 and 3 give 1 + 2 + 8 = 0x0B.
    EXPECT_EQ(pens->GetMask(), 0x0B);
    CGPPen pen;
    for (int slot : {0, 1, 3}) {
        SCOPED_TRACE(slot);
        // A present slot of width 0 answers false, yet the pen is still filled in.
        EXPECT_FALSE(pens->GetPen(slot, &pen)); // width 0
        EXPECT_EQ(pen.color, 0xFF000000u + slot);
        EXPECT_EQ(pen.endCap, 2);
    }
    EXPECT_EQ(pens->Ensure(-4), pens->Ensure(0));
    // Too large a number goes to slot 5, as the Has check shows, while a negative one goes to slot
    // 0. The new entry starts with colour 0.
    EXPECT_EQ(pens->Ensure(99)->color, 0u);
    EXPECT_TRUE(pens->Has(5));
    pens->Release();
}

TEST(CGPBorderPensTest, SlotsOutsideTheTableAreAbsent)
{
    CGPBorderPens* pens = new CGPBorderPens(1);
    CGPBorderPens::Entry* entry = pens->Ensure(2);
    entry->style = 0x83;
    entry->width = 4;
    entry->firstInset = 1;
    entry->secondInset = 2;
    entry->color = 0xFF123456;
    CGPPen pen;
    pen.Set(9, 9, 9, 9);
    EXPECT_TRUE(pens->GetPen(2, &pen));
    // Bit 7 of the stored style is left out of the pen: 0x83 becomes 3.
    EXPECT_EQ(pen.style, 3);
    EXPECT_EQ(pen.width, 4);
    EXPECT_EQ(pens->GetInset(2, false), 1);
    EXPECT_EQ(pens->GetInset(2, true), 2);
    pen.Set(9, 9, 9, 9);
    EXPECT_FALSE(pens->GetPen(4, &pen));
    // For an absent slot the pen keeps its old values, unlike a present slot of width 0.
    EXPECT_EQ(pen.style, 9);
    EXPECT_FALSE(pens->Has(8));
    // Queries do not move a number into range as Ensure does; they report the slot as absent.
    EXPECT_FALSE(pens->Has(-1));
    EXPECT_FALSE(pens->GetPen(9, &pen));
    EXPECT_EQ(pens->GetInset(-1, true), 0);
    EXPECT_FALSE(pens->GetPen(2, nullptr));
    pens->Release();
}

TEST(CGPBorderPensTest, EqualityIgnoresBitSevenAndCopyKeepsTheCount)
{
    CGPBorderPens* a = new CGPBorderPens(1);
    CGPBorderPens* b = new CGPBorderPens(1);
    a->Ensure(1)->style = 0x05;
    b->Ensure(1)->style = 0x85;
    // 0x05 and 0x85 differ only in bit 7, which does not count.
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_FALSE(a->IsEqual(nullptr));
    b->Ensure(1)->width = 1;
    EXPECT_FALSE(a->IsEqual(b));
    b->AddRef();
    a->CopyFrom(b);
    a->CopyFrom(a);
    a->CopyFrom(nullptr);
    EXPECT_TRUE(a->IsEqual(b));
    // Copying takes over the entries but not the count: b stands at 2 here and a stays at 1.
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_EQ(b->GetRefCount(), 2);
    b->Release();
    b->Release();
    a->Release();
}

TEST(CGPShadingTest, DeflateAndEquality)
{
    CGPShading shading;
    shading.left = 1;
    shading.top = 2;
    shading.right = 3;
    shading.bottom = 4;
    CGPRect rect(0, 0, 10, 10);
    shading.Deflate(rect);
    // Left and top move inwards by 1 and 2, right and bottom by 3 and 4: 10 - 3 = 7 and 10 - 4 =
    // 6.
    EXPECT_EQ(rect, CGPRect(1, 2, 7, 6));
    CGPShading copy;
    EXPECT_FALSE(copy.IsEqual(&shading));
    copy.CopyFrom(&shading);
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.IsEqual(&shading));
    EXPECT_FALSE(copy.IsEqual(nullptr));
}

} // namespace
