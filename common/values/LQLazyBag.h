#pragma once

#include "BD/ForwardBD.h"

class IQXVObject;

// Attachment bags of objects that keep attachments (windows, sashes, seats): the owner keeps
// an IBDPropBag* that is null until first use and releases the bag when it is destroyed.
// The first call makes a CLQBDPropBag without case folding, owned by the variable.

// The object under the name, borrowed (no reference added); null when there is none or no
// bag can be made. A null variable pointer answers null.
IQXVObject* LazyBagGetObject(IBDPropBag** bag, const char* name);
// Stores the object under the name with a reference of the bag's own, releasing what the
// name held. Nothing is stored when no bag can be made.
void LazyBagSetObject(IBDPropBag** bag, const char* name, IQXVObject* object);
