/*
 * Shared steps for layout calls made by name: check the arguments, apply them, answer a seat. The
 * int helpers separate checking from acting, so a refused call changes nothing. The seat helpers
 * go through the widget registry's ties to link a seat with a control's widget and to find that
 * control again.
 */
#include "gui/controls/LayoutCalls.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiControl.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/registry/HandlerArguments.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatTie.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

RefPtr<IQuiConfiger> HoldKindTable(const char* kind)
{
    // The kinds' configers stand in the registry beside the base tables.
    return HoldBaseTable(kind);
}

void AnswerSeatValue(IBDValue* result, IGPWidgetSeat* seat)
{
    if (result == nullptr)
        return;
    // SetUInt64 reads through a pointer, hence the local. A null seat is answered as 0.
    const uint64_t address = reinterpret_cast<uintptr_t>(seat);
    result->SetType(kValueUInt64);
    result->SetUInt64(&address);
}

int IntPropertyValue(IBDValue* value, int32_t* number)
{
    // A flagged value passes whatever its type. On refusal the number is left untouched.
    if (value == nullptr || (value->GetType() != kValueInt && !value->GetFlag()))
        return kCallBadArgumentKind;
    *number = value->GetInt();
    return kCallDone;
}

int OneIntArgument(IBDValueList* arguments, int32_t* number)
{
    // The count must be exactly one: an empty list and a list of two get the same status as a null
    // list.
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    return IntPropertyValue(arguments->GetFirst(), number);
}

int OneIntMethod(IQuiControl* control, IBDValueList* arguments, void (*apply)(IQuiControl*, int32_t))
{
    int32_t number = 0;
    const int status = OneIntArgument(arguments, &number);
    if (status == kCallDone)
        apply(control, number);
    return status;
}

int OneIntProperty(IQuiControl* control, IBDValue* value, void (*apply)(IQuiControl*, int32_t))
{
    int32_t number = 0;
    const int status = IntPropertyValue(value, &number);
    if (status == kCallDone)
        apply(control, number);
    return status;
}

int OneControlArgument(IBDValueList* arguments, IQuiControl** control)
{
    IQXVObject* object = nullptr;
    // The status judges only the argument list, so an object that is no control still gives the
    // list's status, with a null control. Callers must check both.
    const int status = GetObjectArgument(arguments, &object);
    *control = object != nullptr ? dynamic_cast<IQuiControl*>(object) : nullptr;
    return status;
}

IGPWidgetSeatImpl* OwnSeatOf(IGPWidgetImpl* layout, IGPWidgetSeat* seat)
{
    // The layout is cast to the interface type of GetOwner, so both sides of the comparison are
    // the same kind of pointer.
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    return layout != nullptr && impl != nullptr && impl->GetOwner() == static_cast<IGPWidget2*>(layout)
               ? impl
               : nullptr;
}

bool TieControlToSeat(IGPWidgetImpl* layout, IGPWidgetSeat* seat, IQuiControl* control)
{
    IGPWidgetSeatImpl* own = OwnSeatOf(layout, seat);
    IGPWidgetImpl* widget = WidgetFromControl(control);
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    // Nothing is tied unless the seat is the layout's own and the control has a widget; a null
    // answer from Set also counts as failure.
    return own != nullptr && widget != nullptr && ties != nullptr &&
           ties->Set(own, layout, widget) != nullptr;
}

IQuiControl* TiedControlOf(IGPWidgetSeat* seat, bool isTieSeat)
{
    IGPWidgetSeatImpl* impl = SeatImplOf(seat);
    CWidgetRegistry* registry = GetWidgetRegistry();
    CWidgetSeatTie* ties = registry != nullptr ? registry->GetSeatTies() : nullptr;
    if (impl == nullptr || ties == nullptr)
        return nullptr;
    return ControlFromWidget(ties->GetTiedWidget(impl, isTieSeat), false);
}
