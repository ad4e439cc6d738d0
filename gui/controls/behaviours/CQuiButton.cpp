/*
 * Makes the button control around a new button widget, or attaches it to an existing one.
 */
#include "gui/controls/behaviours/CQuiButton.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiButton::Create(IBDValueList*)
{
    return AttachNewControl<CQuiButton>(new (std::nothrow) CLQButton(nullptr, 1));
}

CQuiButton::CQuiButton(CLQButton* widget)
{
    AttachWidget(widget);
}
