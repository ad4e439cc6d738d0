#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class CLWBackground;

// The mark a caret's flash blinks: a background without wrapped widget (initial count 1)
// whose painter is its own, a background painter made for it and owned by its painter
// manager. A painter the application's providers answer may be shared by every background,
// which tinting the caret would recolour. Null when memory runs out. User-interface thread
// only.
RefPtr<CLWBackground> MakeCaretMark();

// The mark's painter fills with the colour (ARGB) from then on; nothing for a null mark or
// a painter without a fill brush.
void TintCaretMark(CLWBackground* mark, uint32_t color);
