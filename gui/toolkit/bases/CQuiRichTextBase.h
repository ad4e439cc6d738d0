#pragma once

#include <cstdint>

#include "QUI/IQuiRichTextBase.h"
#include "gui/toolkit/bases/CQuiTextX.h"

// The outer base of the rich-text kinds: the bodies of IQuiRichTextBase over the kind's text
// widget and its engine. Its calls by name are the text X base's ("qtextx@").
class CQuiRichTextBase : public CQuiTextX
{
public:
    CQuiRichTextBase() = default;

    void AppendText(const char* text, uint32_t flag);
    void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag);
    void AddValueList(IGPDocument* document, uint32_t flag);
    void ClearText();
    void AddPasswordImage(IGPImage* image);
    void AddPasswordChar(const char* text);
    void AddPasswordEnd();
    CGPFont* GetFont();
    CExParagraphFormat* GetParagraphFormat();
    IGPTextFontSeter* CreateFontSeter();
    bool GetWrapOff();
    void SetWrapOff(bool off);

protected:
    ~CQuiRichTextBase() override = default;
};

// The inner object of a rich-text kind; Interface derives from IQuiRichTextBase.
template <typename Interface> class CQuiRichTextBaseInner : public CQuiTextXInner<Interface>
{
public:
    explicit CQuiRichTextBaseInner(CQuiRichTextBase* outer) : CQuiTextXInner<Interface>(outer), m_rich(outer)
    {
    }

    void AppendText(const char* text, uint32_t flag) override { m_rich->AppendText(text, flag); }
    void AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight, uint32_t flag) override
    {
        m_rich->AddImage(image, fill, shrinkWidth, shrinkHeight, flag);
    }
    void AddValueList(IGPDocument* document, uint32_t flag) override { m_rich->AddValueList(document, flag); }
    void ClearText() override { m_rich->ClearText(); }
    void AddPasswordImage(IGPImage* image) override { m_rich->AddPasswordImage(image); }
    void AddPasswordChar(const char* text) override { m_rich->AddPasswordChar(text); }
    void AddPasswordEnd() override { m_rich->AddPasswordEnd(); }
    CGPFont* GetFont() override { return m_rich->GetFont(); }
    CExParagraphFormat* GetParagraphFormat() override { return m_rich->GetParagraphFormat(); }
    IGPTextFontSeter* CreateFontSeter() override { return m_rich->CreateFontSeter(); }
    bool GetWrapOff() override { return m_rich->GetWrapOff(); }
    void SetWrapOff(bool off) override { m_rich->SetWrapOff(off); }

protected:
    ~CQuiRichTextBaseInner() = default;

private:
    CQuiRichTextBase* m_rich;
};
