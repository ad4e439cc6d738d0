#pragma once

#include "BD/ForwardBD.h"

// One element of an HTML form's document model. Owned by its document (never counted);
// pointers stay valid while the document lives. The user-interface thread only.
class IBDHtmlDomElement
{
public:
    // The raw content kept for "style" and "script" elements, "" for the others; valid until
    // text is added under the element.
    virtual const char* GetText() = 0;
    // The element's attributes, borrowed; null for an element without any.
    virtual IBDPropBag* GetAttributes() = 0;
    virtual ~IBDHtmlDomElement() = default;
};
