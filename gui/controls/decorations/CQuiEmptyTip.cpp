/*
 * Builds a layer with a content seat below and a tip seat above, and reaches content, tip and
 * watched control through it. No part is stored in the control: each call walks from the layer to
 * the seat, from the tip seat to its state supply, and from there to the shower. A break anywhere
 * in that chain makes getters answer null or false and setters do nothing.
 */
#include "gui/controls/decorations/CQuiEmptyTip.h"

#include <new>

#include "common/object/RefPtr.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/decorations/CBlankTipShower.h"
#include "gui/layouts/supplies/CLQStateSupply.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

namespace {

// The content seat's alignment on both axes.
constexpr uint8_t kContentAlign = 7;

} // namespace

IQuiControl* CQuiEmptyTip::Create(IBDValueList*)
{
    return AttachNewControl<CQuiEmptyTip>(MakeLayers());
}

// The content seat has to be made before the supply is inserted, because ContentSeat and TipSeat
// tell the two apart only by first and last place. The early returns let the RefPtrs drop the
// layer and the supply, so a half-built layer does not get out.
CLKLayoutLayer* CQuiEmptyTip::MakeLayers()
{
    auto layer = RefPtr<CLKLayoutLayer>::Adopt(new (std::nothrow) CLKLayoutLayer(false, 1));
    auto supply = RefPtr<CLQStateSupply>::Adopt(new (std::nothrow) CLQStateSupply(nullptr, 1));
    if (!layer || !supply)
        return nullptr;
    IGPWidgetSeatImpl* content = layer->AppendEmptySeat();
    auto shower = RefPtr<CBlankTipShower>(new (std::nothrow) CBlankTipShower(layer.Get()));
    if (content == nullptr || !shower)
        return nullptr;
    content->SetAligns(kContentAlign, kContentAlign);
    supply->SetPolling(false);
    supply->SetStateSource(shower.Get());
    if (layer->InsertChild(supply.Get(), false) == nullptr)
        return nullptr;
    // Gives the layer's reference to the caller; otherwise the local RefPtr would release it on
    // return.
    return layer.Leak();
}

CQuiEmptyTip::CQuiEmptyTip(CLKLayoutLayer* widget)
{
    AttachWidget(widget);
}

IGPWidgetSeatImpl* CQuiEmptyTip::ContentSeat()
{
    CLKLayoutLayer* layer = Layer();
    return layer != nullptr ? layer->GetFirstSeat() : nullptr;
}

IGPWidgetSeatImpl* CQuiEmptyTip::TipSeat()
{
    CLKLayoutLayer* layer = Layer();
    IGPWidgetSeatImpl* last = layer != nullptr ? layer->GetLastSeat() : nullptr;
    // With a single seat, first and last are the same, and null keeps the content from being taken
    // for the tip. An empty layer gives null on both sides and so null too.
    return last != ContentSeat() ? last : nullptr;
}

CLQStateSupply* CQuiEmptyTip::TipSupply()
{
    IGPWidgetSeatImpl* seat = TipSeat();
    return seat != nullptr ? dynamic_cast<CLQStateSupply*>(seat->GetWidget()) : nullptr;
}

CBlankTipShower* CQuiEmptyTip::Shower()
{
    CLQStateSupply* supply = TipSupply();
    // Replacing the supply's state source with another class cuts off the watched control, while
    // the tip itself stays reachable through TipSupply.
    return supply != nullptr ? dynamic_cast<CBlankTipShower*>(supply->GetStateSource()) : nullptr;
}

CSeatsArrangeSetting* CQuiEmptyTip::Impl::GetArrangeSetting()
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr ? layer->GetArrangeSetting(true) : nullptr;
}

IQuiControl* CQuiEmptyTip::Impl::GetContent()
{
    IGPWidgetSeatImpl* seat = m_owner->ContentSeat();
    return seat != nullptr ? ControlFromWidget(seat->GetWidget(), false) : nullptr;
}

void CQuiEmptyTip::Impl::SetContent(IQuiControl* control)
{
    if (IGPWidgetSeatImpl* seat = m_owner->ContentSeat())
        seat->SetWidget(WidgetFromControl(control));
}

IGPWidgetSeat* CQuiEmptyTip::Impl::GetContentSeat()
{
    return m_owner->ContentSeat();
}

IQuiControl* CQuiEmptyTip::Impl::GetWatchedControl()
{
    CBlankTipShower* shower = m_owner->Shower();
    return shower != nullptr ? ControlFromWidget(shower->GetWatched(), false) : nullptr;
}

void CQuiEmptyTip::Impl::SetWatchedControl(IQuiControl* control)
{
    CBlankTipShower* shower = m_owner->Shower();
    if (shower == nullptr)
        return;
    shower->SetWatched(WidgetFromControl(control));
    // The request goes to the whole layer, whereas SetTipControl asks only the tip's supply.
    if (CLKLayoutLayer* layer = m_owner->Layer())
        (void)layer->RequestArrange();
}

IQuiControl* CQuiEmptyTip::Impl::GetTipControl()
{
    CLQStateSupply* supply = m_owner->TipSupply();
    return supply != nullptr ? ControlFromWidget(supply->GetInnerWidget(), false) : nullptr;
}

void CQuiEmptyTip::Impl::SetTipControl(IQuiControl* control)
{
    CLQStateSupply* supply = m_owner->TipSupply();
    if (supply == nullptr)
        return;
    supply->SetInnerWidget(WidgetFromControl(control));
    (void)supply->RequestArrange();
}

IGPWidgetSeat* CQuiEmptyTip::Impl::GetTipSeat()
{
    return m_owner->TipSeat();
}

bool CQuiEmptyTip::Impl::GetTipSeatOption()
{
    // The option is the layer bit of the seat's node. A seat that is no CWidgetSeatLayerNode reads
    // as false, and setting it has no effect.
    auto* node = dynamic_cast<CWidgetSeatLayerNode*>(m_owner->TipSeat());
    return node != nullptr && node->GetLayerBit();
}

void CQuiEmptyTip::Impl::SetTipSeatOption(bool option)
{
    if (auto* node = dynamic_cast<CWidgetSeatLayerNode*>(m_owner->TipSeat()))
        node->SetLayerBit(option);
}
