#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiTextX.h"

class CExParagraphFormat;
class IGPDocument;
class IGPTextFontSeter;
class IGPTextParaSeter;
class IGPWidgetSeat;
class IQuiControl;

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
    // A file attachment; a null or empty name does nothing.
    virtual void AddAttachment(const char* fileName, uint8_t value, uint32_t flag) = 0;
    // The control's widget seated in a new text seat of the widget (one carrying a user word
    // when user is set). A control without a widget does nothing.
    virtual void AddControl(IQuiControl* control, bool fill, bool user) = 0;
    // The seat's widget wrapped in a new external seat (axis value) that the text takes;
    // nothing when that widget is an external seat already or the seat is empty.
    virtual void AddExternalSeat(IGPWidgetSeat* seat, uint8_t value) = 0;
    // The document's runs as elements (borrowed for the call); null does nothing.
    virtual void AddValueList(IGPDocument* document, uint32_t flag) = 0;
    // Empties the element list.
    virtual void ClearText() = 0;
    // The control's widget seated in a new text seat shown over the rows of a new block
    // (up to the block's end). A control without a widget, and one that holds the text's
    // widget, do nothing.
    virtual void AddBlock(IQuiControl* control) = 0;
    // The end of the innermost open block: the control's widget seated in a new text seat,
    // and the seat's widget (wrapped in an external seat unless it is one; null: none)
    // placed at the bottom left of the block's area. A control without a widget, and one
    // that holds the text's widget, do nothing.
    virtual void AddSeatNode(IQuiControl* control, IGPWidgetSeat* seat) = 0;
    // A collapsible section whose expand button belongs to the text widget, up to its end.
    virtual void AddOpenshut(int32_t width, bool ownFlag) = 0;
    virtual void AddOpenshutEnd() = 0;
    virtual void AddPauseDistribute(bool pause) = 0;
    virtual void AddPauseInterval(bool pause) = 0;
    // A tab setting over the text that follows, up to its end.
    virtual void AddTabSetting(uint8_t width, uint8_t mode, uint8_t style) = 0;
    virtual void AddTabSettingEnd() = 0;
    // The text as a link to the target; a null text or target does nothing.
    virtual void AddHyperLink(const char* text, int32_t kind, const char* target) = 0;
    virtual void AddHyperLinkBegin(int32_t kind, const char* target) = 0;
    virtual void AddHyperLinkEnd() = 0;
    // The control's widget as the tooltip of the text that follows, up to its end.
    virtual void AddTooltip(IQuiControl* control) = 0;
    virtual void AddTooltipText(IQXVObject* object, uintptr_t value) = 0;
    virtual void AddTooltipEnd() = 0;
    // Password marks over the words that follow, up to AddPasswordEnd.
    virtual void AddPasswordImage(IGPImage* image) = 0;
    virtual void AddPasswordChar(const char* text) = 0;
    virtual void AddPasswordEnd() = 0;
    // The engine's default font, borrowed while the engine keeps its font packet.
    virtual CGPFont* GetFont() = 0;
    // The engine's paragraph format, made on request; borrowed while the engine lives.
    virtual CExParagraphFormat* GetParagraphFormat() = 0;
    // The paragraph format's byte kept for the host.
    virtual void SetParagraphByte(uint8_t value) = 0;
    // The low (A) and high (B) byte of the engine's option word; 0 without engine. The bits
    // the engine fixes when it is made (editable, rich) keep their values; the single-line
    // bit switches the engine as the text base's SetMultiLine does.
    virtual uint8_t GetTexterByteA() = 0;
    virtual void SetTexterByteA(uint8_t value) = 0;
    virtual uint8_t GetTexterByteB() = 0;
    virtual void SetTexterByteB(uint8_t value) = 0;
    // A new font setter over the engine, owned by the caller (Destroy); null without engine.
    virtual IGPTextFontSeter* CreateFontSeter() = 0;
    // A new setter over the first paragraph of a rich engine, owned by the caller (Destroy);
    // null without one.
    virtual IGPTextParaSeter* CreateParagraphSeter() = 0;
    // The control's widget shown through a new multi-seater seated in the text.
    virtual void AddMultiSeater(IQuiControl* control) = 0;
    // The inverse of bit 10 of the engine's option word.
    virtual bool GetWrapOff() = 0;
    virtual void SetWrapOff(bool off) = 0;
    // Bits 2 and 0 of the paragraph format's flags.
    virtual bool GetParagraphFlagB() = 0;
    virtual void SetParagraphFlagB(bool set) = 0;
    virtual bool GetParagraphFlagA() = 0;
    virtual void SetParagraphFlagA(bool set) = 0;
    // The paragraph format's gap before the text.
    virtual uint8_t GetIndent() = 0;
    virtual void SetIndent(uint8_t indent) = 0;
    // The paragraph format's width; an automatic width answers what the layout last
    // measured. 65535 makes it automatic.
    virtual uint16_t GetWidth() = 0;
    virtual void SetWidth(uint16_t width) = 0;
    // Bit 5 of the paragraph format's flags, and bit 6 into second (when not null).
    virtual bool GetBulletFlags(bool* second) = 0;
    virtual void SetBulletFlags(bool first, bool second) = 0;
    // The bullet font (borrowed; kept only in mode 2) and its 2-bit mode into mode (when not
    // null). The font is copied.
    virtual const CGPFont* GetBulletFont(int* mode) = 0;
    virtual void SetBulletFont(const CGPFont* font, int mode) = 0;

protected:
    ~IQuiRichTextBase() = default;
};
