/*
 * Builds a mouse-side and a keyboard-side event record and checks each field the callers rely on
 * right after construction. Neither test dispatches anything; they pin the order of the
 * constructor arguments and the starting values of the remaining fields.
 */
#include <gtest/gtest.h>

#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"

namespace {

TEST(CWidgetInputEventTest, TheConstructorKeepsItsArgumentsAndClearsTheRest)
{
    WindowWidgetContext context;
    // Invented addresses, different from each other so that swapped arguments would show. They are
    // compared, never followed.
    auto* horizontal = reinterpret_cast<IGPSeatRecorder*>(0x10);
    auto* vertical = reinterpret_cast<IGPSeatRecorder*>(0x20);
    auto* styles = reinterpret_cast<IGPStyleSheetStack*>(0x30);
    auto* path = reinterpret_cast<IGPWidgetSeatPath*>(0x40);
    const CWidgetInputEvent event(kInputDragDrop, 3, 1, 0x1234, &context, horizontal, vertical, 0x89ABCDEF,
                                  0x5000, styles, path, 9);
    EXPECT_EQ(event.kind, kInputDragDrop);
    EXPECT_EQ(event.detail, 3);
    EXPECT_EQ(event.button, 1);
    EXPECT_EQ(event.value, 0x1234);
    EXPECT_EQ(event.windowContext, &context);
    EXPECT_EQ(event.recorders.horizontal, horizontal);
    EXPECT_EQ(event.recorders.vertical, vertical);
    // The keyboard state keeps all 32 bits.
    EXPECT_EQ(event.keyState, 0x89ABCDEFu);
    EXPECT_EQ(event.extra, 0x5000u);
    EXPECT_EQ(event.styleSheets, styles);
    EXPECT_EQ(event.seatPath, path);
    EXPECT_EQ(event.flag, 9);
    // The one field outside the arguments that starts at 1; the others checked below start at
    // zero, null or empty.
    EXPECT_EQ(event.includeInactive, 1);
    EXPECT_EQ(event.secondLayer, 0);
    EXPECT_EQ(event.captureSlot, nullptr);
    EXPECT_EQ(event.currentWidget, nullptr);
    EXPECT_EQ(event.resultWidget, nullptr);
    EXPECT_EQ(event.resultSeat, nullptr);
    EXPECT_TRUE(event.rect.IsEmpty());
    EXPECT_TRUE(event.floatingSeats.empty());
}

TEST(CWidgetKeyEventTest, TheStateIsZeroButTheEnableBytesAndTheMark)
{
    WindowWidgetContext context;
    auto* window = reinterpret_cast<IGPWindow*>(0x10);
    auto* root = reinterpret_cast<IGPWidget2*>(0x20);
    const CWidgetKeyEvent record(window, 1, &context, root);
    EXPECT_EQ(record.handled, 0);
    EXPECT_EQ(record.dispatch, 0);
    EXPECT_EQ(record.window, window);
    EXPECT_EQ(record.windowContext, &context);
    EXPECT_EQ(record.root, root);
    const WidgetStateRecord& s = record.state;
    // Listed in the same order as the expected values, so a failing index names the field: 4 and 5
    // are the enable bytes and 9 is the mark.
    const uint8_t bytes[] = {s.display,          s.focus,   s.reserved, s.selected,   s.enabled,
                             s.inheritedEnabled, s.clicked, s.hover,    s.mouseState, s.mark};
    const uint8_t expected[] = {0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    // The elements are single bytes, so sizeof gives their number, 10.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
    EXPECT_EQ(s.styleSheets, nullptr);
}

} // namespace
