#include "gui/toolkit/controls/SharedControlTable.h"

#include <initializer_list>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiControl.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/keywords/KeywordParsers.h"

// The shared control table's handlers. Methods answer kCallBadArgumentCount for a missing
// list or another count, kCallBadArgumentKind for an argument of the wrong kind; properties
// kCallBadArgumentKind for a missing value or one of the wrong kind. "Or flagged" accepts a
// value of any kind whose flag is set, as SetPropertyText makes them.

namespace {

enum class Accepts : uint8_t
{
    Int,
    IntOrFlagged,
    Text,
    TextOrFlagged,
};

bool IsAccepted(IBDValue* value, Accepts accepts)
{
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
    if (arguments == nullptr || arguments->GetCount() != static_cast<int>(kinds.size()))
        return kCallBadArgumentCount;
    BDPosition position = nullptr;
    for (Accepts accepts : kinds) {
        if (!IsAccepted(arguments->GetNext(&position), accepts))
            return kCallBadArgumentKind;
    }
    return kCallDone;
}

IBDValue* FirstArgument(IBDValueList* arguments)
{
    return arguments->GetFirst();
}

int SetIdMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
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

int CheckOneIntMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return CheckArguments(arguments, {Accepts::IntOrFlagged});
}

int CheckLayoutLengthMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    return CheckArguments(arguments, {Accepts::Int, Accepts::Text});
}

int AlignMethod(IQuiControl*, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    const int status = CheckArguments(arguments, {Accepts::Text});
    if (status == kCallDone)
        (void)ParseAlignKeyword(FirstArgument(arguments)->GetString());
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

int CheckIntProperty(IQuiControl*, IBDValue* value, uintptr_t)
{
    return IsAccepted(value, Accepts::IntOrFlagged) ? kCallDone : kCallBadArgumentKind;
}

int LayoutLengthProperty(IQuiControl*, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::TextOrFlagged))
        return kCallBadArgumentKind;
    int32_t number = 0;
    (void)ParseSizeModeWithValue(value->GetString(), &number);
    return kCallDone;
}

int AlignProperty(IQuiControl*, IBDValue* value, uintptr_t)
{
    if (!IsAccepted(value, Accepts::Text))
        return kCallBadArgumentKind;
    (void)ParseAlignKeyword(value->GetString());
    return kCallDone;
}

} // namespace

void RegisterSharedControlMethods(IQuiConfiger* table)
{
    if (table == nullptr)
        return;
    table->AddMethod("SetID", SetIdMethod);
    table->AddMethod("SetName", SetNameMethod);
    table->AddMethod("SetMinWidth", CheckOneIntMethod);
    table->AddMethod("SetMaxWidth", CheckOneIntMethod);
    table->AddMethod("SetMinHeight", CheckOneIntMethod);
    table->AddMethod("SetMaxHeight", CheckOneIntMethod);
    table->AddMethod("SetLayoutWidth", CheckLayoutLengthMethod);
    table->AddMethod("SetLayoutHeight", CheckLayoutLengthMethod);
    table->AddMethod("SetHorzAlign", AlignMethod);
    table->AddMethod("SetVertAlign", AlignMethod);
    table->AddMethod("SetDefaultPainterParam", DefaultPainterParamMethod);
    table->AddMethod("SetDefaultLayouterParam", DefaultLayouterParamMethod);
}

void RegisterSharedControlProperties(IQuiConfiger* table)
{
    if (table == nullptr)
        return;
    table->AddProperty("id", IdProperty);
    table->AddProperty("name", NameProperty);
    for (const char* name : {"min_width", "max_width", "min_height", "max_height"})
        table->AddProperty(name, CheckIntProperty);
    table->AddProperty("layout_width", LayoutLengthProperty);
    table->AddProperty("layout_height", LayoutLengthProperty);
    table->AddProperty("horz_align", AlignProperty);
    table->AddProperty("vert_align", AlignProperty);
}
