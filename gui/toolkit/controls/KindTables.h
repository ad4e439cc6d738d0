#pragma once

#include <cstdint>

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
