/*
 * Makes two integer setters of IQuiModular callable by name, both as methods and as properties. A
 * call by name passes its control and value to OneIntMethod or OneIntProperty together with an
 * apply function, which casts the control and sets the number.
 */
#include "gui/controls/elements/ModularCalls.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiModular.h"
#include "gui/controls/LayoutCalls.h"

namespace {

void ApplyModularModulus(IQuiControl* control, int32_t number)
{
    // A control of another kind fails the cast and is left as it was.
    if (auto* modular = dynamic_cast<IQuiModular*>(control))
        modular->SetModular(number);
}

void ApplyModularValue(IQuiControl* control, int32_t number)
{
    if (auto* modular = dynamic_cast<IQuiModular*>(control))
        modular->SetCurrValue(number);
}

} // namespace

void RegisterModularMethods(IQuiConfiger* table)
{
    table->AddMethod("SetModular", [](IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t) {
        return OneIntMethod(control, arguments, ApplyModularModulus);
    });
    table->AddMethod("SetCurrValue", [](IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t) {
        return OneIntMethod(control, arguments, ApplyModularValue);
    });
}

void RegisterModularProperties(IQuiConfiger* table)
{
    // Uses the same apply function as "SetModular", so both names have the same effect.
    table->AddProperty("modular", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return OneIntProperty(control, value, ApplyModularModulus);
    });
    table->AddProperty("curr_value", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return OneIntProperty(control, value, ApplyModularValue);
    });
}
