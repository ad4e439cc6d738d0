#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"

class IGPHyperLinkHandler;

// The "hyper_link" control: clicking its wrapped control opens the link. Link kinds: 0 a
// document, folder or address, 1 a mail address, 3 handled by the application only. The
// order of the operations is part of the contract between separately built libraries.
// Texts are UTF-8, borrowed for the call and copied.
class IQuiHyperLink : public IQuiControlY
{
public:
    virtual uint8_t GetLinkKind() = 0;
    // Keeps the low 7 bits.
    virtual void SetLinkKind(uint8_t kind) = 0;
    // The link text, "" when none; valid until the link changes.
    virtual const char* GetLink() = 0;
    // Replaces the text (null as ""), leaving the kind.
    virtual void SetLinkText(const char* text) = 0;
    // Null or "" changes nothing; else the kind becomes 1 for a text beginning with
    // "mailto:" in any letter case, 0 otherwise, and the text is stored.
    virtual void SetLink(const char* text) = 0;
    virtual bool IsVisited() = 0;
    // A change tells the wrapped control; the same value does nothing.
    virtual void SetVisited(bool visited) = 0;
    // Borrowed; null without one.
    virtual IGPHyperLinkHandler* GetLinkHandler() = 0;
    // The link keeps a reference (null removes it) and releases the old one.
    virtual void SetLinkHandler(IGPHyperLinkHandler* handler) = 0;

protected:
    ~IQuiHyperLink() = default;
};
