/*
 * Exercises a brush that holds one kind of data at a time, with flag bits marking which values
 * were set. Copying, Assign and MergeInto pass the data on, and the tests follow the effect on
 * reference counts: ProbeRecord counts the holders of an object, while grid and inset-list blocks
 * carry a countWord that combines a count with flag bits. A counted block is freed with its last
 * brush, so the tests read a block after its brushes are gone only when it is permanent or its
 * count was zeroed by hand.
 */
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/DebugCapture.h"
#include "common/support/ProbeObject.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CGPBrushTest, Construction)
{
    struct Case
    {
        const char* name;
        CGPBrush brush;
        uint32_t flags;
        uint32_t color;
        uint32_t color2;
    };
    // The two flag words differ in bit 0x100 alone. The second colour starts opaque black in one
    // constructor and opaque white in the other.
    const Case cases[] = {
        {"default", CGPBrush(), 0x60001, 0xFF000000, 0xFF000000},
        {"colour", CGPBrush(0xFF0000FF), 0x60101, 0xFF0000FF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.brush.GetFlags(), c.flags);
        EXPECT_EQ(c.brush.GetColor(), c.color);
        EXPECT_EQ(c.brush.GetColor2(), c.color2);
        EXPECT_EQ(c.brush.GetKind(), 1u);
    }
}

TEST(CGPBrushTest, SettersMarkWhatTheySet)
{
    CGPBrush brush;
    // 0x25 is binary 100101; its low five bits are 00101, which is 5. The gradient parameter 31
    // used below is the largest that fits.
    brush.SetParam(0x25); // 5 bits kept
    EXPECT_EQ(brush.GetParam(), 5u);
    EXPECT_EQ(brush.GetFlags() & CGPBrush::kParamSet, CGPBrush::kParamSet);
    brush.SetColor2(0x11);
    brush.SetGradientColor(0x22);
    brush.SetGradientParam(31);
    // SetGradientColor writes the value GetColor reads but has a mark of its own, so IsColorSet
    // stays false until SetColor.
    EXPECT_EQ(brush.GetColor(), 0x22u);
    EXPECT_EQ(brush.GetColor2(), 0x11u);
    EXPECT_EQ(brush.GetParam(), 31u);
    const uint32_t marks = CGPBrush::kColor2Set | CGPBrush::kGradientColorSet | CGPBrush::kGradientParamSet;
    EXPECT_EQ(brush.GetFlags() & marks, marks);
    EXPECT_FALSE(brush.IsColorSet());
    brush.SetColor(0x33);
    EXPECT_TRUE(brush.IsColorSet());
    // Changing the kind clears the data and keeps the colour mark: the colour reads 0 while
    // IsColorSet still answers true.
    brush.SetKind(2);
    EXPECT_EQ(brush.GetKind(), 2u);
    EXPECT_EQ(brush.GetColor(), 0u); // the old kind's data went
    EXPECT_TRUE(brush.IsColorSet());
}

TEST(CGPBrushTest, AssignNullIsOpaqueBlackWithoutMarks)
{
    CGPBrush brush(0xFF00FF00);
    brush.SetKind(2);
    // A null source takes the brush back to the state of a new one, flag word 0x60001 included.
    // SetKind alone would have kept the colour mark.
    brush.Assign(nullptr);
    EXPECT_EQ(brush.GetKind(), 1u);
    EXPECT_EQ(brush.GetColor(), 0xFF000000u);
    EXPECT_EQ(brush.GetColor2(), 0xFF000000u);
    EXPECT_FALSE(brush.IsColorSet());
    EXPECT_EQ(brush.GetFlags(), 0x60001u);
}

TEST(CGPBrushTest, AssignCopiesByKind)
{
    CGPBrush gradient;
    gradient.SetKind(2);
    gradient.SetGradientColor(0x10);
    gradient.SetColor2(0x20);
    gradient.SetGradientParam(3);
    CGPBrush copy(gradient);
    EXPECT_EQ(copy.GetKind(), 2u);
    EXPECT_EQ(copy.GetColor(), 0x10u);
    EXPECT_EQ(copy.GetColor2(), 0x20u);
    EXPECT_EQ(copy.GetParam(), 3u);
    const uint32_t marks = CGPBrush::kGradientColorSet | CGPBrush::kColor2Set | CGPBrush::kGradientParamSet;
    EXPECT_EQ(copy.GetFlags() & marks, marks);
    EXPECT_TRUE(copy == gradient);

    CGPBrush plain(0x44);
    CGPBrush assigned;
    assigned = plain;
    EXPECT_TRUE(assigned == plain);
    const uint32_t colorMarks = CGPBrush::kColorSet | CGPBrush::kParamSet | CGPBrush::kColor2Set;
    EXPECT_EQ(assigned.GetFlags() & colorMarks, colorMarks);
    plain.SetColor(0x45);
    EXPECT_FALSE(assigned == plain);
}

TEST(CGPBrushTest, AssignItselfChangesNothing)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    CGPBrush brush;
    brush.SetObject(probe.Get());
    const uint32_t flags = brush.GetFlags();
    // The test's reference and the brush's make 2. Dropping the old data before copying would lose
    // the object here, because source and target are the same brush.
    brush.Assign(&brush);
    CGPBrush& alias = brush;
    brush = alias;
    EXPECT_EQ(brush.GetFlags(), flags);
    EXPECT_EQ(brush.GetObject(), probe.Get());
    EXPECT_EQ(record.count, 2);
}

// The count runs 1 for the test, 2 with the donor, 3 with the copy, back to 2 when the copy
// changes kind and 1 after DropData. Setting the same object again must not add a count.
TEST(CGPBrushTest, ObjectsAreCounted)
{
    ProbeRecord record;
    RefPtr<IQXVObject> object = MakeRef<ProbeObject>(record);
    CGPBrush donor;
    donor.SetObject(object.Get());
    donor.SetObject(object.Get()); // the same object again
    EXPECT_EQ(record.count, 2);
    EXPECT_EQ(donor.GetKind(), 5u);
    {
        CGPBrush copy(donor);
        EXPECT_EQ(record.count, 3);
        EXPECT_EQ(copy.GetObject(), object.Get());
        copy.SetColor(0x12345678); // a colour never overwrites the held object
        EXPECT_EQ(copy.GetObject(), object.Get());
        copy.SetKind(1);
        EXPECT_EQ(record.count, 2);
    }
    donor.DropData();
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(donor.GetObject(), nullptr);
}

TEST(CGPBrushTest, AttachedObjectTravelsWithAssignAndMerge)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    CGPBrush source(0xFF0000FF);
    source.SetAttached(probe.Get());
    EXPECT_EQ(source.GetFlags() & CGPBrush::kAttachedSet, CGPBrush::kAttachedSet);
    CGPBrush copy(source);
    EXPECT_EQ(copy.GetAttached(), probe.Get());
    EXPECT_EQ(record.count, 3);

    CGPBrush target;
    target.SetKind(2);
    target.SetGradientColor(0x10);
    const uint32_t before = target.GetFlags();
    // The target's kind 2 differs from the source's kind 1, so the target keeps its colour 0x10
    // and gains just the attached object, the fourth reference.
    source.MergeInto(target); // another kind: only the attached object
    EXPECT_EQ(target.GetAttached(), probe.Get());
    EXPECT_EQ(target.GetFlags(), before | CGPBrush::kAttachedSet);
    EXPECT_EQ(target.GetColor(), 0x10u);
    EXPECT_EQ(record.count, 4);
    source.SetAttached(nullptr);
    copy.Assign(nullptr);
    target.Assign(nullptr);
    EXPECT_EQ(record.count, 1);
}

// A style's grid block, counted like the styles make them.
CGPBrushGrid* MakeGrid(uint32_t countWord)
{
    // The block comes from new and its brushes from new[], matching the delete and delete[] that
    // free them in the tests below. No count is taken here; SetGrid adds the first one.
    return new CGPBrushGrid{new CGPBrush[2], 2, countWord, 0};
}

TEST(CGPBrushTest, SharedGridIsCountedAndFreed)
{
    CGPBrushGrid* grid = MakeGrid(0);
    {
        CGPBrush owner;
        owner.SetGrid(grid);
        EXPECT_EQ(grid->countWord, CGPBrushGrid::kCountStep);
        CGPBrush copy(owner);
        EXPECT_EQ(grid->countWord, 2 * CGPBrushGrid::kCountStep);
        EXPECT_TRUE(copy == owner);
        owner.SetGridding(7, true);
        EXPECT_EQ(grid->gridding, 7u);
        // The kOverScroller flag shares the word with the count, so setting or clearing it must
        // leave the two counts as they are. The gridding value lies in the shared block, which
        // both brushes use.
        EXPECT_EQ(grid->countWord, 2 * CGPBrushGrid::kCountStep | CGPBrushGrid::kOverScroller);
        owner.SetGridding(8, false);
        EXPECT_EQ(grid->countWord, 2 * CGPBrushGrid::kCountStep);
    }
    // Freed with the last brush: the leak checker of the native build would see otherwise.
}

// A block that another owner released to 0 while this brush still held it.
void ReleaseAfterTheWrongOwner(CGPBrushGrid* grid)
{
    CGPBrush brush;
    brush.SetGrid(grid);
    // Zeroing the word plays the part of the other owner, so DropData meets a block with no count
    // left to give back.
    grid->countWord = 0;
    brush.DropData();
}

TEST(CGPBrushTest, BlockReleasedByTheWrongOwnerIsAnAssertion)
{
    if (kBuildAssertAction == LQAssertAction::Stop) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_DEATH(ReleaseAfterTheWrongOwner(MakeGrid(0)), "released by an owner that held no count of it");
    }
    // The release build reports it and leaves the block alone rather than free it twice.
    DebugCapture capture(nullptr);
    ContinueAfterAssertions keepGoing;
    CGPBrushGrid* grid = MakeGrid(0);
    ReleaseAfterTheWrongOwner(grid);
    EXPECT_EQ(grid->countWord, 0u);
    EXPECT_NE(capture.GetText().find("released by an owner that held no count of it"), std::string::npos);
    delete[] grid->brushes;
    delete grid;
}

TEST(CGPBrushTest, PermanentBlocksAreNeverCountedOrFreed)
{
    CGPBrushGrid* grid = MakeGrid(CGPBrushGrid::kPermanent);
    auto* list = new CGPBrushInsetList{nullptr, CGPBrushInsetList::kPermanent};
    {
        CGPBrush a;
        a.SetGrid(grid);
        CGPBrush b(a);
        b.Assign(&a);
        EXPECT_EQ(grid->countWord, CGPBrushGrid::kPermanent);
        CGPBrush c;
        c.SetInsetList(list);
        CGPBrush d(c);
        EXPECT_EQ(list->countWord, CGPBrushInsetList::kPermanent);
    }
    // Four brushes have come and gone by now. The words can still be read because permanent blocks
    // outlive their brushes, and the test frees them itself.
    EXPECT_EQ(grid->countWord, CGPBrushGrid::kPermanent);
    EXPECT_EQ(list->countWord, CGPBrushInsetList::kPermanent);
    delete[] grid->brushes;
    delete grid;
    delete list;
}

TEST(CGPBrushTest, SharedInsetListPassesGridding)
{
    auto* inner = new CGPBrushGrid{nullptr, 0, 0, 0};
    auto* node = new CGPBrushInsetNode{1, 2, 3, 4, CGPBrush(), nullptr};
    node->brush.SetGrid(inner);
    // The list starts with the flag and no count, and SetInsetList adds one step beside it.
    // SetGridding reaches the grid of the node's brush only while kPassGridding is set, so 43
    // never arrives and 42 stays.
    auto* list = new CGPBrushInsetList{node, CGPBrushInsetList::kPassGridding};
    {
        CGPBrush brush;
        brush.SetInsetList(list);
        EXPECT_EQ(list->countWord, CGPBrushInsetList::kCountStep | CGPBrushInsetList::kPassGridding);
        brush.SetGridding(42, false);
        EXPECT_EQ(inner->gridding, 42u);
        list->countWord &= ~CGPBrushInsetList::kPassGridding;
        brush.SetGridding(43, false);
        EXPECT_EQ(inner->gridding, 42u);
    }
    // The list, its node and the node's grid went with the brush.
}

TEST(CGPBrushTest, MergeSharesTheGrid)
{
    CGPBrushGrid* grid = MakeGrid(0);
    CGPBrush source;
    source.SetGrid(grid);
    CGPBrush brush;
    // Kind 0 gives way in a merge: the brush takes over the source's grid and counts it, whereas
    // the kind 2 target above kept its own data.
    brush.SetKind(0);
    source.MergeInto(brush);
    EXPECT_EQ(brush.GetGrid(), grid);
    EXPECT_EQ(grid->countWord, 2 * CGPBrushGrid::kCountStep);
    brush.SetGridding(5, true);
    EXPECT_EQ(grid->gridding, 5u);
}

TEST(CGPBrushTest, HeapSharedBrushIsFreedAtZero)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    auto* brush = new CGPBrush();
    brush->SetObject(probe.Get());
    brush->AddRefShared();
    brush->AddRefShared();
    // A new brush already has one share count. Two added and two released bring it back there, so
    // the brush must still hold the probe, whose count is then 2.
    brush->ReleaseShared();
    brush->ReleaseShared();
    EXPECT_EQ(record.count, 2);
    CGPBrush other(0x1);
    brush->Assign(&other); // assignment keeps the share count
    EXPECT_EQ(record.count, 1);
    brush->ReleaseShared(); // the last count frees it
}

} // namespace

// A paragraph fill's insets move each edge of its rectangle; a copy takes them, Assign
// keeps the target's own, and they tell brushes apart.
TEST(CGPBrushTest, InsetsMoveTheEdgesAndTravelWithCopies)
{
    struct Case
    {
        const char* name;
        int8_t insets[4];
        CGPRect expected;
    };
    // The first two insets are added to left and top, the last two subtracted from right and
    // bottom. In the extremes case 10 + 127 = 137 and 110 - 127 = -17, so left passes right and
    // the rectangle stays inverted.
    const Case cases[] = {
        {"none", {0, 0, 0, 0}, CGPRect(10, 20, 110, 70)},
        {"each edge in", {1, 2, 3, 4}, CGPRect(11, 22, 107, 66)},
        {"each edge out", {-1, -2, -3, -4}, CGPRect(9, 18, 113, 74)},
        {"extremes", {127, -128, 127, -128}, CGPRect(137, -108, -17, 198)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGPBrush fill(0xff00ff00U);
        fill.SetInsets(c.insets[0], c.insets[1], c.insets[2], c.insets[3]);
        CGPRect rect(10, 20, 110, 70);
        fill.ApplyInsets(rect);
        EXPECT_EQ(rect, c.expected);
        for (int side = 0; side < 4; ++side)
            EXPECT_EQ(fill.GetInset(side), c.insets[side]) << side;
        EXPECT_EQ(fill.GetInset(4), 0);
        const CGPBrush copy(fill);
        EXPECT_TRUE(copy == fill);
        CGPBrush assigned(0xff00ff00U);
        assigned.Assign(&fill);
        EXPECT_EQ(assigned.GetInset(1), 0);
        // Assign left the target's insets at zero, so the two are equal only when the source has
        // none either.
        EXPECT_EQ(assigned == fill,
                  c.insets[0] == 0 && c.insets[1] == 0 && c.insets[2] == 0 && c.insets[3] == 0);
    }
}
