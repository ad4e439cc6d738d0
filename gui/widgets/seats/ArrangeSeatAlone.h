#pragma once

#include "GP/ForwardGP.h"

// Arranges one seat by itself in the rectangle, outside any layout and without a window:
// a context of its own (percents 100/100, no window, the first run of each pass, a widget
// state of its own), the horizontal recorder primed with the seat at the rectangle's left
// and width and the vertical one at its top and height, then the seat's horizontal and
// vertical steps. The recorders are borrowed for the call; nothing for a null seat, recorder
// or rectangle. The caret follows the text caret with it; an emerging widget's seat stands
// outside its owner's flow the same way.
void ArrangeSeatAlone(IGPWidgetSeatImpl* seat, IGPSeatRecorder* horizontal, IGPSeatRecorder* vertical,
                      const CGPRect* rect);
