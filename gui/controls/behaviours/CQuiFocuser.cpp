/*
 * Creates a focuser widget with its control and translates the focuser interface into calls on
 * that widget, which keeps all the state. The owner looks the widget up again on each call, so
 * once it is gone getters answer null, 0 or false and setters do nothing.
 */
#include "gui/controls/behaviours/CQuiFocuser.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiFocuser::Create(IBDValueList*)
{
    return AttachNewControl<CQuiFocuser>(new (std::nothrow) CLQFocuser(nullptr, 1));
}

CQuiFocuser::CQuiFocuser(CLQFocuser* widget)
{
    AttachWidget(widget);
}

IGPPainter* CQuiFocuser::Impl::GetPainter()
{
    CLQFocuser* focuser = m_owner->Focuser();
    // The painter comes from the manager class's static lookup for this widget, at index 0, while
    // GetPainterManager asks the widget itself.
    return focuser != nullptr ? CGPPainterManager::GetWidgetPainter(focuser, 0) : nullptr;
}

IGPPainterManager* CQuiFocuser::Impl::GetPainterManager()
{
    CLQFocuser* focuser = m_owner->Focuser();
    return focuser != nullptr ? focuser->GetPainterManager() : nullptr;
}

bool CQuiFocuser::Impl::GetFocusBit()
{
    CLQFocuser* focuser = m_owner->Focuser();
    return focuser != nullptr && focuser->IsFocused();
}

bool CQuiFocuser::Impl::HasFocus()
{
    CLQFocuser* focuser = m_owner->Focuser();
    // A separate question from GetFocusBit: that one reads IsFocused, this one IsFocusVisible, so
    // the two may differ.
    return focuser != nullptr && focuser->IsFocusVisible();
}

bool CQuiFocuser::Impl::IsDisabled()
{
    CLQFocuser* focuser = m_owner->Focuser();
    return focuser != nullptr && focuser->IsSuppressed();
}

void CQuiFocuser::Impl::SetDisabled(bool disabled)
{
    if (CLQFocuser* focuser = m_owner->Focuser())
        focuser->SetSuppressed(disabled);
}

uint8_t CQuiFocuser::Impl::GetFocusOrder()
{
    CLQFocuser* focuser = m_owner->Focuser();
    // The order is the widget's key. As 0 is also the answer without a widget, it does not prove
    // that 0 was set.
    return focuser != nullptr ? focuser->GetKey() : 0;
}

void CQuiFocuser::Impl::SetFocusOrder(uint8_t order)
{
    if (CLQFocuser* focuser = m_owner->Focuser())
        focuser->SetKey(order);
}

bool CQuiFocuser::Impl::GetDrawMark()
{
    CLQFocuser* focuser = m_owner->Focuser();
    return focuser != nullptr && focuser->GetDrawMark();
}

void CQuiFocuser::Impl::SetDrawMark(bool draw)
{
    if (CLQFocuser* focuser = m_owner->Focuser())
        focuser->SetDrawMark(draw);
}

bool CQuiFocuser::Impl::GetFocusOnPress()
{
    CLQFocuser* focuser = m_owner->Focuser();
    return focuser != nullptr && focuser->GetFocusOnPress();
}

void CQuiFocuser::Impl::SetFocusOnPress(bool onPress)
{
    if (CLQFocuser* focuser = m_owner->Focuser())
        focuser->SetFocusOnPress(onPress);
}
