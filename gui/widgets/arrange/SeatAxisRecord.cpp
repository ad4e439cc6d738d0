#include "gui/widgets/arrange/SeatAxisRecord.h"

#include <algorithm>

#include "QXV/IQXVObject.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBitField.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/registry/CWidgetSeatSubscibers.h"

// note [size modes]
// An axis' size mode says how a layout sizes the seat on that axis: 1 "fixed" (the value
// is the size), 2 per ten thousand, 3 per ten thousand then fill, 4 the measured size
// scaled by the value per ten thousand, 5 and 6 compress, 7 "fill", 8 "size" (the
// measured size plus the value, the default), 9 equal size, 10 to 13 fill against the
// measured or the fixed size, 14 "subscribe" and 15 "consult". Putting a mode on an axis:
// 1. Whatever the axis holds is released (a mode-14 subscription is withdrawn first) and
//    the axis takes the mode; modes 14 and 15 take their object with a reference, the
//    others their number.
// 2. Modes 1, 11 and 13 keep their number as the current length too; mode 14 registers
//    the subscriber with its object, mode 15 keeps its comparison plus one; modes 14 and
//    15 leave the current length alone, every other mode clears it.
// The new object is referenced before the old one is released, so that setting the object
// an axis already holds (held by the axis alone) does not free it on the way.

namespace {

CWidgetSeatSubscibers* Subscribers()
{
    CWidgetRegistry* registry = GetWidgetRegistry();
    return registry != nullptr ? registry->GetSeatSubscibers() : nullptr;
}

void Subscribe(IQXVObject* object, IGPWidgetSeatBase* subscriber)
{
    if (object == nullptr || subscriber == nullptr)
        return;
    if (CWidgetSeatSubscibers* subscribers = Subscribers())
        subscribers->Add(object, true, subscriber);
}

} // namespace

uint8_t NormalizeSizeMode(uint8_t mode)
{
    return mode >= 1 && mode <= kModeConsult ? mode : kModeSize;
}

void SetAxisMode(SeatAxisSettings& axis, uint8_t mode, int32_t number, IQXVObject* object, uint8_t comparison,
                 IGPWidgetSeatBase* subscriber)
{
    mode = NormalizeSizeMode(mode);
    const bool holds = mode == kModeSubscribe || mode == kModeConsult;
    RefPtr<IQXVObject> kept(holds ? object : nullptr);
    ReleaseAxisObject(axis, subscriber);
    axis.mode = mode;
    if (holds)
        axis.value = reinterpret_cast<uintptr_t>(kept.Leak());
    else
        axis.SetNumber(number);
    if (mode == kModeSubscribe)
        Subscribe(axis.GetObject(), subscriber);
    if (mode == kModeConsult)
        axis.flags = CLQBitField::Set(axis.flags, kAxisConsult, std::min<uint8_t>(comparison, 2) + 1u);
}

void ReleaseAxisObject(SeatAxisSettings& axis, IGPWidgetSeatBase* subscriber)
{
    IQXVObject* object = axis.GetObject();
    if (axis.mode == kModeSubscribe && object != nullptr && subscriber != nullptr) {
        if (CWidgetSeatSubscibers* subscribers = Subscribers())
            subscribers->Remove(object, true, subscriber);
    }
    if (axis.mode == kModeConsult)
        axis.flags = CLQBitField::Set(axis.flags, kAxisConsult, 0);
    axis.value = 0;
    if (object != nullptr)
        object->Release();
}

void ShareAxisObject(SeatAxisSettings& copy, IGPWidgetSeatBase* subscriber)
{
    IQXVObject* object = copy.GetObject();
    if (object == nullptr)
        return;
    object->AddRef();
    if (copy.mode == kModeSubscribe)
        Subscribe(object, subscriber);
}

void MoveAxisSubscription(const SeatAxisSettings& axis, IGPWidgetSeatBase* from, IGPWidgetSeatBase* to)
{
    IQXVObject* object = axis.mode == kModeSubscribe ? axis.GetObject() : nullptr;
    CWidgetSeatSubscibers* subscribers = object != nullptr ? Subscribers() : nullptr;
    if (subscribers == nullptr)
        return;
    if (from != nullptr)
        subscribers->Remove(object, true, from);
    if (to != nullptr)
        subscribers->Add(object, true, to);
}
