#pragma once

#include "BD/ForwardBD.h"
#include "QXV/ForwardQXV.h"

// kCallBadArgumentCount unless the list holds exactly one value, kCallBadArgumentKind unless
// it holds an object; else kCallDone with the object in *object (no reference added).
int GetObjectArgument(IBDValueList* arguments, IQXVObject** object);
