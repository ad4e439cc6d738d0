#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The text and rich-text kinds: operations on the text widget's rich-text engine. Without a
// text widget or engine the getters answer 0, false, null or "" and the setters do nothing.
// The user-interface thread only. The order of the operations is part of the contract
// between separately built libraries.
class IQuiTextX : public IQuiControlX
{
public:
    // The text widget's painter manager, borrowed while the control lives.
    virtual IGPPainterManager* GetPainterManager() = 0;
    // The low nibble of the engine's option word, or with fromParagraph the nibble after the
    // two alignment nibbles of its first paragraph header (0 without one).
    virtual uint8_t GetAlign(bool fromParagraph) = 0;
    // Takes the low four bits of the value.
    virtual void SetAlign(bool toParagraph, int32_t value) = 0;
    // The engine's 16-bit row value and its flag bit (unless flag is null).
    virtual uint16_t GetLineGap(bool* flag) = 0;
    virtual void SetLineGap(uint16_t value, bool flag) = 0;
    // The engine's highlight setting; 16842753 while it has no highlight element.
    virtual uint32_t GetHighlight() = 0;
    // Makes the highlight element when it is missing.
    virtual void SetHighlight(uint32_t value) = 0;
    // The highlight element's text, pointing into the element: valid until the text is set
    // again or the engine empties; "" without an element.
    virtual const char* GetHighlightText() = 0;
    // Copied; makes the highlight element when it is missing. Null does nothing.
    virtual void SetHighlightText(const char* text) = 0;
    // One of the engine's four modified flags: kinds 1, 2 and 3 their own, any other kind
    // the fourth.
    virtual bool GetTextFlag(int32_t kind) = 0;
    virtual void SetTextFlag(int32_t kind, bool set) = 0;

protected:
    ~IQuiTextX() = default;
};
