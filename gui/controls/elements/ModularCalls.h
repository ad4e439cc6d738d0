#pragma once

#include "QUI/ForwardQUI.h"

// The "modular" kind's own calls by name: "SetModular"/"modular" and
// "SetCurrValue"/"curr_value", each of one int.
void RegisterModularMethods(IQuiConfiger* table);
void RegisterModularProperties(IQuiConfiger* table);
