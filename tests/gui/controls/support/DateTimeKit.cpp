/*
 * Makes date and time controls for tests by looking the kind up in a table of creators and passing
 * each the texts built over the recording engine. The new control then gets its kind name and, if
 * given, its own name.
 */
#include "gui/controls/support/DateTimeKit.h"

#include <cstring>

#include "common/runtime/LQPlatformHolder.h"
#include "gui/controls/composite/CQuiCalendar.h"
#include "gui/controls/composite/CQuiDate.h"
#include "gui/controls/composite/CQuiTime.h"
#include "gui/controls/composite/CQuiYearMonth.h"
#include "gui/layouts/composites/DateTimeTextsOver.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/support/RecordingTextEngine.h"

namespace {

using KitCreator = IQuiControl* (*)(IBDValueList*, const DateTimeTexts&);

struct KitDateTimeKind
{
    const char* kind;
    KitCreator creator;
};

const KitDateTimeKind kKitDateTimeKinds[] = {
    {"calendar", CQuiCalendar::Create},
    {"date", CQuiDate::Create},
    {"time", CQuiTime::Create},
    {"yearmonth", CQuiYearMonth::Create},
};

} // namespace

const DateTimeTexts& KitDateTimeTexts()
{
    return DateTimeTextsOver<RecordingTextEngine>();
}

RefPtr<IQuiControl> MakeKitDateTimeControl(const char* kind, const char* name, IBDValueList* arguments)
{
    for (const KitDateTimeKind& row : kKitDateTimeKinds) {
        // Tested before strcmp, which must not be given null; a null kind thus matches no row and
        // ends in the empty result.
        if (kind == nullptr || std::strcmp(row.kind, kind) != 0)
            continue;
        // Adopt takes over the creator's reference without adding another.
        auto control = RefPtr<IQuiControl>::Adopt(row.creator(arguments, KitDateTimeTexts()));
        if (CQuiControl* outer = OuterFromInterface(control.Get()))
            outer->SetKindName(kind);
        if (control && name != nullptr)
            control->SetName(name);
        return control;
    }
    return {};
}

KitPlatform& KitClock()
{
    return GetKitPlatform();
}
