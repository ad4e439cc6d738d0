#pragma once

#include <cstdint>
#include <typeinfo>

#include "BD/ForwardBD.h"
#include "QUI/ForwardQUI.h"

// A kind's calls by name through its own table: the table (the kind's configer, which the
// kind's outer class keeps for the process) is filled by the kind's register function on
// first use, then asked. kCallNoMethod or kCallNoProperty, when the table does not know
// the name or there is no table, sends the caller on to its base class.
int CallKindMethod(IQuiConfiger* table, void (*registerMethods)(IQuiConfiger*), const char* name,
                   IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t extra);
int SetKindProperty(IQuiConfiger* table, void (*registerProperties)(IQuiConfiger*), const char* name,
                    IQuiControl* control, IBDValue* value, uintptr_t extra);

// dynamic_cast<Interface*>(object), trying first the one class that calls by name almost
// always pass: a cast across the hierarchy compares type names level by level, while the
// exact class is one comparison.
template <typename Interface, typename Likely, typename From> Interface* CastPreferring(From* object)
{
    if (object != nullptr && typeid(*object) == typeid(Likely))
        return static_cast<Likely*>(object);
    return dynamic_cast<Interface*>(object);
}
