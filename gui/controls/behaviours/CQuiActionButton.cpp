/*
 * Builds the action-button control around a new widget and gives that same widget to the binding
 * mix-in as the holder of the targets.
 */
#include "gui/controls/behaviours/CQuiActionButton.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiActionButton::Create(IBDValueList*)
{
    return AttachNewControl<CQuiActionButton>(new (std::nothrow) CLQActionButton(nullptr, 1));
}

CQuiActionButton::CQuiActionButton(CLQActionButton* widget)
{
    AttachWidget(widget);
}

IGPWidget* CQuiActionButton::GetActionButtonWidget()
{
    return GetWidget();
}
