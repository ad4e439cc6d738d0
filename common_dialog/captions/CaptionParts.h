#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"

class IGPBrushStyle;
class IQXVGui;
class IQuiControl;

// The parts of caption bars shared by the caption factories.

// Caption button images carry this key colour where they touch their edges.
inline constexpr uint32_t kQcdCaptionKey = 0xff8000ff;

// The caption background's brush: an active-state style of two gradients.
RefPtr<IGPBrushStyle> QcdMakeCaptionStyle(IQXVGui* gui);
// A background with the caption style and the insets around the control, which fills it
// horizontally; null without toolkit.
RefPtr<IQuiControl> QcdWrapCaption(IQXVGui* gui, IQuiControl* content, int8_t left, int8_t top, int8_t right,
                                   int8_t bottom);
// The logo picture "logo": "logo.png" when it loads, else "main.ico".
RefPtr<IQuiControl> QcdMakeLogo(IQXVGui* gui);
// A state bundle (65) of a picture per mouse state and, inactive, a grey control over the
// normal image; part names from the stem ("min": "image_min", ... "states_min").
RefPtr<IQuiControl> QcdMakeStateSet(IQXVGui* gui, const char* stem, const char* normal, const char* over,
                                    const char* pushed, bool keyed);
