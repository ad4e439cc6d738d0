/*
 * Checks that a ruler draws through a painter obtained from its provider and that the painter can
 * read the ruler's state while drawing. The spy painter reaches the ruler through the painter
 * context and notes its direction, thumb position and rectangle. It also notes how many calls the
 * shared spy surface has already logged, which places the painter's turn among the ruler's own
 * surface calls.
 */
#include "gui/layouts/elements/CLQRuler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidget2.h"
#include "GP/PainterContext.h"
#include "common/object/MakeRef.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/ArrangeWidget.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A "ruler" painter that notes, at each draw, the widget's direction and thumb position
// and how many surface calls came before it.
class RulerSpyPainter final : public CLQPainterImpl<IGPPainter>
{
public:
    explicit RulerSpyPainter(SpySurface& spy) : CLQPainterImpl("ruler", "ruler"), m_spy(spy) {}

    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // The context's widget is first taken as IGPWidget2, then checked at run time; 255 and -1
        // mark a widget that is no slider.
        auto* slider = dynamic_cast<CLMMoveSlider*>(static_cast<IGPWidget2*>(context->widget));
        directions.push_back(slider != nullptr ? slider->GetDirection() : 255);
        positions.push_back(slider != nullptr ? slider->GetPos() : -1);
        rects.push_back(*rect);
        callsBefore.push_back(m_spy.calls.size());
    }

    std::vector<uint8_t> directions;
    std::vector<int32_t> positions;
    std::vector<CGPRect> rects;
    std::vector<size_t> callsBefore;

private:
    SpySurface& m_spy;
};

class CLQRulerTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // The provider is a plain member of the fixture, so the ruler drops its pointer to it
        // before the common tear-down runs.
        ruler->SetFirstProvider(nullptr);
        WidgetTest::TearDown();
    }

    // The surface is declared before the painter, which is built with a reference to it.
    SpySurface spy;
    RulerSpyPainter painter{spy};
    LoggingProvider provider;
    RefPtr<CLQRuler> ruler = RefPtr<CLQRuler>::Adopt(new CLQRuler(1));
};

// The painter draws first, inside the ruler's clip, and learns the direction and the thumb.
TEST_F(CLQRulerTest, ThePainterGetsTheDirectionAndThumbPosition)
{
    provider.answer = &painter;
    ruler->SetFirstProvider(&provider);
    const CGPRect area(0, 0, 20, 200);
    ArrangeWidget(ruler.Get(), &area, 0, nullptr);
    EXPECT_TRUE(ruler->SetPos(37, false));
    WidgetDrawContext context;
    context.clip = area;
    context.rect = area;
    EXPECT_TRUE(ruler->OnDrawChildren(&spy, &area, &context));
    ASSERT_EQ(painter.directions.size(), 1u);
    EXPECT_EQ(painter.directions[0], 1);
    EXPECT_EQ(painter.positions[0], 37);
    EXPECT_EQ(painter.rects[0], area);
    ASSERT_FALSE(spy.calls.empty());
    // rfind with position 0 matches only at the start of the text, so the log must open with the
    // clip and close with its end. The one call counted before the painter is therefore
    // BeginClipRegion.
    EXPECT_EQ(spy.calls.front().rfind("BeginClipRegion", 0), 0u);
    EXPECT_EQ(spy.calls.back().rfind("EndClip", 0), 0u);
    EXPECT_EQ(painter.callsBefore[0], 1u);
    EXPECT_STREQ(ruler->GetPainterType(), "ruler");
    EXPECT_EQ(ruler->GetPainterManager(), static_cast<CLQPainterManager*>(ruler.Get()));
}

TEST_F(CLQRulerTest, ASkippedContentDrawsNothing)
{
    provider.answer = &painter;
    ruler->SetFirstProvider(&provider);
    WidgetDrawContext context;
    context.childrenMode = 1;
    const CGPRect area(0, 0, 20, 200);
    EXPECT_FALSE(ruler->OnDrawChildren(&spy, &area, &context));
    EXPECT_TRUE(painter.directions.empty());
    EXPECT_TRUE(spy.calls.empty());
}

} // namespace
