#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/composites/DateTimeTexts.h"

// The date and time kinds of the control test kit: made over the recording text engine,
// as the library's creators will make them over its own engine, with the clock of the
// kit's platform.

// The text makers over the recording engine.
const DateTimeTexts& KitDateTimeTexts();
// A "calendar", "date", "time" or "yearmonth" control with one reference for the test,
// named; null for another kind or when it could not be made.
RefPtr<IQuiControl> MakeKitDateTimeControl(const char* kind, const char* name,
                                           IBDValueList* arguments = nullptr);

// The kit's platform, whose time of day the test sets (see KitPlatform).
KitPlatform& KitClock();
