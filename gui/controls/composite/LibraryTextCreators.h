#pragma once

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"

// The library's creators of the kinds whose texts are drawn by a rich-text engine of the
// widget's choosing: here the library's own engine. Each takes its kind's arguments (a null
// list as all 0/false) and answers the control with one reference, or null.
IQuiControl* CreateLibraryCalendar(IBDValueList* arguments);
IQuiControl* CreateLibraryDate(IBDValueList* arguments);
IQuiControl* CreateLibraryTime(IBDValueList* arguments);
IQuiControl* CreateLibraryYearMonth(IBDValueList* arguments);
IQuiControl* CreateLibraryCombo(IBDValueList* arguments);
IQuiControl* CreateLibraryProgress(IBDValueList* arguments);
IQuiControl* CreateLibraryModular(IBDValueList* arguments);
