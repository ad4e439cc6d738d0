/*
 * Makes a multi-seater control over a new widget, or attaches one to a widget already made.
 */
#include "gui/controls/organisers/CQuiMultiSeater.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiMultiSeater::Create(IBDValueList*)
{
    return AttachNewControl<CQuiMultiSeater>(new (std::nothrow) CLOMultiSeater(nullptr, 1));
}

CQuiMultiSeater::CQuiMultiSeater(CLOMultiSeater* widget)
{
    AttachWidget(widget);
}
