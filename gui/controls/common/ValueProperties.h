#pragma once

#include <cstdint>
#include <type_traits>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"
#include "QXV/IQXVObjectCaller.h"

// What the value kinds' properties share. A form reads every property back as a flagged
// text (SetPropertyText), so each reader takes a value of its own kind or any flagged one;
// each writer stores a value only when a new control of the kind would not already have it.

// A yes-or-no: an int, a bool or a flagged value ("1", "true", "yes"); kCallDone with the
// answer, else kCallBadArgumentKind.
int BoolPropertyValue(IBDValue* value, bool* answer);
// A text: a string or a flagged value; the text is the value's, valid while it lives.
int TextPropertyValue(IBDValue* value, const char** text);

// A number: an int or a flagged value; kCallDone with it, else kCallBadArgumentKind.
int IntPropertyNumber(IBDValue* value, int32_t* number);

template <typename Setter> struct PropertySetter;
template <typename Result, typename Class, typename Argument>
struct PropertySetter<Result (Class::*)(Argument)>
{
    using Target = Class;
    using Value = Argument;
};

// A property handler over a setter of the kind's interface (&IQuiSlider::SetScale): the
// value is read as the setter takes it (a yes-or-no, a text, or a number narrowed to the
// argument's width) and handed to the control as that interface; a control of another
// kind takes nothing. The answer is the reading's status.
template <auto Setter> int SetterProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    using Target = typename PropertySetter<decltype(Setter)>::Target;
    using Value = typename PropertySetter<decltype(Setter)>::Value;
    auto* target = dynamic_cast<Target*>(control);
    if constexpr (std::is_same_v<Value, bool>) {
        bool answer = false;
        const int status = BoolPropertyValue(value, &answer);
        if (status == kCallDone && target != nullptr)
            (target->*Setter)(answer);
        return status;
    } else if constexpr (std::is_same_v<Value, const char*>) {
        const char* text = nullptr;
        const int status = TextPropertyValue(value, &text);
        if (status == kCallDone && target != nullptr)
            (target->*Setter)(text);
        return status;
    } else {
        int32_t number = 0;
        const int status = IntPropertyNumber(value, &number);
        if (status == kCallDone && target != nullptr)
            (target->*Setter)(static_cast<Value>(number));
        return status;
    }
}

// Stores the number as its decimal text unless it is the fresh control's.
void SaveIntUnlessFresh(IBDPropBag* properties, const char* name, int32_t value, int32_t fresh);
// Stores "1" for true, "0" for false, unless it is the fresh control's.
void SaveBoolUnlessFresh(IBDPropBag* properties, const char* name, bool value, bool fresh);
// Stores the text unless it is empty, as a fresh control's is.
void SaveTextUnlessEmpty(IBDPropBag* properties, const char* name, const char* text);
