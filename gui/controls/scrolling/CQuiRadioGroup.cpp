/*
 * Makes a radio group control together with its chooser and keeps the widget and the control
 * pointing at the same selection.
 */
#include "gui/controls/scrolling/CQuiRadioGroup.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/elements/CLQRadioGroup.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"

IQuiControl* CQuiRadioGroup::Create(IBDValueList*)
{
    // The chooser is made first, so a failure here leaves no widget to undo. This local reference
    // ends on return; the group keeps its own, taken in SetChooser.
    auto chooser = RefPtr<CQuiRadioChooser>::Adopt(NewQuiRadioChooser());
    if (!chooser)
        return nullptr;
    IQuiControl* control = AttachNewControl<CQuiRadioGroup>(new (std::nothrow) CLQRadioGroup(1));
    if (auto* group = dynamic_cast<IQuiRadioGroup*>(control))
        group->SetChooser(chooser.Get());
    return control;
}

CQuiRadioGroup::CQuiRadioGroup(CLQRadioGroup* widget)
{
    AttachWidget(widget);
}

void CQuiRadioGroup::OnDestroyNow()
{
    // Called on the widget directly, so m_chooser stays set and is released later with the
    // control's members.
    if (CLQRadioGroup* group = Group())
        group->SetChooser(nullptr);
}

CLQRadioGroup* CQuiRadioGroup::Group()
{
    return dynamic_cast<CLQRadioGroup*>(GetWidget());
}

// The widget takes the new chooser first; the new one is held before the old one goes.
void CQuiRadioGroup::Impl::SetChooser(CQuiRadioChooser* chooser)
{
    if (CLQRadioGroup* group = m_owner->Group())
        group->SetChooser(RadioWidgetChooserOf(chooser));
    RefPtr<CQuiRadioChooser> held(chooser);
    m_owner->m_chooser = held;
}
