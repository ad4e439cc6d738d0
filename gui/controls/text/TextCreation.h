#pragma once

#include "BD/ForwardBD.h"
#include "QXV/ForwardQXV.h"

// The value at the index of a creator's argument list read as an object; null for a
// missing list or value, or a value that holds none. No reference is added.
IQXVObject* CreatorObjectArgument(IBDValueList* arguments, int index);
