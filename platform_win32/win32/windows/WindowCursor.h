#pragma once

class CGPCursor;

// Shows the cursor value: a standard number 1-11 as the system cursor of that shape, 0 as
// the arrow, an image object ("IGPBitmap") as an icon cursor of at most 1920 x 1080 of
// its pixels, any other object as the arrow. Null shows the arrow.
void SetCursorFromValue(const CGPCursor* cursor);
