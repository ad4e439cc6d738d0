#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "QUI/ForwardQUI.h"
#include "QXV/ForwardQXV.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/object/RefPtr.h"

class CQuiControl;
class IGPWidgetImpl;

// What the layout kinds' calls by name share: each kind's own table, asked before its
// base class's tables, and the seats they answer as values.

// A reference to the kind's own configer; empty when the kind or the registry is missing.
RefPtr<IQuiConfiger> HoldKindTable(const char* kind);

// A seat answered as a new unsigned 64-bit value holding its address, so 64-bit builds lose
// nothing; nothing without a result value.
void AnswerSeatValue(IBDValue* result, IGPWidgetSeat* seat);

// The one int argument (or one flagged value, as form files give them): kCallDone with the
// number, else the status that refuses the list.
int OneIntArgument(IBDValueList* arguments, int32_t* number);
// The same for a property's value: kCallBadArgumentKind for a missing value or another kind.
int IntPropertyValue(IBDValue* value, int32_t* number);

// A method of one int and a property of one int: apply receives the number once the
// argument is accepted; the answer is the status.
int OneIntMethod(IQuiControl* control, IBDValueList* arguments, void (*apply)(IQuiControl*, int32_t));
int OneIntProperty(IQuiControl* control, IBDValue* value, void (*apply)(IQuiControl*, int32_t));

// The one object argument as a control (null for a null or foreign object): kCallDone, or
// the status that refuses the list.
int OneControlArgument(IBDValueList* arguments, IQuiControl** control);

// A named "AddItem": the one object argument's control goes through add, whose seat is
// answered as a seat value. Interface is the kind's interface the control answers.
template <typename Interface, typename Add>
int AddItemByName(IQuiControl* control, IBDValueList* arguments, IBDValue* result, Add add)
{
    IQuiControl* item = nullptr;
    const int status = OneControlArgument(arguments, &item);
    auto* target = dynamic_cast<Interface*>(control);
    if (status != kCallDone || target == nullptr)
        return status;
    AnswerSeatValue(result, add(target, item));
    return status;
}

// The seat as one of the layout's own seats (its owner is the layout); null for null or a
// seat of another layout.
IGPWidgetSeatImpl* OwnSeatOf(IGPWidgetImpl* layout, IGPWidgetSeat* seat);
// Ties the control's widget to the layout's own seat in the widget registry's seat ties;
// false when any of them is missing.
bool TieControlToSeat(IGPWidgetImpl* layout, IGPWidgetSeat* seat, IQuiControl* control);
// The control of the widget tied to the seat (isTieSeat: the seat is the tie seat itself);
// null when none.
IQuiControl* TiedControlOf(IGPWidgetSeat* seat, bool isTieSeat);
