#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

// One node of a vector drawing's ring of items (IGPVector::GetFirstItem): a drawing
// operation's kind and its values in the order the drawer takes them. The anchor of the
// ring has kind 0 and no values. Nodes belong to the drawing and are changed only through
// IGPVector; surfaces walk them from the anchor's next until they are back at the anchor.
struct GPVectorItem
{
    uint16_t kind;
    IBDValueList* values; // one reference held by the drawing; null for the anchor
    GPVectorItem* previous;
    GPVectorItem* next;
};
