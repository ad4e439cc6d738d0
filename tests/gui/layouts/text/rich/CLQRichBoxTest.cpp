#include "gui/layouts/text/rich/CLQRichBox.h"

#include <climits>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CLQRichBoxTest : public WidgetTest
{
};

TEST_F(CLQRichBoxTest, LineValuesAreZeroPastTheCount)
{
    RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
    for (int32_t index : {0, 5, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(box->GetLineValue(index), 0) << index;
    box->GetLineValues() = {7, 0xFFFF};
    EXPECT_EQ(box->GetLineValue(0), 7);
    EXPECT_EQ(box->GetLineValue(1), 0xFFFF);
    EXPECT_EQ(box->GetLineValue(2), 0);
}

TEST_F(CLQRichBoxTest, StartsWithItsOwnLayouterAndAClearedBlock)
{
    RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
    EXPECT_NE(dynamic_cast<CLQRichBoxLayouterDefault*>(box->GetLayouter()), nullptr);
    for (int i = 0; i < CLQRichBox::kBlockWords; ++i)
        EXPECT_EQ(box->GetLayoutBlock()[i], 0u);
    EXPECT_EQ(box->GetElementStart(), -1);
    EXPECT_TRUE(box->GetElements().empty());

    box->GetLayoutBlock()[8] = 42;
    box->GetLineValues() = {3};
    RefPtr<CLQRichBox> copy = RefPtr<CLQRichBox>::Adopt(static_cast<CLQRichBox*>(box->Clone(0)));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GetLayouter(), box->GetLayouter()) << "each box frees its own";
    EXPECT_NE(dynamic_cast<CLQRichBoxLayouterDefault*>(copy->GetLayouter()), nullptr);
    EXPECT_EQ(copy->GetLayoutBlock()[8], 42u);
    EXPECT_EQ(copy->GetLineValue(0), 3);
}

} // namespace
