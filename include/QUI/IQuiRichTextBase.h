#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiTextX.h"

class CExParagraphFormat;
class IGPDocument;
class IGPTextFontSeter;

// The rich-text kinds ("rich_edit", "rich_static"): elements appended to the text widget's
// engine. Appenders that change the laid-out text ask the widget for a new arrangement
// afterwards. Without a text widget or engine they do nothing. The user-interface thread
// only. The order of the operations is part of the contract between separately built
// libraries.
class IQuiRichTextBase : public IQuiTextX
{
public:
    // The text is copied; null does nothing.
    virtual void AppendText(const char* text, uint32_t flag) = 0;
    // The image is borrowed; the engine keeps a reference.
    virtual void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag) = 0;
    // The document's runs as elements (borrowed for the call); null does nothing.
    virtual void AddValueList(IGPDocument* document, uint32_t flag) = 0;
    // Empties the element list.
    virtual void ClearText() = 0;
    // Password marks over the words that follow, up to AddPasswordEnd.
    virtual void AddPasswordImage(IGPImage* image) = 0;
    virtual void AddPasswordChar(const char* text) = 0;
    virtual void AddPasswordEnd() = 0;
    // The engine's default font, borrowed while the engine keeps its font packet.
    virtual CGPFont* GetFont() = 0;
    // The engine's paragraph format, made on request; borrowed while the engine lives.
    virtual CExParagraphFormat* GetParagraphFormat() = 0;
    // A new font setter over the engine, owned by the caller (Destroy); null without engine.
    virtual IGPTextFontSeter* CreateFontSeter() = 0;
    // The inverse of bit 10 of the engine's option word.
    virtual bool GetWrapOff() = 0;
    virtual void SetWrapOff(bool off) = 0;

protected:
    ~IQuiRichTextBase() = default;
};
