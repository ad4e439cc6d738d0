/*
 * Makes a fold control and turns its public seats into the fold widget's own nodes and back. The
 * seat that AddFold returns is the handle for RemoveFold, IsFolded and SetFolded.
 */
#include "gui/controls/decorations/CQuiFold.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/controls/ControlLinks.h"

IQuiControl* CQuiFold::Create(IBDValueList*)
{
    return AttachNewControl<CQuiFold>(new (std::nothrow) CLWFold(nullptr, 1));
}

CQuiFold::CQuiFold(CLWFold* widget)
{
    AttachWidget(widget);
}

IGPWidgetSeat* CQuiFold::Impl::AddFold(uint8_t axis, uint32_t start, uint32_t length, IQuiControl* control,
                                       int32_t flag)
{
    CLWFold* fold = m_owner->Fold();
    if (fold == nullptr)
        return nullptr;
    // Any flag but 0 counts as true, so 2 and -1 act like 1.
    CLWFold::CFoldNode* node = fold->AddFold(axis, start, length, WidgetFromControl(control), flag != 0);
    if (node != nullptr)
        (void)fold->RequestArrange();
    // Null when no fold was added; no arrange is requested then.
    return node;
}

void CQuiFold::Impl::RemoveFold(IGPWidgetSeat* seat)
{
    CLWFold* fold = m_owner->Fold();
    // A seat that is not a fold node becomes null here and is ignored below.
    auto* node = dynamic_cast<CLWFold::CFoldNode*>(SeatImplOf(seat));
    if (fold != nullptr && node != nullptr)
        fold->RemoveFold(node);
}

uint8_t CQuiFold::Impl::GetUnit()
{
    CLWFold* fold = m_owner->Fold();
    return fold != nullptr ? fold->GetUnit() : 0;
}

void CQuiFold::Impl::SetUnit(uint8_t unit)
{
    if (CLWFold* fold = m_owner->Fold())
        fold->SetUnit(unit);
}

// See note [folded] in CQuiFold.h.
bool CQuiFold::Impl::IsFolded(IGPWidgetSeat* seat)
{
    // Reads the seat alone: neither the fold widget nor the seat's owner is checked.
    return CLWFold::IsMarkerHidden(SeatImplOf(seat));
}

void CQuiFold::Impl::SetFolded(IGPWidgetSeat* seat, bool folded)
{
    IGPWidgetSeatImpl* node = SeatImplOf(seat);
    CLWFold* fold = m_owner->Fold();
    // Only seats owned by this very fold may be changed, since the arrange request below reaches
    // no other widget.
    if (fold == nullptr || node == nullptr || node->GetOwner() != static_cast<IGPWidget2*>(fold))
        return;
    CLWFold::SetMarkerHidden(node, folded);
    (void)fold->RequestArrange();
}
