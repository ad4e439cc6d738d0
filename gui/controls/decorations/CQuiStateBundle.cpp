/*
 * Puts a control in front of a state-bundle widget and turns short lists of state values into the
 * record that selects a page. The named setters of the inner object fix the values they do not
 * take and pass a StateValues to the first SetPage, which fills a WidgetStateRecord; the second
 * SetPage hands that record and the control's widget to the bundle. The getters go to the bundle
 * directly. The inner object fetches the bundle anew through Bundle() on each call and returns
 * null when there is none.
 */
#include "gui/controls/decorations/CQuiStateBundle.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The enable states of a disabled and of an otherwise inactive control.
constexpr uint8_t kEnableDisabled = 2;
constexpr uint8_t kEnableOther = 3;

} // namespace

IQuiControl* CQuiStateBundle::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiStateBundle>(new (std::nothrow)
                                                 CLQStateBundle(CreatorByteArgument(arguments, 0), 1));
}

CQuiStateBundle::CQuiStateBundle(CLQStateBundle* widget)
{
    AttachWidget(widget);
}

IGPWidgetSeat* CQuiStateBundle::SetPage(const StateValues& values, IQuiControl* control)
{
    // The record is a local, so its address is valid only until the call below returns.
    WidgetStateRecord state;
    state.mouseState = values.mouse;
    state.selected = values.selection;
    state.mark = values.enable;
    state.focus = values.focus;
    state.enabled = values.active;
    state.clicked = values.clicked;
    return SetPage(&state, control);
}

IGPWidgetSeat* CQuiStateBundle::SetPage(const WidgetStateRecord* state, IQuiControl* control)
{
    CLQStateBundle* bundle = Bundle();
    // Without a bundle the control is not even converted to its widget, and the caller gets null.
    return bundle != nullptr ? bundle->SetPageWidget(state, WidgetFromControl(control)) : nullptr;
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetMouseStateControl(uint8_t mouse, IQuiControl* control)
{
    // The order is mouse, selection, enable, focus, active, clicked; mouse 2 gives {2, 0, 1, 0, 1,
    // 0}.
    return m_owner->SetPage({mouse, 0, 1, 0, 1, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetSelectionControl(uint8_t selection, IQuiControl* control)
{
    return m_owner->SetPage({0, selection, 1, 0, 1, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetFocusControl(uint8_t focus, IQuiControl* control)
{
    return m_owner->SetPage({0, 0, 1, focus, 1, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetMouseClickControl(uint8_t mouse, uint8_t clicked,
                                                           IQuiControl* control)
{
    return m_owner->SetPage({mouse, 0, 1, 0, 1, clicked}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetEnableSelectionControl(uint8_t enable, uint8_t selection,
                                                                IQuiControl* control)
{
    // Enable 0 is replaced by 1, so (0, 3) gives {0, 3, 1, 0, 1, 0} and (2, 3) gives {0, 3, 2, 0,
    // 1, 0}. A plain 1 would make the conditional an int, which the braces reject as narrowing.
    return m_owner->SetPage({0, selection, enable != 0 ? enable : uint8_t{1}, 0, 1, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetInactiveSelectionFocusControl(uint8_t selection, uint8_t focus,
                                                                       IQuiControl* control)
{
    return m_owner->SetPage({0, selection, 1, focus, 0, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetDisabledSelectionControl(bool disabled, uint8_t selection,
                                                                  IQuiControl* control)
{
    // Active is 0 either way: true stores enable 2 and false stores 3, so false does not mean an
    // active control.
    return m_owner->SetPage({0, selection, disabled ? kEnableDisabled : kEnableOther, 0, 0, 0}, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetStateControl(const WidgetStateRecord* state, IQuiControl* control)
{
    return m_owner->SetPage(state, control);
}

IGPWidgetSeat* CQuiStateBundle::Impl::SetInactiveMouseSelectionFocusControl(uint8_t mouse, uint8_t selection,
                                                                            uint8_t focus,
                                                                            IQuiControl* control)
{
    return m_owner->SetPage({mouse, selection, 1, focus, 0, 0}, control);
}

IQuiControl* CQuiStateBundle::Impl::GetStateControl(const WidgetStateRecord* state)
{
    CLQStateBundle* bundle = m_owner->Bundle();
    return bundle != nullptr ? ControlFromWidget(bundle->GetWidgetAt(bundle->PageIndexOf(state)), false)
                             : nullptr;
}

IGPWidgetSeat* CQuiStateBundle::Impl::GetStateSeat(const WidgetStateRecord* state)
{
    CLQStateBundle* bundle = m_owner->Bundle();
    return bundle != nullptr ? bundle->GetPageSeat(state) : nullptr;
}

CSeatsArrangeSetting* CQuiStateBundle::Impl::GetArrangeSetting()
{
    CLQStateBundle* bundle = m_owner->Bundle();
    return bundle != nullptr ? bundle->GetArrangeSetting(true) : nullptr;
}
