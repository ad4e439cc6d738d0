/*
 * Supplies the handlers for the methods and properties that controls share, and registers them by
 * name in a configer table. A handler first checks its values against the kinds it accepts and
 * only then reads them. Ids and names go to the control itself, while bounds, layout lengths and
 * alignment go to the seat found by SeatOfControl. The method and property forms of a setting
 * mostly meet in one Apply function. The status speaks of the arguments alone, so kCallDone does
 * not prove that a seat was there to change.
 */
#include "gui/toolkit/controls/SharedControlTable.h"

#include <initializer_list>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/keywords/KeywordParsers.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// The shared control table's handlers. Methods answer kCallBadArgumentCount for a missing
// list or another count, kCallBadArgumentKind for an argument of the wrong kind; properties
// kCallBadArgumentKind for a missing value or one of the wrong kind. "Or flagged" accepts a
// value of any kind whose flag is set, as SetPropertyText makes them.
//
// The layout names set the seat that holds the control's widget: a control not yet placed
// has no seat and the setting changes nothing. The seat saves them under its own keys, so
// a saved form keeps them (see note [seat keys] in IGPWidgetSeatBaseSaved.cpp).

namespace {

// Int and Text ask for exactly that kind. The OrFlagged forms also let through a flagged value of
// another kind, which the handler then reads with GetInt or GetString all the same.
enum class Accepts : uint8_t
{
    Int,
    IntOrFlagged,
    Text,
    TextOrFlagged,
};

bool IsAccepted(IBDValue* value, Accepts accepts)
{
    // Refusing null here lets the property handlers read the value without a check of their own.
    if (value == nullptr)
        return false;
    switch (accepts) {
    case Accepts::Int:
        return value->GetType() == kValueInt;
    case Accepts::IntOrFlagged:
        return value->GetType() == kValueInt || value->GetFlag();
    case Accepts::Text:
        return value->GetType() == kValueString;
    case Accepts::TextOrFlagged:
        return value->GetType() == kValueString || value->GetFlag();
    }
    return false;
}

// The arguments' status against the kinds, in order.
int CheckArguments(IBDValueList* arguments, std::initializer_list<Accepts> kinds)
{
    // The count is settled before any kind is looked at, so the loop asks for exactly as many
    // arguments as the list holds. Two arguments against three kinds give kCallBadArgumentCount,
    // whatever their kinds.
    if (arguments == nullptr || arguments->GetCount() != static_cast<int>(kinds.size()))
        return kCallBadArgumentCount;
    // A null position starts at the head of the list and GetNext moves it on, which pairs the
    // first argument with the first kind and so forth.
    BDPosition position = nullptr;
    for (Accepts accepts : kinds) {
        if (!IsAccepted(arguments->GetNext(&position), accepts))
            return kCallBadArgumentKind;
    }
    return kCallDone;
}

// Call this only after CheckArguments has answered kCallDone for at least one kind; a null list is
// not caught here.
IBDValue* FirstArgument(IBDValueList* arguments)
{
    return arguments->GetFirst();
}

// The widget's own seat; a widget shown in several places (a multi-seater) has none of its
// own, and takes the first of its parent's seats that shows it.
IGPWidgetSeatImpl* SeatOfControl(IQuiControl* control)
{
    IGPWidgetImpl* widget = control != nullptr ? WidgetFromControl(control) : nullptr;
    if (widget == nullptr)
        return nullptr;
    if (IGPWidgetSeatImpl* seat = widget->GetSeat(false))
        return seat;
    IGPWidget2* parent = widget->GetParent();
    // Without a parent the guard holds null, and the test below ends the search before the
    // iterator is used.
    IteratorGuard seats(parent != nullptr ? parent->CreateChildIterator() : nullptr);
    if (!seats)
        return nullptr;
    for (seats->First(0); !seats->IsEnd(0); seats->Next()) {
        // dynamic_cast needs a class pointer to start from, so the current object is first taken
        // as an IQXVObject. One that is no IGPWidgetSeatImpl gives null and is passed over.
        auto* seat = dynamic_cast<IGPWidgetSeatImpl*>(static_cast<IQXVObject*>(seats->GetCurrent()));
        if (seat != nullptr && seat->GetWidget() == widget)
            return seat;
    }
    return nullptr;
}

// Serves as a template argument, so each bound gets a plain function of its own that the table can
// store.
enum class Bound : uint8_t
{
    MinWidth,
    MaxWidth,
    MinHeight,
    MaxHeight,
};

void ApplyBound(IQuiControl* control, Bound bound, int32_t value)
{
    IGPWidgetSeatImpl* seat = SeatOfControl(control);
    if (seat == nullptr)
        return;
    // The bound splits into an axis and a side: MaxWidth gives true and goes to SetMaxSize,
    // MinHeight gives false and goes to SetMinSize. The value is passed on as it came, without a
    // range check or a comparison of minimum and maximum.
    const bool horizontal = bound == Bound::MinWidth || bound == Bound::MaxWidth;
    if (bound == Bound::MinWidth || bound == Bound::MinHeight)
        seat->SetMinSize(horizontal, value);
    else
        seat->SetMaxSize(horizontal, value);
}

// "keyword:number" (KeywordParsers.h) as the seat's arrange mode on the axis.
void ApplyLayoutLength(IQuiControl* control, bool horizontal, const char* text)
{
    // The text "fixed:120" gives mode 1 and number 120. Without a colon the number is 0, and an
    // unknown keyword gives mode 8, so a misspelt text still changes the seat.
    int32_t number = 0;
    const uint8_t mode = ParseSizeModeWithValue(text, &number);
    IGPWidgetSeatImpl* seat = SeatOfControl(control);
    if (seat == nullptr)
        return;
    if (horizontal)
        seat->SetHorzMode(mode, number);
    else
        seat->SetVertMode(mode, number);
}

void ApplyAlign(IQuiControl* control, bool horizontal, const char* text)
{
    // The parser does not know the axis: "right" and "bottom" both give 3, and an unknown word
    // gives 1. Only the flag passed to SetAlign tells the seat which axis is meant.
    const uint8_t code = ParseAlignKeyword(text);
    if (IGPWidgetSeatImpl* seat = SeatOfControl(control))
        seat->SetAlign(horizontal, code);
}

int SetIdMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // With a null control a good argument still answers kCallDone and nothing is set;
    // SetNameMethod does the same.
    const int status = CheckArguments(arguments, {Accepts::IntOrFlagged});
    if (status == kCallDone && control != nullptr)
        control->SetID(FirstArgument(arguments)->GetInt());
    return status;
}

int SetNameMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    const int status = CheckArguments(arguments, {Accepts::TextOrFlagged});
    if (status == kCallDone && control != nullptr)
        control->SetName(FirstArgument(arguments)->GetString());
    return status;
}

template <Bound bound> int BoundMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    const int status = CheckArguments(arguments, {Accepts::IntOrFlagged});
    if (status == kCallDone)
        ApplyBound(control, bound, FirstArgument(arguments)->GetInt());
    return status;
}

// The arguments are the number, then the keyword.
template <bool horizontal>
int LayoutLengthMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // Both kinds are exact, so a flagged text is refused as the number here, though the bound
    // methods would take it.
    const int status = CheckArguments(arguments, {Accepts::Int, Accepts::Text});
    if (status != kCallDone)
        return status;
    // CheckArguments walked the list with a position of its own, so this walk starts again at the
    // head. The number has to be read first: 120 and "fixed" set the seat as the property text
    // "fixed:120" does.
    BDPosition position = nullptr;
    const int32_t number = arguments->GetNext(&position)->GetInt();
    const uint8_t mode = ParseSizeModeKeyword(arguments->GetNext(&position)->GetString());
    if (IGPWidgetSeatImpl* seat = SeatOfControl(control)) {
        if (horizontal)
            seat->SetHorzMode(mode, number);
        else
            seat->SetVertMode(mode, number);
    }
    return status;
}

template <bool horizontal>
int AlignMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // Alignment takes a real string only, here and in AlignProperty; a flagged value of another
    // kind is refused, unlike for names.
    const int status = CheckArguments(arguments, {Accepts::Text});
    if (status == kCallDone)
        ApplyAlign(control, horizontal, FirstArgument(arguments)->GetString());
    return status;
}

int DefaultPainterParamMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return CheckArguments(arguments, {Accepts::Text, Accepts::Text, Accepts::Int});
}

int DefaultLayouterParamMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    const int status = CheckArguments(arguments, {Accepts::Text, Accepts::Text, Accepts::Int});
    if (status == kCallDone) {
        if (CQuiControl* outer = OuterFromInterface(control))
            (void)outer->GetLayouterHook();
    }
    return status;
}

int IdProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::IntOrFlagged))
        return kCallBadArgumentKind;
    if (control != nullptr)
        control->SetID(value->GetInt());
    return kCallDone;
}

int NameProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::TextOrFlagged))
        return kCallBadArgumentKind;
    if (control != nullptr)
        control->SetName(value->GetString());
    return kCallDone;
}

template <Bound bound> int BoundProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::IntOrFlagged))
        return kCallBadArgumentKind;
    // This is the same path as the method form, so "min_width" and SetMinWidth act alike on the
    // seat.
    ApplyBound(control, bound, value->GetInt());
    return kCallDone;
}

template <bool horizontal> int LayoutLengthProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    // The property gets a single value, so keyword and number arrive joined in one text, where the
    // method takes them as two arguments.
    if (!IsAccepted(value, Accepts::TextOrFlagged))
        return kCallBadArgumentKind;
    ApplyLayoutLength(control, horizontal, value->GetString());
    return kCallDone;
}

template <bool horizontal> int AlignProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::Text))
        return kCallBadArgumentKind;
    ApplyAlign(control, horizontal, value->GetString());
    return kCallDone;
}

} // namespace

void RegisterSharedControlMethods(IQuiConfiger* table)
{
    if (table == nullptr)
        return;
    // The handlers get no word of the name they were called by, so bound and axis are fixed by the
    // template argument: SetMaxHeight reaches ApplyBound with Bound::MaxHeight, and true stands
    // for the horizontal axis.
    table->AddMethod("SetID", SetIdMethod);
    table->AddMethod("SetName", SetNameMethod);
    table->AddMethod("SetMinWidth", BoundMethod<Bound::MinWidth>);
    table->AddMethod("SetMaxWidth", BoundMethod<Bound::MaxWidth>);
    table->AddMethod("SetMinHeight", BoundMethod<Bound::MinHeight>);
    table->AddMethod("SetMaxHeight", BoundMethod<Bound::MaxHeight>);
    table->AddMethod("SetLayoutWidth", LayoutLengthMethod<true>);
    table->AddMethod("SetLayoutHeight", LayoutLengthMethod<false>);
    table->AddMethod("SetHorzAlign", AlignMethod<true>);
    table->AddMethod("SetVertAlign", AlignMethod<false>);
    table->AddMethod("SetDefaultPainterParam", DefaultPainterParamMethod);
    table->AddMethod("SetDefaultLayouterParam", DefaultLayouterParamMethod);
}

void RegisterSharedControlProperties(IQuiConfiger* table)
{
    if (table == nullptr)
        return;
    // These handlers take one value in place of a list, so they are separate functions from the
    // methods above and have to be kept in step with them by hand.
    table->AddProperty("id", IdProperty);
    table->AddProperty("name", NameProperty);
    table->AddProperty("min_width", BoundProperty<Bound::MinWidth>);
    table->AddProperty("max_width", BoundProperty<Bound::MaxWidth>);
    table->AddProperty("min_height", BoundProperty<Bound::MinHeight>);
    table->AddProperty("max_height", BoundProperty<Bound::MaxHeight>);
    table->AddProperty("layout_width", LayoutLengthProperty<true>);
    table->AddProperty("layout_height", LayoutLengthProperty<false>);
    table->AddProperty("horz_align", AlignProperty<true>);
    table->AddProperty("vert_align", AlignProperty<false>);
}
