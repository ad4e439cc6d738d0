/*
 * Builds and drives two nested flips: the outer one switches between the changer and an alternate
 * control, and the changer's own flip holds the faces. The inner object reaches each level through
 * the owner's lookups, which go from the control's widget to the changer at position 0 and on to
 * its face flip. Each lookup gives null when a level is missing, and the operations then answer
 * null, false or 0, or do nothing.
 */
#include "gui/controls/behaviours/CQuiChanger.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/changer/CLQChanger.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr int32_t kChangerPosition = 0;
constexpr int32_t kAlternatePosition = 1;
// The size mode that fills the flip on both axes.
constexpr uint8_t kFillSizeMode = 7;

// The outer flip with the changer at position 0 and the alternate's empty seat at 1; null
// when memory runs out.
CLKLayoutFlip* MakeChangerFlip()
{
    // Both objects are adopted at once, so every early return below releases what was already
    // made.
    auto flip = RefPtr<CLKLayoutFlip>::Adopt(new (std::nothrow) CLKLayoutFlip(true, false, 1));
    auto changer = RefPtr<CLQChanger>::Adopt(new (std::nothrow) CLQChanger(true, 1));
    // A changer without its face flip is refused here, since faces could never be added to it.
    if (!flip || !changer || changer->GetFlip() == nullptr)
        return nullptr;
    // The changer fills the control as the alternate does, so that a click anywhere on the
    // control reaches it.
    IGPWidgetSeatImpl* seats[] = {flip->InsertChild(changer.Get(), false), flip->AppendEmptySeat()};
    // Braced initializers run left to right, so the changer went in before the empty seat was
    // appended; that order gives them positions 0 and 1.
    for (IGPWidgetSeatImpl* seat : seats) {
        if (seat == nullptr)
            return nullptr;
        seat->SetHorzMode(kFillSizeMode, 0);
        seat->SetVertMode(kFillSizeMode, 0);
    }
    // Gives the flip's reference to the caller; the local changer reference is still released on
    // return.
    return flip.Leak();
}

} // namespace

IQuiControl* CQuiChanger::Create(IBDValueList*)
{
    return AttachNewControl<CQuiChanger>(MakeChangerFlip());
}

CQuiChanger::CQuiChanger(CLKLayoutFlip* flip)
{
    AttachWidget(flip);
}

CLKLayoutFlip* CQuiChanger::OuterFlip()
{
    return dynamic_cast<CLKLayoutFlip*>(GetWidget());
}

CLQChanger* CQuiChanger::ChangerWidget()
{
    CLKLayoutFlip* flip = OuterFlip();
    // The position is fixed by MakeChangerFlip; a different widget there fails the cast and gives
    // null.
    return flip != nullptr ? dynamic_cast<CLQChanger*>(flip->GetWidgetAt(kChangerPosition)) : nullptr;
}

CLKLayoutFlip* CQuiChanger::FaceFlip()
{
    CLQChanger* changer = ChangerWidget();
    return changer != nullptr ? changer->GetFlip() : nullptr;
}

IGPWidget* CQuiChanger::GetActionButtonWidget()
{
    // Bindings belong to the changer, not to the control's own widget, which is the outer flip.
    return ChangerWidget();
}

IGPWidgetSeat* CQuiChanger::Impl::AddFace(IQuiControl* face)
{
    CLKLayoutFlip* faces = m_owner->FaceFlip();
    IGPWidgetImpl* widget = WidgetFromControl(face);
    if (faces == nullptr || widget == nullptr)
        return nullptr;
    // The returned seat is what RemoveFace later needs to take this face out.
    return faces->InsertChild(widget, false);
}

void CQuiChanger::Impl::RemoveFace(IGPWidgetSeat* seat)
{
    CLKLayoutFlip* faces = m_owner->FaceFlip();
    IGPWidgetSeatImpl* face = SeatImplOf(seat);
    // Only seats of the face flip are removed. A seat of the outer flip, such as the alternate's,
    // has another owner and is left alone.
    if (faces != nullptr && face != nullptr && face->GetOwner() == static_cast<IGPWidget2*>(faces))
        faces->RemoveSeat(face);
}

bool CQuiChanger::Impl::GetDrawAlways()
{
    CLQChanger* changer = m_owner->ChangerWidget();
    return changer != nullptr && changer->GetNoDrawCheck();
}

void CQuiChanger::Impl::SetDrawAlways(bool always)
{
    if (CLQChanger* changer = m_owner->ChangerWidget())
        changer->SetNoDrawCheck(always);
}

bool CQuiChanger::Impl::IsAlternateShown()
{
    CLKLayoutFlip* flip = m_owner->OuterFlip();
    return flip != nullptr && flip->GetIndex() == kAlternatePosition;
}

// Positions past 1 name nothing: the current position is answered and nothing changes.
int32_t CQuiChanger::Impl::ShowPosition(uint8_t position)
{
    CLKLayoutFlip* flip = m_owner->OuterFlip();
    // This 0 is the same answer as for the changer's position, so it does not prove that the
    // changer is shown.
    if (flip == nullptr)
        return 0;
    if (position > kAlternatePosition)
        return flip->GetIndex();
    return flip->SetCurrent(position, true);
}

IQuiControl* CQuiChanger::Impl::GetAlternate()
{
    CLKLayoutFlip* flip = m_owner->OuterFlip();
    return flip != nullptr ? ControlFromWidget(flip->GetWidgetAt(kAlternatePosition), false) : nullptr;
}

void CQuiChanger::Impl::SetAlternate(IQuiControl* alternate)
{
    CLKLayoutFlip* flip = m_owner->OuterFlip();
    IGPWidgetImpl* widget = WidgetFromControl(alternate);
    // Null, or a control without a widget, leaves the current alternate in place.
    if (flip != nullptr && widget != nullptr)
        flip->SetWidgetAt(kAlternatePosition, widget);
}
