/*
 * Checks that colouring a text caret does not leak into other backgrounds through the painter they
 * share. Each case makes a caret in a different way and puts an ordinary background next to it
 * while a provider offers the shared painter. The colours are then compared twice: on the brushes
 * of the painters, and in the fill calls that a recording surface collects when the two
 * backgrounds are drawn.
 */
#include "gui/widgets/decorations/WidgetCaretCursor.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPPainterBackground.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/CaretMark.h"
#include "gui/widgets/support/TestWidgets.h"
#include "gui/widgets/words/EditorCaret.h"

namespace widget_caret_cursor_test {

// The three colours differ from one another, so a colour that ends up in the wrong brush is
// noticed.
constexpr uint32_t kSharedColour = 0xFFC0C0C0;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kTint = 0xFF2050E0;

// The colours of the fills a draw of the background over (0,0)-(2,12) makes.
std::vector<uint32_t> FillColours(CLWBackground* background)
{
    SpySurface surface;
    WidgetDrawContext context;
    // The same numbers appear in the text prefix searched for below. Change both together, or no
    // fill will match and the list stays empty.
    const CGPRect rect(0, 0, 2, 12);
    background->OnDrawChildren(&surface, &rect, &context);
    // "FillRect 0,0,2,12,brush(kind,param,AARRGGBB,..."
    const std::string fill = "FillRect 0,0,2,12,brush(";
    std::vector<uint32_t> colours;
    for (const std::string& call : surface.calls)
        if (call.rfind(fill, 0) == 0) {
            // The prefix ends right after the opening bracket. The inner find stops at the comma
            // after the kind, the outer one at the comma after the param, and one further is the
            // first colour digit: in "brush(0,0,FF2050E0" that is 4 characters past the bracket.
            const size_t colour = call.find(',', call.find(',', fill.size()) + 1) + 1;
            colours.push_back(static_cast<uint32_t>(std::stoul(call.substr(colour, 8), nullptr, 16)));
        }
    return colours;
}

// The application's provider answers one background painter for every background. A text
// caret paints its mark through a painter of its own: making it (opaque black) or tinting it
// leaves the shared painter's brush, and so every other background, in their colour.
TEST(WidgetCaretCursorTest, TheCaretTintsAPainterOfItsOwn)
{
    struct Case
    {
        const char* name;
        // Makes the caret of the owner and answers its mark.
        std::function<CLWBackground*(IGPWidgetImpl* owner, EditorCaret& caret)> make;
        uint32_t colour;
    };
    const Case cases[] = {
        {"a widget's caret",
         [](IGPWidgetImpl* owner, EditorCaret& caret) {
             // A failed Create becomes a null mark, which the assertion in the loop turns into a
             // test failure.
             return caret.Create(owner) ? caret.GetBackground() : nullptr;
         },
         kBlack},
        {"an editor's caret",
         [](IGPWidgetImpl* owner, EditorCaret& caret) {
             caret.Bind(owner);
             // The result of Bind is judged by the owner it leaves behind, so a caret that did not
             // take the owner also yields null.
             return caret.GetOwnerWidget() == owner ? caret.GetBackground() : nullptr;
         },
         kBlack},
        {"a caret tinted",
         [](IGPWidgetImpl* owner, EditorCaret& caret) {
             CLWBackground* mark = caret.Create(owner) ? caret.GetBackground() : nullptr;
             TintCaretMark(mark, kTint);
             return mark;
         },
         kTint},
    };
    CLQBackgroundPainterDefault shared;
    CGPBrush* sharedBrush = shared.GetNormalBrush();
    ASSERT_NE(sharedBrush, nullptr);
    SharedPainterProvider provider(&shared);
    // Not used by name again, but it must stay in scope through the loop, where new backgrounds
    // are expected to find the shared painter.
    const ChainedPainterProvider chained(&provider);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so a colour changed by one case cannot spoil the next.
        sharedBrush->SetColor(kSharedColour);
        RefPtr<TestWidget> owner = MakeRef<TestWidget>();
        // Declared after the owner and therefore destroyed before it. The mark is a raw pointer
        // obtained from this caret, so it is used within the same scope.
        EditorCaret caret;
        CLWBackground* mark = c.make(owner.Get(), caret);
        ASSERT_NE(mark, nullptr);
        RefPtr<CLWBackground> elsewhere = MakeRef<CLWBackground>(nullptr, 1);
        // This has to hold first: if ordinary backgrounds did not use the shared painter, its
        // unchanged brush would prove nothing.
        ASSERT_EQ(elsewhere->GetPainter(), &shared) << "the application's background painter";

        auto* painter = dynamic_cast<IGPPainterBackground*>(mark->GetPainter());
        ASSERT_NE(painter, nullptr);
        EXPECT_NE(painter, &shared) << "the caret's painter is its own";
        EXPECT_EQ(painter->GetNormalBrush()->GetColor(), c.colour);
        EXPECT_EQ(sharedBrush->GetColor(), kSharedColour) << "every other background keeps its colour";
        // Comparing whole lists also fixes the number of fills: exactly one over the rectangle, in
        // the expected colour.
        EXPECT_EQ(FillColours(mark), std::vector<uint32_t>{c.colour}) << "the caret fills in its colour";
        EXPECT_EQ(FillColours(elsewhere.Get()), std::vector<uint32_t>{kSharedColour});
    }
}

} // namespace widget_caret_cursor_test
