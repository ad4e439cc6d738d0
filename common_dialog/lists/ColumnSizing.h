#pragma once

#include <cstdint>

class IGPWidgetSeat;

// A list column's seat: filling for the width -1, else fixed at the width kept inside 6 to
// 1024, the range the user drags it in; aligned horizontally by the alignment.
void QcdSizeColumn(IGPWidgetSeat* column, int width, uint8_t alignment);
