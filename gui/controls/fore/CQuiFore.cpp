/*
 * Turns calls on the fore control, by interface or by name, into calls on the fore layout it is
 * attached to. The control keeps no layout pointer: Fore() casts the current widget anew for each
 * use, and the methods that need it do nothing, or answer null or false, when the cast fails.
 * Controls become widgets and seats become widget-layer seats on the way in, while icons and the
 * minimized bar become controls again on the way out. Item state stays in the layout and its
 * seats.
 */
#include "gui/controls/fore/CQuiFore.h"

#include <new>

#include "QUI/IQuiConfiger.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/fore/CWidgetSeatForeNode.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"

namespace {

int ForeAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    // By name there is no way to give a user value: the item is added with 0, which AddItem turns
    // into false.
    return AddItemByName<IQuiFore>(control, arguments, result,
                                   [](IQuiFore* fore, IQuiControl* item) { return fore->AddItem(item, 0); });
}

void RegisterForeMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", ForeAddItemMethod);
}

// A rectangle's extent from its near to its far edge; 0 when the far edge lies before the
// near one. Wide arithmetic: the edges may be any 32-bit values.
int32_t ExtentBetween(int32_t nearEdge, int32_t farEdge)
{
    // Subtracting in 32 bits could overflow. Edges -2000000000 and 2000000000 give 4000000000
    // here, cut to INT32_MAX; edges 10 and 4 give -6 and so 0.
    const int64_t extent = static_cast<int64_t>(farEdge) - nearEdge;
    return extent > 0 ? static_cast<int32_t>(extent > INT32_MAX ? INT32_MAX : extent) : 0;
}

} // namespace

IQuiControl* CQuiFore::Create(IBDValueList*)
{
    // The nothrow form hands AttachNewControl a null pointer when memory runs out, instead of
    // throwing.
    return AttachNewControl<CQuiFore>(new (std::nothrow) CLKLayoutFore());
}

CQuiFore::CQuiFore(CLKLayoutFore* layout) : m_kindTable(HoldKindTable("fore"))
{
    AttachWidget(layout);
}

CLKLayoutFore* CQuiFore::Fore() const
{
    // Null when the control has no widget or its widget is no fore layout, so callers must test
    // the result.
    return dynamic_cast<CLKLayoutFore*>(GetWidget());
}

int CQuiFore::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterForeMethods, name, GetInner(), arguments, result, extra);
    // Only kCallNoMethod passes the name on to the control table. Any other status, a failure
    // included, is final, so a name in the "fore" table hides the same name in the base.
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

// Every per-item body below: the layout ignores null seats, dividers and seats of another
// layout, so the seat goes through as its widget-layer seat.

IGPLayouterFore* CQuiFore::Impl::GetLayouter()
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr ? fore->GetLayouter() : nullptr;
}

void CQuiFore::Impl::SetLayouter(IGPLayouterFore* layouter)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetLayouter(layouter);
}

IGPWidgetSeat* CQuiFore::Impl::AddItem(IQuiControl* control, int32_t userValue)
{
    // Only zero or non-zero survives: 0 becomes false, while 1, 5 and -1 all become true.
    return m_owner->AddChild(control, userValue != 0);
}

void CQuiFore::Impl::RemoveItem(IGPWidgetSeat* seat)
{
    // Removal goes through the control's RemoveSeat, as adding goes through its AddChild, and not
    // straight to the layout like the calls below.
    m_owner->RemoveSeat(seat);
}

void CQuiFore::Impl::SetItemRect(IGPWidgetSeat* seat, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetSeatRect(SeatImplOf(seat), x, y, width, height);
}

void CQuiFore::Impl::SetItemRectFrom(IGPWidgetSeat* seat, const CGPRect* rect)
{
    // A null rectangle leaves the item unchanged. Edges become a position and a size: left 10 and
    // right 50 give x 10 and width 40, and reversed edges give 0 and never a negative size.
    if (rect != nullptr)
        SetItemRect(seat, rect->left, rect->top, ExtentBetween(rect->left, rect->right),
                    ExtentBetween(rect->top, rect->bottom));
}

void CQuiFore::Impl::ResetItemRect(IGPWidgetSeat* seat)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->ResetSeatRect(SeatImplOf(seat));
}

void CQuiFore::Impl::SetItemPosition(IGPWidgetSeat* seat, int32_t x, int32_t y)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetSeatPosition(SeatImplOf(seat), x, y);
}

void CQuiFore::Impl::ClearItemPosition(IGPWidgetSeat* seat)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->ClearSeatPosition(SeatImplOf(seat));
}

void CQuiFore::Impl::SetItemAnchor(IGPWidgetSeat* seat, uint8_t anchor, bool fill)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetSeatAnchor(SeatImplOf(seat), anchor, fill);
}

void CQuiFore::Impl::ClearItemAnchor(IGPWidgetSeat* seat)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->ClearSeatAnchor(SeatImplOf(seat));
}

bool CQuiFore::Impl::IsItemTopGroup(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    // False also covers a control without a fore layout, so it does not prove that the seat is an
    // item outside the top group. The other yes-or-no queries below answer in the same way.
    return fore != nullptr && fore->IsSeatTopGroup(SeatImplOf(seat));
}

void CQuiFore::Impl::SetItemTopGroup(IGPWidgetSeat* seat, bool topGroup)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetSeatTopGroup(SeatImplOf(seat), topGroup);
}

bool CQuiFore::Impl::IsItemExclusive(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr && fore->IsSeatExclusive(SeatImplOf(seat));
}

void CQuiFore::Impl::SetItemExclusive(IGPWidgetSeat* seat, bool exclusive)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetSeatExclusive(SeatImplOf(seat), exclusive);
}

bool CQuiFore::Impl::IsItemMinimized(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr && fore->IsSeatMinimized(SeatImplOf(seat));
}

bool CQuiFore::Impl::IsItemMaximized(IGPWidgetSeat* seat, uint8_t axis)
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr && fore->IsSeatMaximized(SeatImplOf(seat), axis);
}

bool CQuiFore::Impl::IsItemShown(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr && fore->IsSeatShown(SeatImplOf(seat));
}

bool CQuiFore::Impl::IsItemActive(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr && fore->IsSeatActive(SeatImplOf(seat));
}

void CQuiFore::Impl::MinimizeItem(IGPWidgetSeat* seat)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->MinimizeSeat(SeatImplOf(seat));
}

void CQuiFore::Impl::UnminimizeItem(IGPWidgetSeat* seat)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->UnminimizeSeat(SeatImplOf(seat));
}

void CQuiFore::Impl::MaximizeItem(IGPWidgetSeat* seat, uint8_t axis)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->MaximizeSeat(SeatImplOf(seat), axis);
}

void CQuiFore::Impl::RestoreItem(IGPWidgetSeat* seat, uint8_t axis)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->RestoreSeat(SeatImplOf(seat), axis);
}

void CQuiFore::Impl::ShowItem(IGPWidgetSeat* seat, bool show)
{
    // The last argument is fixed at false, and users of this interface cannot choose it.
    // ActivateItem does the same.
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->ShowSeat(SeatImplOf(seat), show, false);
}

void CQuiFore::Impl::ActivateItem(IGPWidgetSeat* seat, bool activate)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->ActivateSeat(SeatImplOf(seat), activate, false);
}

IQuiControl* CQuiFore::Impl::GetMinimizedBar()
{
    CLKLayoutFore* fore = m_owner->Fore();
    return fore != nullptr ? ControlFromWidget(fore->GetMinimizedBar(), false) : nullptr;
}

void CQuiFore::Impl::SetMinimizedBar(IQuiControl* bar)
{
    if (CLKLayoutFore* fore = m_owner->Fore())
        fore->SetMinimizedBar(WidgetFromControl(bar));
}

IQuiControl* CQuiFore::Impl::GetItemIcon(IGPWidgetSeat* seat)
{
    CLKLayoutFore* fore = m_owner->Fore();
    // This reads the seat's node directly and not through the layout, so it must do the checks
    // itself. The cast turns away null and seats of another class.
    auto* node = dynamic_cast<CWidgetSeatForeNode*>(SeatImplOf(seat));
    // A node of another fore layout passes the cast, so its owner is compared as well. The
    // static_cast brings the layout to the IGPWidget2 base, so that both sides of the comparison
    // are the same kind of pointer.
    if (fore == nullptr || node == nullptr || node->GetOwner() != static_cast<IGPWidget2*>(fore))
        return nullptr;
    return ControlFromWidget(node->GetIconWidget(), false);
}

void CQuiFore::Impl::SetItemIcon(IGPWidgetSeat* seat, IQuiControl* icon)
{
    CLKLayoutFore* fore = m_owner->Fore();
    // A null seat is dropped here, before the seat and the icon are converted.
    if (fore != nullptr && seat != nullptr)
        fore->SetSeatIcon(SeatImplOf(seat), WidgetFromControl(icon));
}

// Dividers are never active, so the walk from the front passes over them.
IGPWidgetSeat* CQuiFore::Impl::GetActiveItem()
{
    CLKLayoutFore* fore = m_owner->Fore();
    if (fore == nullptr)
        return nullptr;
    // The first active seat from the front wins if several are active, and null means that none
    // is.
    for (IGPWidgetSeatImpl* seat = fore->GetFirstSeat(); seat != nullptr; seat = fore->GetNextSeat(seat)) {
        if (fore->IsSeatActive(seat))
            return seat;
    }
    return nullptr;
}

IGPWidgetSeat* CQuiFore::Impl::FindItemByIcon(IQuiControl* icon)
{
    CLKLayoutFore* fore = m_owner->Fore();
    IGPWidgetImpl* widget = WidgetFromControl(icon);
    // An icon that yields no widget is answered with null before the layout is asked, so it can
    // never match an item that has no icon.
    return fore != nullptr && widget != nullptr ? fore->FindSeatByIcon(widget) : nullptr;
}
