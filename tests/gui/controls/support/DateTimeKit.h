#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QUI/IQuiControl.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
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

// The fake platform with a time of day that the test sets too; hour -1 answers none, as
// does a date with year -1.
class KitClockPlatform final : public FakePlatform
{
public:
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    bool hasDate = true;

    bool GetUtcDate(int32_t* year, int32_t* month, int32_t* day) override
    {
        return hasDate && FakePlatform::GetUtcDate(year, month, day);
    }
    bool GetTimeOfDay(int32_t* h, int32_t* m, int32_t* s) override
    {
        if (hour < 0)
            return false;
        *h = hour;
        *m = minute;
        *s = second;
        return true;
    }
};

// The kit's clock, handed to the library as its platform on first use (the library keeps
// the first platform it is given: a test checks GetPlatform() answers this one).
KitClockPlatform& KitClock();
