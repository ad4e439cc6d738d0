/*
 * Places child controls at rectangles of their own inside a panel layout, for forms and for code.
 * A call by name enters at CallMethodByName, finds its handler in the "panel" table, and the
 * handler checks the argument list before it calls the IQuiPanel side of the control. The inner
 * methods look the layout up through Panel() on each call and keep no pointer to it. Forms hold
 * seats as plain numbers, so a number has to match a present child seat before it is used.
 */
#include "gui/controls/layouts/CQuiPanel.h"

#include <cctype>
#include <cstdint>
#include <new>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/panel/CLKLayoutPanel.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// Seats come back from form values as the numbers "AddControl" answered (or as objects);
// only the panel's own child seats are accepted, so a number never becomes a pointer on
// its own.
IGPWidgetSeat* SeatOfValue(IQuiControl* control, IBDValue* value)
{
    // Handlers receive the inner interface object, while the seat lookup belongs to the outer
    // control. A control of another kind ends as null here.
    auto* panel = dynamic_cast<CQuiPanel*>(OuterFromInterface(control));
    if (panel == nullptr || value == nullptr)
        return nullptr;
    switch (value->GetType()) {
    case kValueInt:
    case kValueUInt:
    case kValueInt64:
    case kValueUInt64:
        return panel->ChildSeatOfNumber(value->GetUInt64());
    case kValueObject:
        // An object that is not a seat casts to null and so becomes number 0, which
        // ChildSeatOfNumber turns down. The cast also yields the same base address that the lookup
        // compares.
        return panel->ChildSeatOfNumber(
            reinterpret_cast<uintptr_t>(dynamic_cast<IGPWidgetSeat*>(value->GetObject())));
    default:
        // A value of another type is tried as a number only when its flag reads true, and that
        // number must still match a child seat.
        return value->GetFlag() ? panel->ChildSeatOfNumber(value->GetUInt64()) : nullptr;
    }
}

int AddControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    return AddItemByName<IQuiPanel>(control, arguments, result, [](IQuiPanel* panel, IQuiControl* child) {
        return panel->AddControl(child, false);
    });
}

// (int value, int rule type, seat).
int AddControlStretchMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // The form order (value, rule, seat) is the reverse of the interface's (seat, rule, value).
    // The rule is narrowed to 8 bits and the value is read as 16 bits.
    if (arguments == nullptr || arguments->GetCount() != 3)
        return kCallBadArgumentCount;
    BDPosition position = nullptr;
    IBDValue* value = arguments->GetNext(&position);
    IBDValue* rule = arguments->GetNext(&position);
    IGPWidgetSeat* seat = SeatOfValue(control, arguments->GetNext(&position));
    auto* panel = dynamic_cast<IQuiPanel*>(control);
    if (value == nullptr || rule == nullptr || seat == nullptr || panel == nullptr)
        return kCallBadArgumentKind;
    panel->AddControlStretch(seat, static_cast<uint8_t>(rule->GetChar()), value->GetWord());
    return kCallDone;
}

// Exactly four comma-separated decimal numbers, each with an optional sign and within 32
// bits: the rectangle reader alone would read letters as 0 and clamp long numbers.
bool IsFourNumbers(const char* text)
{
    // "0,0,100,20" reaches the end with four fields and passes. "1,2,3" ends with three and fails,
    // and "1,2,3,4," fails at its last comma because four fields are already read.
    int fields = 0;
    const char* at = text;
    while (true) {
        const bool negative = *at == '-';
        if (*at == '-' || *at == '+')
            ++at;
        // At least one digit must follow the optional sign, so an empty text, "-" and "1,,2,3"
        // fail, as does a space after a comma.
        if (!std::isdigit(static_cast<unsigned char>(*at)))
            return false;
        int64_t magnitude = 0;
        for (; std::isdigit(static_cast<unsigned char>(*at)); ++at) {
            magnitude = magnitude * 10 + (*at - '0');
            // Testing after each digit stops a long number before the 64-bit sum can overflow. The
            // negative limit is one larger: "-2147483648" passes, "2147483648" does not.
            if (magnitude > (negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX))
                return false;
        }
        ++fields;
        if (*at == '\0')
            return fields == 4;
        if (*at != ',' || fields == 4)
            return false;
        ++at;
    }
}

// ("left,top,right,bottom", seat).
int SetControlRectMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    if (arguments == nullptr || arguments->GetCount() != 2)
        return kCallBadArgumentCount;
    BDPosition position = nullptr;
    IBDValue* text = arguments->GetNext(&position);
    IGPWidgetSeat* seat = SeatOfValue(control, arguments->GetNext(&position));
    auto* panel = dynamic_cast<IQuiPanel*>(control);
    CGPRect rect;
    // The order matters: the value must be known to be a string before its text is read, and the
    // strict check must pass before ParseRect sees the text.
    if (text == nullptr || text->GetType() != kValueString || seat == nullptr || panel == nullptr ||
        !IsFourNumbers(text->GetString()) || !ParseRect(text->GetString(), rect))
        return kCallBadArgumentKind;
    panel->SetControlRect(seat, &rect);
    return kCallDone;
}

void RegisterPanelMethods(IQuiConfiger* table)
{
    table->AddMethod("AddControl", AddControlMethod);
    table->AddMethod("AddControlStretch", AddControlStretchMethod);
    table->AddMethod("SetControlRect", SetControlRectMethod);
}

} // namespace

IQuiControl* CQuiPanel::Create(IBDValueList*)
{
    // A failed allocation reaches AttachNewControl as null instead of throwing.
    return AttachNewControl<CQuiPanel>(new (std::nothrow) CLKLayoutPanel(1));
}

CQuiPanel::CQuiPanel(CLKLayoutPanel* panel) : m_kindTable(HoldKindTable("panel"))
{
    AttachWidget(panel);
}

CLKLayoutPanel* CQuiPanel::Panel() const
{
    // Null when no widget is attached or it is of another class, so callers test the result.
    return dynamic_cast<CLKLayoutPanel*>(GetWidget());
}

void CQuiPanel::OnClearItems()
{
    if (CLKLayoutPanel* panel = Panel())
        panel->RemoveAllChildren(true);
}

int CQuiPanel::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    // Only kCallNoMethod passes the name on to the control table. A panel method that refuses its
    // arguments keeps its own status and is not tried again there.
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterPanelMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

IGPWidgetSeat* CQuiPanel::ChildSeatOfNumber(uint64_t number) const
{
    CLKLayoutPanel* panel = Panel();
    if (panel == nullptr || number == 0)
        return nullptr;
    // The number is compared with the addresses of the present children and never dereferenced.
    // The cast to IGPWidgetSeat comes first because a base pointer may differ from the seat's own
    // address, and forms were given the base pointer.
    for (IGPWidgetSeatImpl* seat = panel->GetFirstSeat(); seat != nullptr; seat = panel->GetNextSeat(seat)) {
        if (reinterpret_cast<uintptr_t>(static_cast<IGPWidgetSeat*>(seat)) == number)
            return seat;
    }
    return nullptr;
}

IGPWidgetSeatImpl* CQuiPanel::Impl::OwnSeat(IGPWidgetSeat* seat)
{
    return OwnSeatOf(m_owner->Panel(), seat);
}

IGPLayouterPanel* CQuiPanel::Impl::GetLayouter()
{
    CLKLayoutPanel* panel = m_owner->Panel();
    return panel != nullptr ? panel->GetLayouter() : nullptr;
}

void CQuiPanel::Impl::SetLayouter(IGPLayouterPanel* layouter)
{
    if (CLKLayoutPanel* panel = m_owner->Panel())
        panel->SetLayouter(layouter);
}

IGPWidgetSeat* CQuiPanel::Impl::AddControl(IQuiControl* control, bool userValue)
{
    return control != nullptr ? m_owner->AddChild(control, userValue) : nullptr;
}

void CQuiPanel::Impl::RemoveControl(IGPWidgetSeat* seat)
{
    // A seat that OwnSeat turns down is left alone. Removal goes through the control's RemoveSeat,
    // the counterpart of the AddChild used in AddControl.
    if (OwnSeat(seat) != nullptr)
        m_owner->RemoveSeat(seat);
}

void CQuiPanel::Impl::AddControlStretch(IGPWidgetSeat* seat, uint8_t ruleType, uint16_t value)
{
    if (IGPWidgetSeatImpl* own = OwnSeat(seat))
        m_owner->Panel()->AddSeatRule(own, ruleType, value);
}

bool CQuiPanel::Impl::GetControlRect(IGPWidgetSeat* seat, CGPRect* rect)
{
    // False covers a refused seat, a null rectangle and a layout that has no rectangle to give, so
    // the output is meaningful only after true.
    IGPWidgetSeatImpl* own = OwnSeat(seat);
    return own != nullptr && rect != nullptr && m_owner->Panel()->GetSeatRect(own, rect);
}

void CQuiPanel::Impl::SetControlRectLTRB(IGPWidgetSeat* seat, int32_t left, int32_t top, int32_t right,
                                         int32_t bottom)
{
    // Only packs the four numbers; the seat is checked in SetControlRect, which both forms of the
    // call share.
    const CGPRect rect{left, top, right, bottom};
    SetControlRect(seat, &rect);
}

void CQuiPanel::Impl::SetControlRect(IGPWidgetSeat* seat, const CGPRect* rect)
{
    IGPWidgetSeatImpl* own = OwnSeat(seat);
    if (own != nullptr && rect != nullptr)
        m_owner->Panel()->SetSeatRect(own, *rect);
}
