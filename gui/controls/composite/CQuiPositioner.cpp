/*
 * Presents a CLQPositioner widget as a control: creation picks the plain or the painting variety,
 * and the inner object translates interface calls into calls on the widget. Position, options and
 * flags are kept by the widget, so the control has no copy to hold in step. When the control's
 * widget is no positioner, setters do nothing and getters give null, 0 or false, except GetOffset,
 * which reports kPositionUnset.
 */
#include "gui/controls/composite/CQuiPositioner.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/positioner/CLQPositioner2.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The four placement bits of the position seat, set or cleared together by the size axis.
constexpr uint8_t kSizeAxisAll = 0x0F;

// Both varieties come back as CLQPositioner, so the control treats them alike; the painter getters
// find out later by a cast which one they have. A failed allocation gives null.
CLQPositioner* MakePositionerWidget(bool painting)
{
    if (painting)
        return new (std::nothrow) CLQPositioner2(1);
    return new (std::nothrow) CLQPositioner(1);
}

} // namespace

IQuiControl* CQuiPositioner::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiPositioner>(MakePositionerWidget(CreatorBoolArgument(arguments, 0)));
}

CQuiPositioner::CQuiPositioner(CLQPositioner* widget)
{
    AttachWidget(widget);
}

IQuiControl* CQuiPositioner::CQuiPositionerImpl::GetPositionedControl()
{
    CLQPositioner* positioner = m_owner->Positioner();
    return positioner != nullptr ? ControlFromWidget(positioner->GetBuddyWidget(), false) : nullptr;
}

void CQuiPositioner::CQuiPositionerImpl::SetPositionedControl(IQuiControl* control)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetBuddyWidget(WidgetFromControl(control));
}

IGPWidgetSeat* CQuiPositioner::CQuiPositionerImpl::GetPositionSeat()
{
    CLQPositioner* positioner = m_owner->Positioner();
    return positioner != nullptr ? positioner->GetPositionSeat() : nullptr;
}

uint8_t CQuiPositioner::CQuiPositionerImpl::GetDirection()
{
    CLQPositioner* positioner = m_owner->Positioner();
    return positioner != nullptr ? positioner->GetDirection() : 0;
}

void CQuiPositioner::CQuiPositionerImpl::SetSizeAxis(bool set)
{
    // Writes the same placement value as SetMarkerMode, so the later of the two calls wins:
    // SetSizeAxis(true) after SetMarkerMode(1) passes 0x0F, and SetSizeAxis(false) passes 0,
    // whatever mode was set before.
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetPlacement(set ? kSizeAxisAll : 0);
}

void CQuiPositioner::CQuiPositionerImpl::SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetOptions(left, top, right, bottom);
}

void CQuiPositioner::CQuiPositionerImpl::SetOptionsHV(int8_t horizontal, int8_t vertical)
{
    // Each value serves two opposite sides: (1, 2) becomes left 1, top 2, right 1, bottom 2.
    SetOptions(horizontal, vertical, horizontal, vertical);
}

void CQuiPositioner::CQuiPositionerImpl::GetOffset(int32_t* x, int32_t* y)
{
    CLQPositioner* positioner = m_owner->Positioner();
    if (positioner != nullptr) {
        positioner->GetOffset(x, y);
        return;
    }
    // Without a positioner the outputs are still written, so the caller does not read
    // uninitialised values. On this path either pointer may be null when just one coordinate is
    // wanted.
    if (x != nullptr)
        *x = kPositionUnset;
    if (y != nullptr)
        *y = kPositionUnset;
}

void CQuiPositioner::CQuiPositionerImpl::SetOffset(int32_t x, int32_t y)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetOffset(x, y);
}

bool CQuiPositioner::CQuiPositionerImpl::IsLiveMove()
{
    CLQPositioner* positioner = m_owner->Positioner();
    return positioner != nullptr && positioner->IsDraggable();
}

void CQuiPositioner::CQuiPositionerImpl::SetLiveMove(bool live)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetDraggable(live);
}

bool CQuiPositioner::CQuiPositionerImpl::IsGrabAnywhere()
{
    CLQPositioner* positioner = m_owner->Positioner();
    return positioner != nullptr && positioner->IsDragAnywhere();
}

void CQuiPositioner::CQuiPositionerImpl::SetGrabAnywhere(bool anywhere)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetDragAnywhere(anywhere);
}

IGPPainter* CQuiPositioner::CQuiPositionerImpl::GetPainter()
{
    // A plain positioner fails this cast, so the control has a painter only if it was created with
    // a true first argument. GetPainterManager follows the same rule.
    auto* painting = dynamic_cast<CLQPositioner2*>(m_owner->Positioner());
    return painting != nullptr ? CGPPainterManager::GetWidgetPainter(painting, 0) : nullptr;
}

IGPPainterManager* CQuiPositioner::CQuiPositionerImpl::GetPainterManager()
{
    auto* painting = dynamic_cast<CLQPositioner2*>(m_owner->Positioner());
    return painting != nullptr ? painting->GetPainterManager() : nullptr;
}

void CQuiPositioner::CQuiPositionerImpl::SetMarkerMode(uint8_t mode)
{
    if (CLQPositioner* positioner = m_owner->Positioner())
        positioner->SetPlacement(mode);
}
