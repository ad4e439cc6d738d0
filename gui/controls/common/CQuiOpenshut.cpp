/*
 * Presents an open-shut layout as a control. Most calls on the inner object look the layout up
 * through Section() and pass the work to its head, its body or the layout itself, and a widget
 * that is no such layout gives null, zero, false or no effect. The control's own state is
 * m_chooser, which ties the head to a radio group. SetChooser changes the head's group and the
 * held chooser together, SetOpen selects the head's seat through the chooser, and OnDestroyNow
 * takes the head out of the group while the chooser is still held.
 */
#include "gui/controls/common/CQuiOpenshut.h"

#include <new>

#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiActionButton.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/openshut/CLKLayoutOpenshut.h"
#include "gui/layouts/openshut/CLQOpenshutRadio.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The head's option byte that takes it out of any group.
constexpr uint8_t kHeadOutOfGroup = 1;

IGPWidget2Chooser* RadioGroupOf(CQuiRadioChooser* chooser)
{
    // A null chooser, or one that is another implementation of the interface, gives a null group,
    // and SetChooser then leaves the head without one.
    auto* own = dynamic_cast<CQuiRadioChooserImpl*>(chooser);
    return own != nullptr ? own->GetWidgetChooser() : nullptr;
}

} // namespace

IQuiControl* CQuiOpenshut::Create(IBDValueList* arguments)
{
    return Make(static_cast<uint8_t>(GetFirstArgChar(arguments)));
}

IQuiControl* CQuiOpenshut::Make(uint8_t mode)
{
    // A failed allocation passes null on, so the null result for lack of memory comes out of
    // AttachNewControl.
    return AttachNewControl<CQuiOpenshut>(new (std::nothrow) CLKLayoutOpenshut(mode, 1));
}

CQuiOpenshut::CQuiOpenshut(CLKLayoutOpenshut* section)
{
    AttachWidget(section);
}

CLKLayoutOpenshut* CQuiOpenshut::Section() const
{
    // Looked up afresh on each call and null when the widget is absent or of another type, so
    // callers test the result.
    return dynamic_cast<CLKLayoutOpenshut*>(GetWidget());
}

void CQuiOpenshut::OnDestroyNow()
{
    CLKLayoutOpenshut* section = Section();
    CLQOpenshutRadio* head = section != nullptr ? section->GetToggle() : nullptr;
    if (head != nullptr && m_chooser)
        head->SetRadioGroup(nullptr);
}

// The head's control lives as long as the head: the widget holds it once made.
IQuiControl* CQuiOpenshut::Impl::GetHeadControl()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    CLQOpenshutRadio* head = section != nullptr ? section->GetToggle() : nullptr;
    if (head == nullptr)
        return nullptr;
    // A head that already has a control gives that one back, so asking again does not make a
    // second wrapper.
    if (IQuiControl* made = ControlFromWidget(head, false))
        return made;
    auto* control = new (std::nothrow) CQuiActionButton(head);
    if (control == nullptr)
        return nullptr;
    control->SetKindName("action_button");
    control->SetName("action_button");
    return control->GetInner();
}

IGPWidgetSeat* CQuiOpenshut::Impl::GetHeadSeat()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    // Seat 0 is the head's, and it is also what SetOpen hands to the chooser as the thing to
    // select.
    return section != nullptr ? section->GetSeatAt(0) : nullptr;
}

// The old chooser goes only after the head has let go of its group.
void CQuiOpenshut::Impl::SetChooser(CQuiRadioChooser* chooser)
{
    // This reference covers the case where the chooser passed in is the one already held: the
    // assignment below may then drop the old reference without freeing it. The chooser is stored
    // even when there is no layout.
    RefPtr<CQuiRadioChooser> kept(chooser);
    CLKLayoutOpenshut* section = m_owner->Section();
    if (CLQOpenshutRadio* head = section != nullptr ? section->GetToggle() : nullptr)
        head->SetRadioGroup(RadioGroupOf(chooser));
    m_owner->m_chooser = kept;
}

IQuiControl* CQuiOpenshut::Impl::GetOpenControl()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    return section != nullptr ? ControlFromWidget(section->GetBody(), false) : nullptr;
}

IGPWidgetSeat* CQuiOpenshut::Impl::GetOpenSeat()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    return section != nullptr ? section->GetBodySeat() : nullptr;
}

void CQuiOpenshut::Impl::SetOpenControl(IQuiControl* control)
{
    if (CLKLayoutOpenshut* section = m_owner->Section())
        section->SetBody(WidgetFromControl(control));
}

uint8_t CQuiOpenshut::Impl::GetDirection()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    return section != nullptr ? section->GetOwnDirection() : 0;
}

void CQuiOpenshut::Impl::SetBoxMode(uint8_t mode)
{
    if (CLKLayoutOpenshut* section = m_owner->Section())
        section->SetSizeModeSelector(mode);
}

bool CQuiOpenshut::Impl::IsOpen()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    return section != nullptr && section->IsOpen();
}

void CQuiOpenshut::Impl::SetOpen(bool open)
{
    CLKLayoutOpenshut* section = m_owner->Section();
    if (section == nullptr)
        return;
    // Selecting in the chooser can run other code; this reference keeps the layout alive until
    // SetOpen has been called on it.
    RefPtr<IGPWidgetImpl> protector(section);
    // The selection moves to this head before the section opens. Closing leaves the chooser's
    // selection alone.
    if (open && m_owner->m_chooser)
        m_owner->m_chooser->Select(GetHeadSeat());
    section->SetOpen(open);
}

bool CQuiOpenshut::Impl::IsHeadOptionSet()
{
    CLKLayoutOpenshut* section = m_owner->Section();
    CLQOpenshutRadio* head = section != nullptr ? section->GetToggle() : nullptr;
    // Tests for exactly 1, not for any set value: a state byte of 2 reads as false.
    return head != nullptr && head->GetStateByte() == kHeadOutOfGroup;
}

void CQuiOpenshut::Impl::SetHeadOption(uint8_t option)
{
    CLKLayoutOpenshut* section = m_owner->Section();
    if (CLQOpenshutRadio* head = section != nullptr ? section->GetToggle() : nullptr)
        head->SetStateByte(option);
}
