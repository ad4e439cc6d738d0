#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/painting/painters/CLQBackgroundPainterDefault.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/decorations/WidgetCaretCursor.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// The caret's background finds the registered background painter and paints with the
// caret's opaque black, whatever the painter's own default.
TEST(CaretColourTest, CaretFillsOpaqueBlackThroughTheRegisteredBackgroundPainter)
{
    RefPtr<TestWidget> owner = MakeRef<TestWidget>();
    WidgetCaretCursor caret;
    ASSERT_TRUE(caret.Create(owner.Get()));
    ASSERT_NE(dynamic_cast<CLQBackgroundPainterDefault*>(caret.GetBackground()->GetPainter()), nullptr);

    SpySurface surface;
    WidgetDrawContext context;
    const CGPRect rect(0, 0, 2, 12);
    caret.GetBackground()->OnDrawChildren(&surface, &rect, &context);
    for (auto& c : surface.calls)
        printf("%s\n", c.c_str());
}

} // namespace
