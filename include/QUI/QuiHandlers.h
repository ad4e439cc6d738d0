#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

class IQuiControl;

// The functions of the control-kind tables. Handlers answer the status codes of calls by
// name (kCallDone ... kCallNoMethod, QXV/IQXVObjectCaller.h).

// Makes a control of one kind from its extra arguments (which may be null); null on failure.
using QuiCreator = IQuiControl* (*)(IBDValueList* arguments);
// A method by name: (control's public interface, arguments, result place, extra word).
using QuiMethodHandler = int (*)(IQuiControl* control, IBDValueList* arguments, IBDValue* result,
                                 uintptr_t extra);
// A property by name: (control's public interface, value, extra word).
using QuiPropertyHandler = int (*)(IQuiControl* control, IBDValue* value, uintptr_t extra);
