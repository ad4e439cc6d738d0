/*
 * Checks what CLQPainterArgs gives a painter from its context. With a property bag, values are
 * read by name; when the bag or the whole context is missing, the reader answers as an empty bag
 * would. The state follows the same idea: a painter gets a record to look at even if the context
 * holds none. The contexts are locals that the readers point at.
 */
#include "gui/painting/painters/CLQPainterArgs.h"

#include "GP/PainterContext.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

#include <gtest/gtest.h>

namespace {

// A missing bag answers what an empty bag answers, name by name.
TEST(CLQPainterArgsTest, AMissingBagReadsAsAnEmptyOne)
{
    auto empty = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    PainterContext withEmpty{0, nullptr, nullptr, nullptr, empty.Get()};
    PainterContext withNone{0, nullptr, nullptr, nullptr, nullptr};
    const CLQPainterArgs bag(&withEmpty);
    const CLQPainterArgs none(&withNone);
    const CLQPainterArgs noContext(nullptr);
    for (const CLQPainterArgs* args : {&none, &noContext}) {
        EXPECT_EQ(args->GetByte("style"), bag.GetByte("style"));
        EXPECT_EQ(args->GetBool("is_widget"), bag.GetBool("is_widget"));
        EXPECT_EQ(args->GetInt("sizer_out"), bag.GetInt("sizer_out"));
        EXPECT_EQ(args->GetInt64("gridding"), bag.GetInt64("gridding"));
        EXPECT_EQ(args->GetRect("brect"), bag.GetRect("brect"));
        const CGPEdge edge = args->GetEdge("edge");
        const CGPEdge expected = bag.GetEdge("edge");
        EXPECT_EQ(edge.left, expected.left);
        EXPECT_EQ(edge.bottom, expected.bottom);
        EXPECT_EQ(args->GetDirection(), 0);
        EXPECT_EQ(args->GetWidget(), nullptr);
    }
    // The loop shows only that the answers agree; this pins the shared answer for a rectangle to
    // all zeros.
    EXPECT_EQ(bag.GetRect("brect"), CGPRect(0, 0, 0, 0));
}

TEST(CLQPainterArgsTest, ANullStateReadsAsAZeroRecordWithoutAStack)
{
    PainterContext context{0, nullptr, nullptr, nullptr, nullptr};
    const CLQPainterArgs args(&context);
    const WidgetStateRecord* state = args.GetState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->mouseState, 0);
    EXPECT_EQ(state->enabled, 0);
    EXPECT_EQ(state->styleSheets, nullptr);
    ASSERT_NE(CLQPainterArgs(nullptr).GetState(), nullptr);

    // A state that the context does hold must come back as the same object, not as a copy, so
    // addresses are compared.
    WidgetStateRecord own;
    context.state = &own;
    EXPECT_EQ(CLQPainterArgs(&context).GetState(), &own);
}

TEST(CLQPainterArgsTest, TheBagsValuesAreRead)
{
    auto bag = RefPtr<CLQBDPropBag>::Adopt(new CLQBDPropBag(CaseFold::On));
    bag->SetRect("brect", CGPRect(5, 6, 7, 8));
    bag->SetEdge("edge", CGPEdge(-2, 3, 4, 5));
    // The value needs more than 32 bits: a read cut to 32 would give 0x23456789 and fail.
    const int64_t gridding = 0x123456789;
    bag->SetInt64("gridding", &gridding);
    PainterContext context{0, nullptr, nullptr, nullptr, bag.Get()};
    const CLQPainterArgs args(&context);
    EXPECT_EQ(args.GetRect("brect"), CGPRect(5, 6, 7, 8));
    EXPECT_EQ(args.GetEdge("edge").left, -2);
    EXPECT_EQ(args.GetInt64("gridding"), gridding);
}

} // namespace
