/*
 * Carries out the box calls by casting the control's widget to CLKLayoutBox on each call, so
 * nothing about the layout is cached and a widget that is no box ends the call early. Controls
 * come in and go out through the control links, while seats are handed to callers as plain
 * IGPWidgetSeat pointers. Seats that come back for insertion, removal, tying or the start of a
 * range are first matched against this box. The chooser is shared state between the control and
 * the box, so it is detached from the box in OnDestroyNow.
 */
#include "gui/toolkit/bases/CQuiBoxBase.h"

#include "QUI/IQuiConfiger.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CQuiBoxBase::CQuiBoxBase() : m_table(HoldBaseTable(kQuiBoxBaseTable)) {}

// The chooser reference goes first and the table after it, the reverse of their declaration.
// OnDestroyNow only clears the box's link and leaves the reference for here.
CQuiBoxBase::~CQuiBoxBase() = default;

CLKLayoutBox* CQuiBoxBase::Box() const
{
    return dynamic_cast<CLKLayoutBox*>(GetWidget());
}

// The seat as one of the box's own seats; null for null, a stranger or another box's seat,
// whose ring must never be walked from here.
static IGPWidgetSeatImpl* OwnBoxSeat(CLKLayoutBox* box, IGPWidgetSeat* seat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    // The owner is compared as an IGPWidget2 pointer, so the box is converted to that base before
    // the addresses are matched.
    return box != nullptr && impl != nullptr && impl->GetOwner() == static_cast<IGPWidget2*>(box) ? impl
                                                                                                  : nullptr;
}

CQuiSelectionChooser* CQuiBoxBase::GetChooser()
{
    // Made on the first request with single selection. Adopt takes over the count of 1 the new
    // object starts with, so no extra count is left behind. The box is not told of it here; only
    // SetChooser hands it over. When memory runs out the slot stays empty and the next call tries
    // again.
    if (!m_chooser)
        m_chooser = RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(false));
    return m_chooser.Get();
}

int32_t CQuiBoxBase::SetChooser(CQuiSelectionChooser* chooser)
{
    // The box is switched to the new widget chooser before the slot lets the old one go. Without a
    // box the chooser is still held, and the answer is 0 either way.
    return HandQuiChooser(m_chooser, chooser, Box());
}

void CQuiBoxBase::OnDestroyNow()
{
    CLKLayoutBox* box = Box();
    IGPWidget2Chooser* handed = WidgetChooserOf(m_chooser.Get());
    // The box may carry no chooser, or a different one, since GetChooser can make one that was not
    // handed over. Only our own is taken off.
    if (box != nullptr && handed != nullptr && box->GetChooser() == handed)
        box->SetItemData(nullptr);
}

IGPWidgetSeat* CQuiBoxBase::AddItem(IQuiControl* control, bool userValue)
{
    return Box() != nullptr ? AddChild(control, userValue) : nullptr;
}

IGPWidgetSeat* CQuiBoxBase::AddItemFront(IQuiControl* control, bool userValue)
{
    return Box() != nullptr ? AddChildFront(control, userValue) : nullptr;
}

IGPWidgetSeat* CQuiBoxBase::InsertItem(IGPWidgetSeat* after, IQuiControl* control, bool userValue)
{
    CLKLayoutBox* box = Box();
    // A null after is passed on as it is, but a seat that is not this box's refuses the insertion.
    if (box == nullptr || (after != nullptr && OwnBoxSeat(box, after) == nullptr))
        return nullptr;
    return InsertChild(after, control, userValue);
}

IQXVObject* CQuiBoxBase::ReplaceSeatControl(IGPWidgetSeat* seat, IQuiControl* control)
{
    return Box() != nullptr ? ReplaceSeatWidget(seat, control) : nullptr;
}

int32_t CQuiBoxBase::TieSeat(IGPWidgetSeat* seat, IQuiControl* control)
{
    CLKLayoutBox* box = Box();
    IGPWidgetSeatImpl* own = OwnBoxSeat(box, seat);
    IGPWidgetImpl* widget = WidgetFromControl(control);
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    // OwnBoxSeat answers null without a box, so testing own covers the box as well.
    if (own == nullptr || widget == nullptr || ties == nullptr)
        return 0;
    return ties->Set(own, box, widget) != nullptr ? 1 : 0;
}

IQuiControl* CQuiBoxBase::GetTiedControl(IGPWidgetSeat* seat, bool isTieSeat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    if (impl == nullptr || ties == nullptr)
        return nullptr;
    // Unlike TieSeat, this needs no box and accepts a seat of another layout, since the tie is
    // looked up by the seat alone.
    return ControlFromWidget(ties->GetTiedWidget(impl, isTieSeat), false);
}

IGPWidgetSeat* CQuiBoxBase::GetSeatAt(int32_t index)
{
    CLKLayoutBox* box = Box();
    return box != nullptr ? box->GetSeatAt(index) : nullptr;
}

void CQuiBoxBase::RemoveItemSeat(IGPWidgetSeat* seat)
{
    CLKLayoutBox* box = Box();
    // A non-null own proves that box is non-null too, which is why box is used without its own
    // test.
    if (IGPWidgetSeatImpl* own = OwnBoxSeat(box, seat))
        box->RemoveSeat(own);
}

void CQuiBoxBase::RemoveAllItems()
{
    // The seat list asks for arrangement itself.
    if (CLKLayoutBox* box = Box())
        box->RemoveAllChildren(false);
}

uint8_t CQuiBoxBase::GetDirection()
{
    CLKLayoutBox* box = Box();
    return box != nullptr ? box->GetOwnDirection() : 0;
}

void CQuiBoxBase::SetDirection(uint8_t direction)
{
    if (CLKLayoutBox* box = Box())
        box->SetDirection(direction);
}

CSeatsArrangeSetting* CQuiBoxBase::GetArrangeSetting()
{
    CLKLayoutBox* box = Box();
    return box != nullptr ? box->GetArrangeSetting(true) : nullptr;
}

int8_t CQuiBoxBase::GetItemPercent(bool horizontal)
{
    CLKLayoutBox* box = Box();
    // Narrowed to the interface's signed byte: 100 fits, while 200 would come out as -56.
    return box != nullptr ? static_cast<int8_t>(box->GetPercent(horizontal)) : 0;
}

void CQuiBoxBase::SetItemPercent(bool horizontal, uint8_t value)
{
    if (CLKLayoutBox* box = Box())
        box->SetPercent(horizontal, value);
}

void CQuiBoxBase::SetShowModeRange(uint8_t mode, IGPWidgetSeat* first, IGPWidgetSeat* last)
{
    CLKLayoutBox* box = Box();
    if (box == nullptr)
        return;
    // Null first means from the front, but a seat that is not this box's gives a null start, so
    // the loop changes nothing.
    IGPWidgetSeatImpl* seat = first != nullptr ? OwnBoxSeat(box, first) : box->GetFirstSeat();
    for (; seat != nullptr; seat = box->GetNextSeat(seat)) {
        seat->SetDisplay(mode);
        // The test follows the change, so last is included. With seats A, B, C, D, the range B to
        // C changes B and C; a null last, or one not met going forward from first, lets the run go
        // on through D.
        if (seat == last)
            break;
    }
}

void CQuiBoxBase::SetShowModeRangeByIndex(uint8_t mode, int32_t first, int32_t last)
{
    IGPWidgetSeat* firstSeat = GetSeatAt(first);
    // A missing first seat must stop here, because SetShowModeRange would read null as the front
    // of the box. A missing last seat is passed on as null and means up to the end.
    if (firstSeat != nullptr)
        SetShowModeRange(mode, firstSeat, GetSeatAt(last));
}

int CQuiBoxBase::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    return SetThroughBaseTable(m_table.Get(), RegisterBoxBaseProperties, this, name, value, extra);
}

int CQuiBoxBase::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                  uintptr_t extra)
{
    return CallThroughBaseTable(m_table.Get(), RegisterBoxBaseMethods, this, name, arguments, result, extra);
}
