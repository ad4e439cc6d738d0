#include "gui/toolkit/bases/CQuiRichTextBase.h"

#include "gui/richtext/document/CExTexter.h"

// Each appender that changes the laid-out text asks for a new arrangement after the engine
// took the element; the password marks only change how later words are shown until their end.

void CQuiRichTextBase::AppendText(const char* text, uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || text == nullptr)
        return;
    texter->AppendText(text, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::AddImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight,
                                uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || image == nullptr)
        return;
    texter->AddImage(image, fill, shrinkWidth, shrinkHeight, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::AddValueList(IGPDocument* document, uint32_t flag)
{
    CExTexter* texter = GetTexter();
    if (texter == nullptr || document == nullptr)
        return;
    texter->AddValueList(document, flag);
    ArrangeTextWidget();
}

void CQuiRichTextBase::ClearText()
{
    if (CExTexter* texter = GetTexter()) {
        texter->ResetElements();
        ArrangeTextWidget();
    }
}

void CQuiRichTextBase::AddPasswordImage(IGPImage* image)
{
    if (CExTexter* texter = GetTexter())
        texter->AddPasswordImage(image, false);
}

void CQuiRichTextBase::AddPasswordChar(const char* text)
{
    if (CExTexter* texter = GetTexter())
        texter->AddPasswordChar(text, false);
}

void CQuiRichTextBase::AddPasswordEnd()
{
    if (CExTexter* texter = GetTexter()) {
        texter->AddPasswordEnd();
        ArrangeTextWidget();
    }
}

CGPFont* CQuiRichTextBase::GetFont()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->GetDefaultFont() : nullptr;
}

CExParagraphFormat* CQuiRichTextBase::GetParagraphFormat()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->GetParagraphFormat() : nullptr;
}

IGPTextFontSeter* CQuiRichTextBase::CreateFontSeter()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->CreateFontSeter() : nullptr;
}

// Bit 10 set turns the paragraph border mode off; the wrap-off answer is its inverse.
bool CQuiRichTextBase::GetWrapOff()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr && (texter->GetOptions() & CExTexter::kOptionBorderModeOff) == 0;
}

void CQuiRichTextBase::SetWrapOff(bool off)
{
    if (CExTexter* texter = GetTexter())
        texter->SetParagraphBorderMode(off);
}
