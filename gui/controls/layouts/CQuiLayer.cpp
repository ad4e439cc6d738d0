/*
 * Turns calls on the layer control into calls on the layer layout it is attached to, which comes
 * in a plain and an "outside" variant chosen at creation. Adding, inserting and replacing go
 * through the control's own child methods, while the rest reaches the layout through Layer(),
 * which casts the current widget on each use. Seats given by callers are mostly checked with
 * OwnSeatOf first, so that one from another layout is ignored. Roll settings are kept as flag bits
 * in the layout's roll state.
 */
#include "gui/controls/layouts/CQuiLayer.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/values/LQValueArgs.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/layer/CLKLayoutLayer.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/lists/CWidgetSeatLayerNode.h"

namespace {

int LayerAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return AddItemByName<IQuiLayer>(control, arguments, result, [](IQuiLayer* layer, IQuiControl* item) {
        // The user value is fixed at false for items added by name.
        return layer->AddItem(item, false);
    });
}

void RegisterLayerMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", LayerAddItemMethod);
}

CLKLayoutLayer* MakeLayerLayout(bool outside)
{
    // Both variants are returned as CLKLayoutLayer, so the rest of the control works the same over
    // either. The result is null when memory runs out.
    if (outside)
        return new (std::nothrow) CLKLayoutLayerOutside(1);
    return new (std::nothrow) CLKLayoutLayer(false, 1);
}

} // namespace

IQuiControl* CQuiLayer::Create(IBDValueList* arguments)
{
    // The first argument, read as a bool, picks the variant: true gives the outside layout, false
    // the plain one.
    return AttachNewControl<CQuiLayer>(MakeLayerLayout(GetFirstArgBool(arguments)));
}

CQuiLayer::CQuiLayer(CLKLayoutLayer* layer) : m_kindTable(HoldKindTable("layer"))
{
    AttachWidget(layer);
}

CLKLayoutLayer* CQuiLayer::Layer() const
{
    return dynamic_cast<CLKLayoutLayer*>(GetWidget());
}

int CQuiLayer::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterLayerMethods, name, GetInner(), arguments, result, extra);
    // Only kCallNoMethod leads on to the control table; a failure inside AddItem is returned as it
    // is.
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

IGPLayouterLayer* CQuiLayer::Impl::GetLayouter()
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr ? layer->GetLayouter() : nullptr;
}

void CQuiLayer::Impl::SetLayouter(IGPLayouterLayer* layouter)
{
    if (CLKLayoutLayer* layer = m_owner->Layer())
        layer->SetLayouter(layouter);
}

IGPWidgetSeat* CQuiLayer::Impl::AddItem(IQuiControl* control, bool userValue)
{
    return m_owner->AddChild(control, userValue);
}

IGPWidgetSeat* CQuiLayer::Impl::AddItemFront(IQuiControl* control, bool userValue)
{
    return m_owner->AddChildFront(control, userValue);
}

IGPWidgetSeat* CQuiLayer::Impl::InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue)
{
    // A null "after" is allowed and handed on to InsertChild. A seat that is not null but belongs
    // elsewhere is refused, and nothing is inserted.
    if (after != nullptr && OwnSeatOf(m_owner->Layer(), after) == nullptr)
        return nullptr;
    return m_owner->InsertChild(after, control, userValue);
}

IQuiControl* CQuiLayer::Impl::GetSeatControl(IGPWidgetSeat* seat)
{
    // SeatControlOf does not know this layer, so the ownership check must come first; a foreign
    // seat answers null.
    return OwnSeatOf(m_owner->Layer(), seat) != nullptr ? SeatControlOf(seat) : nullptr;
}

void CQuiLayer::Impl::SetSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    (void)m_owner->ReplaceSeatWidget(seat, control);
}

IGPWidgetSeat* CQuiLayer::Impl::GetSeatAt(int32_t index)
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr ? layer->GetSeatAt(index) : nullptr;
}

void CQuiLayer::Impl::RemoveItem(IGPWidgetSeat* seat)
{
    CLKLayoutLayer* layer = m_owner->Layer();
    // RemoveSeat is reached only with a seat that this layer owns, so null and foreign seats are
    // ignored.
    if (IGPWidgetSeatImpl* own = OwnSeatOf(layer, seat))
        layer->RemoveSeat(own);
}

void CQuiLayer::Impl::RemoveAllItems()
{
    // The seat list asks for arrangement itself.
    if (CLKLayoutLayer* layer = m_owner->Layer())
        layer->RemoveAllChildren(false);
}

CSeatsArrangeSetting* CQuiLayer::Impl::GetArrangeSetting()
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr ? layer->GetArrangeSetting(true) : nullptr;
}

bool CQuiLayer::Impl::HasRollFlag(uint16_t flag)
{
    CLKLayoutLayer* layer = m_owner->Layer();
    // A bit test: with flags 5 (binary 101), asking for 4 is true and asking for 2 is false. A
    // mask of several bits is true when at least one of them is set.
    return layer != nullptr && (layer->RollState().GetFlags() & flag) != 0;
}

bool CQuiLayer::Impl::IsRollHorizontal()
{
    return HasRollFlag(kFlipDragHorizontal);
}

void CQuiLayer::Impl::SetRollHorizontal(bool horizontal)
{
    if (CLKLayoutLayer* layer = m_owner->Layer())
        layer->RollState().SetHorizontal(horizontal);
}

bool CQuiLayer::Impl::IsRollEnabled()
{
    return HasRollFlag(kFlipDragEnabled);
}

bool CQuiLayer::Impl::IsRollLive()
{
    return HasRollFlag(kFlipDragMovesDrawing);
}

void CQuiLayer::Impl::SetRollOptions(bool enabled, bool live)
{
    // Both modes are set in one call. To change just one, read the other with IsRollEnabled or
    // IsRollLive and pass it back.
    if (CLKLayoutLayer* layer = m_owner->Layer())
        layer->RollState().SetModes(enabled, live);
}

bool CQuiLayer::Impl::IsAutoSize()
{
    CLKLayoutLayer* layer = m_owner->Layer();
    return layer != nullptr && layer->IsAutoSize();
}

void CQuiLayer::Impl::SetAutoSize(bool autoSize)
{
    if (CLKLayoutLayer* layer = m_owner->Layer())
        layer->SetAutoSize(autoSize);
}

CWidgetSeatLayerNode* CQuiLayer::Impl::LayerSeat(IGPWidgetSeat* seat)
{
    // Both filters are needed: OwnSeatOf turns away seats of other layouts, and the cast turns
    // away seats that are no layer node. A null from the first passes through the cast as null, so
    // callers need a single test.
    return dynamic_cast<CWidgetSeatLayerNode*>(OwnSeatOf(m_owner->Layer(), seat));
}

uint8_t CQuiLayer::Impl::GetLayerSetting(IGPWidgetSeat* seat)
{
    CWidgetSeatLayerNode* node = LayerSeat(seat);
    // 0 is also the answer for a seat that is no layer node of this layout.
    return node != nullptr ? node->GetLayerMode() : 0;
}

void CQuiLayer::Impl::SetLayerSetting(IGPWidgetSeat* seat, uint8_t mode)
{
    if (CWidgetSeatLayerNode* node = LayerSeat(seat))
        node->SetLayerMode(mode);
}

bool CQuiLayer::Impl::GetLayerOption(IGPWidgetSeat* seat)
{
    CWidgetSeatLayerNode* node = LayerSeat(seat);
    return node != nullptr && node->GetLayerBit();
}

void CQuiLayer::Impl::SetLayerOption(IGPWidgetSeat* seat, bool option)
{
    if (CWidgetSeatLayerNode* node = LayerSeat(seat))
        node->SetLayerBit(option);
}

void CQuiLayer::Impl::SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last)
{
    CLKLayoutLayer* layer = m_owner->Layer();
    if (layer == nullptr)
        return;
    // A null first means the front seat, but a first seat from another layout gives null, so the
    // loop does not run and nothing changes.
    IGPWidgetSeatImpl* seat = first != nullptr ? OwnSeatOf(layer, first) : layer->GetFirstSeat();
    for (; seat != nullptr; seat = layer->GetNextSeat(seat)) {
        seat->SetDisplay(mode);
        // Tested after the mode is set, so the last seat is included. With seats A, B, C and D,
        // the range B to C sets B and C. If last is null or lies before first, it is never met and
        // the range runs to the end: B, C and D.
        if (seat == last)
            break;
    }
}

void CQuiLayer::Impl::SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last)
{
    IGPWidgetSeat* firstSeat = GetSeatAt(first);
    // A missing first seat must stop here, because SetShowModeRange would take null as the front
    // and change seats nobody asked for. A missing last seat is let through and means up to the
    // end.
    if (firstSeat != nullptr)
        SetShowModeRange(mode, firstSeat, GetSeatAt(last));
}
