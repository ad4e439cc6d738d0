/*
 * Makes the inset control, over a new buddy widget or one handed to it.
 */
#include "gui/controls/layouts/CQuiInset.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiInset::Create(IBDValueList*)
{
    return AttachNewControl<CQuiInset>(new (std::nothrow) CLQWidgetBuddy(nullptr, 1));
}

CQuiInset::CQuiInset(CLQWidgetBuddy* widget)
{
    AttachWidget(widget);
}
