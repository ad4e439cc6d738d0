/*
 * Carries the rich-text calls of the public interface to the text engine behind a control. A call
 * enters the inner template, which forwards it with its arguments unchanged to the outer object;
 * that object fetches the engine afresh and, without one, does nothing or answers null, 0 or
 * false. Content calls add elements to the engine and mostly end by asking for a new arrangement,
 * while format calls read or change the engine's paragraph format and ask for none here. Links,
 * tooltips, password marks and tab settings can be opened by one call and closed by the matching
 * End call, which is where the arrangement is requested.
 */
#pragma once

#include <cstdint>

#include "QUI/IQuiRichTextBase.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiTextX.h"

class IGPWidgetSeatImpl;

// The outer base of the rich-text kinds: the bodies of IQuiRichTextBase over the kind's text
// widget and its engine. Its calls by name are the text X base's ("qtextx@").
class CQuiRichTextBase : public CQuiTextX
{
public:
    CQuiRichTextBase() = default;

    void AppendText(const char* text, uint32_t flag);
    void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag);
    // An empty file name is dropped just like a null one, before the engine or the arrangement is
    // touched.
    void AddAttachment(const char* fileName, uint8_t value, uint32_t flag);
    // The result of the seating is discarded, so a caller gets no sign when the control was
    // refused.
    void AddControl(IQuiControl* control, bool fill, bool user);
    // Wrapping comes first and takes the value; if it fails, the engine gets nothing and no
    // arrangement is asked for.
    void AddExternalSeat(IGPWidgetSeat* seat, uint8_t value);
    void AddValueList(IGPDocument* document, uint32_t flag);
    void ClearText();
    void AddBlock(IQuiControl* control);
    // The control's text seat is made before the given seat is wrapped, so a refused control
    // leaves that seat untouched. The arrangement follows only when the engine answers with an
    // element.
    void AddSeatNode(IQuiControl* control, IGPWidgetSeat* seat);
    void AddOpenshut(int32_t width, bool ownFlag);
    void AddOpenshutEnd();
    void AddPauseDistribute(bool pause);
    void AddPauseInterval(bool pause);
    void AddTabSetting(uint8_t width, uint8_t mode, uint8_t style);
    void AddTabSettingEnd();
    void AddHyperLink(const char* text, int32_t kind, const char* target);
    void AddHyperLinkBegin(int32_t kind, const char* target);
    void AddHyperLinkEnd();
    void AddTooltip(IQuiControl* control);
    void AddTooltipText(IQXVObject* object, uintptr_t value);
    void AddTooltipEnd();
    void AddPasswordImage(IGPImage* image);
    void AddPasswordChar(const char* text);
    void AddPasswordEnd();
    CGPFont* GetFont();
    CExParagraphFormat* GetParagraphFormat();
    void SetParagraphByte(uint8_t value);
    uint8_t GetTexterByteA();
    // Bits that none of the engine's setters cover are ignored, so reading the byte back can
    // differ from what was written.
    void SetTexterByteA(uint8_t value);
    uint8_t GetTexterByteB();
    // The byte is shifted up to its place in the option word and split from there: 0xC0 becomes
    // 0xC000, whose top two bits reach the spare options as 3. The row limit is read and passed
    // back unchanged, because its setter also takes the ellipsis flag.
    void SetTexterByteB(uint8_t value);
    IGPTextFontSeter* CreateFontSeter();
    // Works from the engine's first row header. Null also comes back when that header is of
    // another type or the allocation fails, so callers must check.
    IGPTextParaSeter* CreateParagraphSeter();
    // The ring check runs on the control's own widget before wrapping, since the later check in
    // the seating step sees only the new multi-seater.
    void AddMultiSeater(IQuiControl* control);
    bool GetWrapOff();
    // Changes the same option bit that SetTexterByteB writes, so the later of the two calls wins.
    void SetWrapOff(bool off);
    bool GetParagraphFlagB();
    void SetParagraphFlagB(bool set);
    bool GetParagraphFlagA();
    void SetParagraphFlagA(bool set);
    // 0 can mean either no gap or no paragraph format.
    uint8_t GetIndent();
    void SetIndent(uint8_t indent);
    uint16_t GetWidth();
    void SetWidth(uint16_t width);
    // The second answer may be null; otherwise it is written even without a format, as false.
    bool GetBulletFlags(bool* second);
    void SetBulletFlags(bool first, bool second);
    // The font is the format's own, so the pointer must not be used after a later SetBulletFont
    // replaces it.
    const CGPFont* GetBulletFont(int* mode);
    // Only the low two bits of the mode count: 5 is stored as 1.
    void SetBulletFont(const CGPFont* font, int mode);

protected:
    ~CQuiRichTextBase() override = default;

private:
    // A new text seat of the text widget holding the widget; null without an engine, for a
    // null widget and for one that holds the text widget.
    RefPtr<IGPWidgetSeatImpl> MakeSeatInText(IGPWidgetImpl* widget, bool user);
    // The control's widget in a new text seat, handed to the engine; false when nothing was
    // added.
    bool AddWidgetSeat(IGPWidgetImpl* widget, bool fill, bool user);
};

// The inner object of a rich-text kind; Interface derives from IQuiRichTextBase.
template <typename Interface> class CQuiRichTextBaseInner : public CQuiTextXInner<Interface>
{
public:
    // The base takes the same outer object; the typed copy kept here reaches the rich-text bodies
    // without a cast.
    explicit CQuiRichTextBaseInner(CQuiRichTextBase* outer) : CQuiTextXInner<Interface>(outer), m_rich(outer)
    {
    }

    void AppendText(const char* text, uint32_t flag) override { m_rich->AppendText(text, flag); }
    void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag) override
    {
        m_rich->AddImage(image, fill, shrinkWidth, shrinkHeight, flag);
    }
    void AddAttachment(const char* fileName, uint8_t value, uint32_t flag) override
    {
        m_rich->AddAttachment(fileName, value, flag);
    }
    void AddControl(IQuiControl* control, bool fill, bool user) override
    {
        m_rich->AddControl(control, fill, user);
    }
    void AddExternalSeat(IGPWidgetSeat* seat, uint8_t value) override
    {
        m_rich->AddExternalSeat(seat, value);
    }
    void AddValueList(IGPDocument* document, uint32_t flag) override { m_rich->AddValueList(document, flag); }
    void ClearText() override { m_rich->ClearText(); }
    void AddBlock(IQuiControl* control) override { m_rich->AddBlock(control); }
    void AddSeatNode(IQuiControl* control, IGPWidgetSeat* seat) override
    {
        m_rich->AddSeatNode(control, seat);
    }
    void AddOpenshut(int32_t width, bool ownFlag) override { m_rich->AddOpenshut(width, ownFlag); }
    void AddOpenshutEnd() override { m_rich->AddOpenshutEnd(); }
    void AddPauseDistribute(bool pause) override { m_rich->AddPauseDistribute(pause); }
    void AddPauseInterval(bool pause) override { m_rich->AddPauseInterval(pause); }
    void AddTabSetting(uint8_t width, uint8_t mode, uint8_t style) override
    {
        m_rich->AddTabSetting(width, mode, style);
    }
    void AddTabSettingEnd() override { m_rich->AddTabSettingEnd(); }
    void AddHyperLink(const char* text, int32_t kind, const char* target) override
    {
        m_rich->AddHyperLink(text, kind, target);
    }
    void AddHyperLinkBegin(int32_t kind, const char* target) override
    {
        m_rich->AddHyperLinkBegin(kind, target);
    }
    void AddHyperLinkEnd() override { m_rich->AddHyperLinkEnd(); }
    void AddTooltip(IQuiControl* control) override { m_rich->AddTooltip(control); }
    void AddTooltipText(IQXVObject* object, uintptr_t value) override
    {
        m_rich->AddTooltipText(object, value);
    }
    void AddTooltipEnd() override { m_rich->AddTooltipEnd(); }
    void AddPasswordImage(IGPImage* image) override { m_rich->AddPasswordImage(image); }
    void AddPasswordChar(const char* text) override { m_rich->AddPasswordChar(text); }
    void AddPasswordEnd() override { m_rich->AddPasswordEnd(); }
    CGPFont* GetFont() override { return m_rich->GetFont(); }
    CExParagraphFormat* GetParagraphFormat() override { return m_rich->GetParagraphFormat(); }
    void SetParagraphByte(uint8_t value) override { m_rich->SetParagraphByte(value); }
    uint8_t GetTexterByteA() override { return m_rich->GetTexterByteA(); }
    void SetTexterByteA(uint8_t value) override { m_rich->SetTexterByteA(value); }
    uint8_t GetTexterByteB() override { return m_rich->GetTexterByteB(); }
    void SetTexterByteB(uint8_t value) override { m_rich->SetTexterByteB(value); }
    IGPTextFontSeter* CreateFontSeter() override { return m_rich->CreateFontSeter(); }
    IGPTextParaSeter* CreateParagraphSeter() override { return m_rich->CreateParagraphSeter(); }
    void AddMultiSeater(IQuiControl* control) override { m_rich->AddMultiSeater(control); }
    bool GetWrapOff() override { return m_rich->GetWrapOff(); }
    void SetWrapOff(bool off) override { m_rich->SetWrapOff(off); }
    bool GetParagraphFlagB() override { return m_rich->GetParagraphFlagB(); }
    void SetParagraphFlagB(bool set) override { m_rich->SetParagraphFlagB(set); }
    bool GetParagraphFlagA() override { return m_rich->GetParagraphFlagA(); }
    void SetParagraphFlagA(bool set) override { m_rich->SetParagraphFlagA(set); }
    uint8_t GetIndent() override { return m_rich->GetIndent(); }
    void SetIndent(uint8_t indent) override { m_rich->SetIndent(indent); }
    uint16_t GetWidth() override { return m_rich->GetWidth(); }
    void SetWidth(uint16_t width) override { m_rich->SetWidth(width); }
    bool GetBulletFlags(bool* second) override { return m_rich->GetBulletFlags(second); }
    void SetBulletFlags(bool first, bool second) override { m_rich->SetBulletFlags(first, second); }
    const CGPFont* GetBulletFont(int* mode) override { return m_rich->GetBulletFont(mode); }
    void SetBulletFont(const CGPFont* font, int mode) override { m_rich->SetBulletFont(font, mode); }

protected:
    ~CQuiRichTextBaseInner() = default;

private:
    // Not owned and not checked before use, so the outer object must be non-null and outlive the
    // calls made through this one.
    CQuiRichTextBase* m_rich;
};
