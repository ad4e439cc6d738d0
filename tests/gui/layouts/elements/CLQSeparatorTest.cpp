/*
 * These tests check how a separator measures, draws and clones itself. The fixture wires a
 * recording painter to the separator through a provider, so a draw travels from the widget over
 * the lookup to the spy, which keeps the rectangle and context it was given. Measuring and cloning
 * are checked by reading values back. The provider has to be detached before the base fixture
 * tears down.
 */
#include "gui/layouts/elements/CLQSeparator.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/layouts/elements/ElementDoubles.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CLQSeparatorTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        provider.answer = &painter;
        separator->SetFirstProvider(&provider);
    }
    void TearDown() override
    {
        separator->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }

    ElementSpyPainter painter{"separator"};
    LoggingProvider provider;
    // Declared last, so it is destroyed before the painter and the provider it points to.
    RefPtr<CLQSeparator> separator = MakeRef<CLQSeparator>(uint8_t{1}, 1u);
};

// The lengths are unsigned bytes measured as they stand; the base adds the margins.
TEST_F(CLQSeparatorTest, MeasuresExactlyItsTwoLengths)
{
    struct Case
    {
        const char* name;
        uint8_t horizontal;
        uint8_t vertical;
        int8_t margin;
    };
    constexpr Case kCases[] = {
        {"200 by 3", 200, 3, 0},
        {"lengths 0", 0, 0, 0},
        {"lengths 255", 255, 255, 0},
        {"with margins", 200, 3, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQSeparator> line = MakeRef<CLQSeparator>(uint8_t{0}, 1u);
        line->SetLength(true, c.horizontal);
        line->SetLength(false, c.vertical);
        EXPECT_EQ(line->GetLength(true), c.horizontal);
        EXPECT_EQ(line->GetLength(false), c.vertical);
        // Starting at -1 lets the zero-length case tell a written 0 from an output left untouched.
        int32_t size[2] = {-1, -1};
        EXPECT_TRUE(line->GetContentSize(nullptr, &size[0], &size[1]));
        EXPECT_EQ(size[0], c.horizontal);
        EXPECT_EQ(size[1], c.vertical);
        line->SetMargins(c.margin, c.margin, c.margin, c.margin);
        line->MeasureSize(nullptr, &size[0], &size[1]);
        // Each axis gains both of its margins: 200 by 3 with margins of 2 gives 204 by 7.
        EXPECT_EQ(size[0], c.horizontal + 2 * c.margin);
        EXPECT_EQ(size[1], c.vertical + 2 * c.margin);
    }
}

TEST_F(CLQSeparatorTest, DirectionAndPainterType)
{
    EXPECT_EQ(separator->GetOwnDirection(), 1);
    separator->SetDirection(2);
    EXPECT_EQ(separator->GetOwnDirection(), 2);
    EXPECT_STREQ(separator->GetPainterType(), "separator");
    EXPECT_EQ(separator->GetPainterManager(), static_cast<CLQPainterManager*>(separator.Get()));
}

// The painter draws in the rectangle less the margins, without item or parameters; a
// draw that skips the children draws nothing.
TEST_F(CLQSeparatorTest, DrawsThroughItsPainterInsideTheMargins)
{
    separator->SetMargins(1, 2, 3, 4);
    SpySurface spy;
    WidgetDrawContext context;
    // Four different margins expose swapped sides: left 10+1, top 10+2, right 110-3 and bottom
    // 30-4 give (11, 12, 107, 26).
    const CGPRect rect(10, 10, 110, 30);
    EXPECT_TRUE(separator->OnDrawChildren(&spy, &rect, &context));
    ASSERT_EQ(painter.draws.size(), 1u);
    EXPECT_EQ(painter.draws[0].rect, CGPRect(11, 12, 107, 26));
    EXPECT_EQ(painter.draws[0].widget, static_cast<IGPWidget*>(separator.Get()));
    EXPECT_EQ(painter.draws[0].item, nullptr);
    EXPECT_FALSE(painter.draws[0].hasParams);

    context.childrenMode = 1;
    EXPECT_FALSE(separator->OnDrawChildren(&spy, &rect, &context));
    // The count is still the one from the full draw above.
    EXPECT_EQ(painter.draws.size(), 1u);
    EXPECT_FALSE(separator->OnDrawChildren(&spy, nullptr, &context));
}

TEST_F(CLQSeparatorTest, ACloneKeepsDirectionAndLengths)
{
    separator->SetLength(true, 200);
    separator->SetLength(false, 3);
    RefPtr<CLQSeparator> copy = RefPtr<CLQSeparator>::Adopt(
        static_cast<CLQSeparator*>(static_cast<IGPWidgetImpl*>(separator->Clone(1))));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetOwnDirection(), 1);
    EXPECT_EQ(copy->GetLength(true), 200);
    EXPECT_EQ(copy->GetLength(false), 3);
    // TearDown detaches only the fixture's separator, so the copy is detached here while the
    // provider still exists.
    copy->SetFirstProvider(nullptr);
}

} // namespace
