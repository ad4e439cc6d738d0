/*
 * Lets controls that share a base interface (box, buddy, flip) be driven by method and property
 * names. The Register functions put handlers into a configer table; CallThroughBaseTable and
 * SetThroughBaseTable try that table on the control's inner object and go on to CQuiControl's own
 * lookup only when the name is not found. Each handler checks its argument, then casts the control
 * to the interface it needs. The Save functions write the settings under the same names the
 * property handlers are registered with, so both sides must change together.
 */
#include "gui/toolkit/bases/BaseTables.h"

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiFlipBase.h"
#include "gui/toolkit/controls/CQuiControl.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/keywords/KeywordParsers.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/toolkit/registry/HandlerArguments.h"

// The handlers of the base tables. Methods answer kCallBadArgumentCount for a missing list
// or another count, kCallBadArgumentKind for an argument of another kind; properties
// kCallBadArgumentKind for a missing value or one of another kind. Unlike most of the
// shared table, a flagged value of another kind is refused: these names take their one
// kind only.

int OneArgumentOfKind(IBDValueList* arguments, int16_t kind, IBDValue** value)
{
    *value = nullptr;
    // The count is tested before the kind, so two arguments of the wrong kind answer
    // kCallBadArgumentCount. On either failure the value stays null, and callers must look at the
    // status before using it.
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    IBDValue* first = arguments->GetFirst();
    if (first == nullptr || first->GetType() != kind)
        return kCallBadArgumentKind;
    *value = first;
    return kCallDone;
}

namespace {

// The object argument as a control; a null or foreign object gives null.
int ControlArgument(IBDValueList* arguments, IQuiControl** control)
{
    IQXVObject* object = nullptr;
    const int status = GetObjectArgument(arguments, &object);
    *control = object != nullptr ? dynamic_cast<IQuiControl*>(object) : nullptr;
    // The status speaks for the argument list only: an object that is no control can still come
    // with kCallDone and a null control.
    return status;
}

int BoxAddItemMethod(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t)
{
    IQuiControl* item = nullptr;
    const int status = ControlArgument(arguments, &item);
    auto* box = dynamic_cast<IQuiBoxBase*>(control);
    // A control that is no box leaves the status at kCallDone: nothing is added and the result
    // stays untouched.
    if (status != kCallDone || box == nullptr)
        return status;
    // Seats are pointer-sized at both word sizes; the value is 64 bits wide for both.
    const uint64_t seat = reinterpret_cast<uintptr_t>(box->AddItem(item, false));
    // The item has been added by now; a caller that passes no result only goes without the seat.
    if (result != nullptr) {
        result->SetType(kValueUInt64);
        result->SetUInt64(&seat);
    }
    return kCallDone;
}

// Shared by the method and the property. The value is read unchecked, so both callers make sure
// first that it is a string.
void ApplyDirection(IQuiControl* control, IBDValue* value)
{
    if (auto* box = dynamic_cast<IQuiBoxBase*>(control))
        box->SetDirection(ParseDirectionKeyword(value->GetString()));
}

int BoxSetDirectionMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* value = nullptr;
    const int status = OneArgumentOfKind(arguments, kValueString, &value);
    if (status == kCallDone)
        ApplyDirection(control, value);
    return status;
}

int BoxDirectionProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (value == nullptr || value->GetType() != kValueString)
        return kCallBadArgumentKind;
    ApplyDirection(control, value);
    return kCallDone;
}

int BuddySetControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IQuiControl* wrapped = nullptr;
    const int status = ControlArgument(arguments, &wrapped);
    auto* buddy = dynamic_cast<IQuiBuddy*>(control);
    // The wrapped control may be null here, and is passed on as such.
    if (status == kCallDone && buddy != nullptr)
        buddy->SetControl(wrapped);
    return status;
}

void ApplyUseMaxSize(IQuiControl* control, IBDValue* value)
{
    // Only exactly 1 turns the setting on; 0, 2 and -1 all turn it off.
    if (auto* flip = dynamic_cast<IQuiFlipBase*>(control))
        flip->SetUseMaxSize(value->GetInt() == 1);
}

int FlipSetUseMaxSizeMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* value = nullptr;
    const int status = OneArgumentOfKind(arguments, kValueInt, &value);
    if (status == kCallDone)
        ApplyUseMaxSize(control, value);
    return status;
}

// Unlike the method, the property also takes a flagged value of any kind: a saved form
// gives it back as text, and must find the setting it wrote.
int FlipUseMaxSizeProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    // An unflagged string is refused, while a flagged one goes on and is read through GetInt.
    if (value == nullptr || (value->GetType() != kValueInt && !value->GetFlag()))
        return kCallBadArgumentKind;
    ApplyUseMaxSize(control, value);
    return kCallDone;
}

} // namespace

RefPtr<IQuiConfiger> HoldBaseTable(const char* table)
{
    // Without a registry the holder comes back empty, so callers must be ready for no table.
    CControlKindRegistry* registry = GetControlKindRegistry();
    return RefPtr<IQuiConfiger>(registry != nullptr ? registry->FindConfiger(table) : nullptr);
}

int CallThroughBaseTable(IQuiConfiger* table, void (*registerMethods)(IQuiConfiger*), CQuiControl* control,
                         const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    // The handlers see the inner object, not the CQuiControl around it, so their casts look for
    // the interfaces there.
    const int status =
        CallKindMethod(table, registerMethods, name, control->GetInner(), arguments, result, extra);
    // Only an unknown name falls through. SetDirection with two arguments ends here with
    // kCallBadArgumentCount and never reaches the shared lookup. The qualified call picks
    // CQuiControl's own version, so an override in a derived class can call this function without
    // being entered again.
    return status != kCallNoMethod ? status
                                   : control->CQuiControl::CallMethodByName(name, arguments, result, extra);
}

int SetThroughBaseTable(IQuiConfiger* table, void (*registerProperties)(IQuiConfiger*), CQuiControl* control,
                        const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(table, registerProperties, name, control->GetInner(), value, extra);
    // As with methods, a refused value is final: a number for "direction" answers
    // kCallBadArgumentKind, and only kCallNoProperty goes on to the shared properties.
    return status != kCallNoProperty ? status : control->CQuiControl::SetPropertyByName(name, value, extra);
}

void RegisterBoxBaseMethods(IQuiConfiger* table)
{
    table->AddMethod("AddItem", BoxAddItemMethod);
    table->AddMethod("SetDirection", BoxSetDirectionMethod);
}

void RegisterBoxBaseProperties(IQuiConfiger* table)
{
    table->AddProperty("direction", BoxDirectionProperty);
}

void RegisterBuddyMethods(IQuiConfiger* table)
{
    table->AddMethod("SetControl", BuddySetControlMethod);
}

void RegisterFlipBaseMethods(IQuiConfiger* table)
{
    table->AddMethod("SetUseMaxSize", FlipSetUseMaxSizeMethod);
}

void RegisterFlipBaseProperties(IQuiConfiger* table)
{
    table->AddProperty("use_maxsize", FlipUseMaxSizeProperty);
}

void SaveBoxBaseProperties(IQuiBoxBase* box, IBDPropBag* properties)
{
    if (box == nullptr || properties == nullptr)
        return;
    // A direction without a keyword writes nothing, and leaves any earlier entry in the bag as it
    // was.
    if (const char* direction = DirectionKeywordOf(box->GetDirection()))
        properties->SetString("direction", direction, BDSetMode::Replace);
}

void SaveFlipBaseProperties(IQuiFlipBase* flip, IBDPropBag* properties)
{
    if (flip == nullptr || properties == nullptr)
        return;
    // Written as 1 or 0 because ApplyUseMaxSize takes 1 alone as true.
    const int32_t useMaxSize = flip->GetUseMaxSize() ? 1 : 0;
    properties->SetInt("use_maxsize", &useMaxSize);
}
