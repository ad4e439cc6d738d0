#pragma once

#include <cstdint>

class CGPCursor;
class IBDDragData;
class IGPDragSourceCallback;

// Shows the cursor value: a standard number 1-11 as the system cursor of that shape, 0 as
// the arrow, an image object ("IGPBitmap") as an icon cursor of at most 1920 x 1080 of
// its pixels, any other object as the arrow. Null shows the arrow.
void SetCursorFromValue(const CGPCursor* cursor);

// A drag's feedback: the callback chooses a cursor for the effect; false (the system's
// default drag cursors) when it leaves the cursor empty, else that cursor is shown.
bool ShowDragFeedback(IGPDragSourceCallback* callback, IBDDragData* data, uint32_t effect);
