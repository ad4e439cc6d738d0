#pragma once

#include <cstdint>

#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"

class IGPWidgetSeat;
class IQXVGui;

// The controls the colour panel and the colour button and palette share. Every helper takes
// null and then does nothing or answers null.

// The border colours of a swatch under the pointer and pushed.
inline constexpr uint32_t kQcdSwatchOver = 0xff000080;
inline constexpr uint32_t kQcdSwatchPushed = 0xff008000;

// A positioner of the id over the content, whose marker is a picture of the image.
RefPtr<IQuiControl> QcdMakePositioner(IQXVGui* gui, const char* name, int32_t id, IQuiControl* content,
                                      const char* markerImage);
// Moves the positioner's marker to (x, y); with keepX its horizontal place stays. The marker
// is seated again, so that the positioner is arranged anew.
void QcdPlaceMarker(IQuiControl* positioner, int32_t x, int32_t y, bool moveX);
// A background of the name (found by it) that measures width by height, in a box of its own.
RefPtr<IQuiControl> QcdMakeSwatch(IQXVGui* gui, const char* name, int32_t width, int32_t height);
// The swatch background inside a box QcdMakeSwatch made.
IQuiControl* QcdSwatchFace(IQuiControl* box);
// The seat measures width by height around a widget that measures nothing.
void QcdFixSize(IGPWidgetSeat* seat, int32_t width, int32_t height);
// A border of the insets whose colour follows the pointer: normal, over and pushed.
RefPtr<IQuiControl> QcdMakeStateBorder(IQXVGui* gui, uint32_t normal, int8_t insets);
// A button holding a state border (insets 1) around a swatch of the name and size.
RefPtr<IQuiControl> QcdMakeSwatchButton(IQXVGui* gui, const char* name, int32_t width, int32_t height,
                                        uint32_t borderColor);
// The swatch (a background) shows the colour.
void QcdSetSwatchColor(IQuiControl* swatch, uint32_t color);
