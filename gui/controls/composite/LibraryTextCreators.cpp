/*
 * Binds the creators to the CLQWidgetTexter engine in two ways. The calendar, date, time and
 * year-month kinds get it at run time, as a DateTimeTexts object, while combo, progress and
 * modular take it as a template argument. Choosing another engine therefore means changing both.
 */
#include "gui/controls/composite/LibraryTextCreators.h"

#include "gui/controls/common/CQuiCombo.h"
#include "gui/controls/common/CQuiProgress.h"
#include "gui/controls/composite/CQuiCalendar.h"
#include "gui/controls/composite/CQuiDate.h"
#include "gui/controls/composite/CQuiTime.h"
#include "gui/controls/composite/CQuiYearMonth.h"
#include "gui/controls/elements/CQuiModular.h"
#include "gui/layouts/composites/DateTimeTextsOver.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"

namespace {

// The one place that names the engine for the four date and time kinds, which keeps them on the
// same one.
const DateTimeTexts& LibraryDateTimeTexts()
{
    return DateTimeTextsOver<CLQWidgetTexter>();
}

} // namespace

IQuiControl* CreateLibraryCalendar(IBDValueList* arguments)
{
    return CQuiCalendar::Create(arguments, LibraryDateTimeTexts());
}

IQuiControl* CreateLibraryDate(IBDValueList* arguments)
{
    return CQuiDate::Create(arguments, LibraryDateTimeTexts());
}

IQuiControl* CreateLibraryTime(IBDValueList* arguments)
{
    return CQuiTime::Create(arguments, LibraryDateTimeTexts());
}

IQuiControl* CreateLibraryYearMonth(IBDValueList* arguments)
{
    return CQuiYearMonth::Create(arguments, LibraryDateTimeTexts());
}

IQuiControl* CreateLibraryCombo(IBDValueList* arguments)
{
    return CQuiCombo::CreateOver<CLQWidgetTexter>(arguments);
}

IQuiControl* CreateLibraryProgress(IBDValueList* arguments)
{
    return CQuiProgress<CLQWidgetTexter>::Create(arguments);
}

IQuiControl* CreateLibraryModular(IBDValueList* arguments)
{
    return CQuiModular<CLQWidgetTexter>::Create(arguments);
}
