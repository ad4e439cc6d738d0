#include "gui/layouts/text/rich/CLQRichBox.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/support/TestArrange.h"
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

// The box's own wrap settings reach its layouter: five children 30 x 10 measure as one
// line, two a line or lines of at most 100 px, and a clone wraps as its source.
TEST_F(CLQRichBoxTest, TheWrapSettingsReachTheLayouter)
{
    struct Case
    {
        const char* name;
        uint8_t mode;
        int32_t count;
        int16_t interval;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        {"one line", 0, 0, 0, 150, 10},
        {"two a line", 1, 2, 0, 60, 30},
        {"at 100 px", 2, 100, 0, 90, 20},
        {"at 100 px, 5 px between lines", 2, 100, 5, 90, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQRichBox> box = MakeRef<CLQRichBox>();
        std::vector<RefPtr<SizedLeaf>> leaves;
        for (int i = 0; i < 5; ++i) {
            leaves.push_back(MakeRef<SizedLeaf>(30, 10));
            ASSERT_NE(box->InsertChild(leaves.back().Get(), false), nullptr);
        }
        box->SetWrap(c.mode, c.count);
        box->SetLineInterval(c.interval);
        ArrangeContext context;
        int32_t size[2] = {-1, -1};
        EXPECT_TRUE(box->GetContentSize(&context, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.width);
        EXPECT_EQ(size[1], c.height);
        RefPtr<CLQRichBox> copy = RefPtr<CLQRichBox>::Adopt(static_cast<CLQRichBox*>(box->Clone(0)));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetWrapMode(), c.mode);
        EXPECT_EQ(copy->GetWrapCount(), c.count);
        EXPECT_EQ(copy->GetLineInterval(), c.interval);
    }
}

} // namespace
