/*
 * Fills a pointer input record from its arguments. What is not passed keeps the class defaults,
 * such as includeInactive 1 and both pass bytes 0, so the first widget that calls RunPasses starts
 * the walk.
 */
#include "gui/widgets/core/CWidgetInputEvent.h"

CWidgetInputEvent::CWidgetInputEvent(uint8_t kind, uint8_t detail, uint8_t button, uint16_t value,
                                     WindowWidgetContext* windowContext, IGPSeatRecorder* horizontal,
                                     IGPSeatRecorder* vertical, uint32_t keyState, uintptr_t extra,
                                     IGPStyleSheetStack* styleSheets, IGPWidgetSeatPath* seatPath,
                                     uint8_t flag)
    : keyState(keyState), recorders{horizontal, vertical}, seatPath(seatPath), windowContext(windowContext),
      extra(extra), kind(kind), detail(detail), button(button), value(value), flag(flag),
      styleSheets(styleSheets)
{
}
