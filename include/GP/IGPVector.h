#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "GP/ForwardGP.h"
#include "GP/IGPImage.h"

// A vector drawing: its bounds and a ring of drawing items (a 16-bit kind and a value
// list each) that surfaces replay. Its type name is "IGPVector".
class IGPVector : public IGPImage
{
public:
    // Owned by the drawing.
    virtual CGPRect* GetBounds() = 0;
    // Copies the rectangle.
    virtual void SetBounds(const CGPRect* bounds) = 0;
    // The ring's anchor, owned by the drawing: the first item is the anchor's next, and a
    // walk ends when it comes back to the anchor.
    virtual GPVectorItem* GetFirstItem() = 0;
    // Appends an item; the drawing takes a reference on the values. Answers the new item,
    // owned by the drawing.
    virtual GPVectorItem* AddItem(uint16_t kind, IBDValueList* values) = 0;
    // Unlinks and frees the item.
    virtual void RemoveItem(GPVectorItem* item) = 0;

protected:
    ~IGPVector() = default;
};
