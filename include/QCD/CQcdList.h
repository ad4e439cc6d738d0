#pragma once

#include "QCD/QcdClass.h"

class IGPWidgetSeat;
class IQXVGui;
class IQuiControl;
class IQuiListBase;

// List columns with resizable headers. No state; a null toolkit object, list or header
// answers null. The user-interface thread only.
class QXV_QCD_CLASS CQcdList
{
public:
    CQcdList() = default;
    CQcdList(const CQcdList&) = default;
    CQcdList& operator=(const CQcdList&);
    CQcdList& operator=(CQcdList&&);

    // The header as the list's next column: fixed at the width (clamped to 6..1024, the
    // range the user can drag it in), or filling for -1; answers the column seat.
    static IGPWidgetSeat* AddColumn(IQXVGui* gui, IQuiListBase* list, IQuiControl* header, int width,
                                    char alignment, bool resizable, bool withSeparator, unsigned color1,
                                    unsigned color2);
    static IGPWidgetSeat* AddColumn(IQXVGui* gui, IQuiListBase* list, const char* text, int width,
                                    char alignment);
    static IQuiControl* CreateColumnHeader(IQXVGui* gui, const char* text, char alignment);
};
