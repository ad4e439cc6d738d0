#pragma once

#include <cstdint>

#include "QUI/IQuiTextBase.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/bases/CQuiTextX.h"

class CGPStyleSheet;
class ICOFileSystem;

// The outer base of the text kinds: the bodies of IQuiTextBase over the kind's text widget
// and its engine, and the "qtextbase@" table in front of "qtextx@".
class CQuiTextBase : public CQuiTextX
{
public:
    CQuiTextBase();

    // The text widget's style sheet, borrowed; null while the kind's widget keeps none.
    virtual CGPStyleSheet* GetTextStyleSheet() { return nullptr; }

    const char* EncodeText(char* buffer, uint32_t size, int32_t encoding, const char* text);
    // Through the text widget's value exchange, which sets its text.
    int32_t SetText(const char* text);
    // The path id resolved by the toolkit's resource manager, the file step below runs on
    // the toolkit platform's file system.
    void SaveTextFile(const char* pathId, int32_t encoding, const char* text);
    void LoadTextFile(const char* pathId);
    // The file steps over a resolved path: true when the file was written whole, or read
    // and set as the text.
    bool SaveTextFileAt(ICOFileSystem* files, const char* path, int32_t encoding, const char* text);
    bool LoadTextFileAt(ICOFileSystem* files, const char* path);
    bool IsMultiLine();
    void SetMultiLine(bool multiLine);
    bool GetTexterFlag();
    void SetTexterFlag(bool set);
    int32_t GetParagraphInfo();
    int32_t SetParagraphValue(int32_t value);
    int32_t GetParagraphValue();
    int32_t GetParagraphValueAt(int32_t value);
    int32_t SetPasswordImage(IGPImage* image);
    int32_t SetPasswordChar(const char* text);
    void ClearPassword();
    CGPFont* GetFont();
    int32_t SetFontStyle(IGPFontStyle* style);
    int32_t ResetFont();

    // "qtextbase@", then the text X base's.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiTextBase() override;

private:
    RefPtr<IQuiConfiger> m_table;
};

// The inner object of a text kind; Interface derives from IQuiTextBase.
template <typename Interface> class CQuiTextBaseInner : public CQuiTextXInner<Interface>
{
public:
    explicit CQuiTextBaseInner(CQuiTextBase* outer) : CQuiTextXInner<Interface>(outer), m_base(outer) {}

    const char* EncodeText(char* buffer, uint32_t size, int32_t encoding, const char* text) override
    {
        return m_base->EncodeText(buffer, size, encoding, text);
    }
    int32_t SetText(const char* text) override { return m_base->SetText(text); }
    void SaveTextFile(const char* pathId, int32_t encoding, const char* text) override
    {
        m_base->SaveTextFile(pathId, encoding, text);
    }
    void LoadTextFile(const char* pathId) override { m_base->LoadTextFile(pathId); }
    bool IsMultiLine() override { return m_base->IsMultiLine(); }
    void SetMultiLine(bool multiLine) override { m_base->SetMultiLine(multiLine); }
    bool GetTexterFlag() override { return m_base->GetTexterFlag(); }
    void SetTexterFlag(bool set) override { m_base->SetTexterFlag(set); }
    int32_t GetParagraphInfo() override { return m_base->GetParagraphInfo(); }
    int32_t SetParagraphValue(int32_t value) override { return m_base->SetParagraphValue(value); }
    int32_t GetParagraphValue() override { return m_base->GetParagraphValue(); }
    int32_t GetParagraphValueAt(int32_t value) override { return m_base->GetParagraphValueAt(value); }
    int32_t SetPasswordImage(IGPImage* image) override { return m_base->SetPasswordImage(image); }
    int32_t SetPasswordChar(const char* text) override { return m_base->SetPasswordChar(text); }
    void ClearPassword() override { m_base->ClearPassword(); }
    CGPFont* GetFont() override { return m_base->GetFont(); }
    int32_t SetFontStyle(IGPFontStyle* style) override { return m_base->SetFontStyle(style); }
    int32_t ResetFont() override { return m_base->ResetFont(); }

protected:
    ~CQuiTextBaseInner() = default;

private:
    CQuiTextBase* m_base;
};
