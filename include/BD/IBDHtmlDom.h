#pragma once

#include <cstdint>

#include "BD/IBDDataObject.h"

class IBDHtmlDomElement;

// The document model an HTML form leaves attached to its window: its elements with the
// controls they made. Elements and text added later are built as the form's own markup is.
// Counted; the window's attachment holds one reference. The user-interface thread only.
// The order of the operations is part of the contract between separately built libraries.
class IBDHtmlDom : public IBDDataObject
{
public:
    // Three slots kept for the contract; each answers 0.
    virtual int32_t ReservedA() = 0;
    virtual int32_t ReservedB() = 0;
    virtual int32_t ReservedC() = 0;
    // Builds an element of the name (case-sensitive) under the parent (an element of this
    // document; null: the body) with its controls, as a start tag does. attributes: borrowed,
    // a reference is kept; may be null. The new element, owned by the document; null for a
    // name the reader does not know, a foreign parent or an element that makes nothing new.
    virtual IBDHtmlDomElement* AddElement(const char* name, IBDPropBag* attributes,
                                          IBDHtmlDomElement* parent) = 0;
    // Adds the text, untrimmed, under the parent (null: the body) as word boxes; text under a
    // "style" or "script" element is kept in it instead.
    virtual void AddText(IBDHtmlDomElement* parent, const char* text) = 0;

protected:
    ~IBDHtmlDom() = default;
};
