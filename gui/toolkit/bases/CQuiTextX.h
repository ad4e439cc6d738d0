#pragma once

#include <cstdint>

#include "QUI/IQuiTextX.h"
#include "common/object/RefPtr.h"
#include "gui/toolkit/controls/CQuiControlInner.h"

class CExTexter;
class IGPWidgetImpl;

// The outer base of the text and rich-text kinds: the bodies of IQuiTextX over the kind's
// text widget and its rich-text engine, and the "qtextx@" table. Every body does nothing
// (0, false, null, "") without the widget or the engine.
class CQuiTextX : public CQuiControlX
{
public:
    // The highlight setting an engine without a highlight element answers.
    static constexpr uint32_t kNoHighlight = 0x01010001;

    CQuiTextX();

    // The kind's text widget, the one that holds the text (the control's widget or one
    // inside it); borrowed.
    virtual IGPWidgetImpl* GetTextWidget() = 0;
    // The text widget's rich-text engine; borrowed.
    virtual CExTexter* GetTexter() = 0;

    IGPPainterManager* GetPainterManager();
    uint8_t GetAlign(bool fromParagraph);
    void SetAlign(bool toParagraph, int32_t value);
    uint16_t GetLineGap(bool* flag);
    void SetLineGap(uint16_t value, bool flag);
    uint32_t GetHighlight();
    void SetHighlight(uint32_t value);
    const char* GetHighlightText();
    void SetHighlightText(const char* text);
    bool GetTextFlag(int32_t kind);
    void SetTextFlag(int32_t kind, bool set);

    // "qtextx@", then the shared table.
    int SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra) override;
    int CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                         uintptr_t extra) override;

protected:
    ~CQuiTextX() override;

    // After the engine's laid-out text changed: the text widget asks for a new arrangement.
    void ArrangeTextWidget();

private:
    RefPtr<IQuiConfiger> m_table;
};

// The IQuiTextX part of a text kind's inner object; Interface derives from IQuiTextX.
template <typename Interface> class CQuiTextXInner : public CQuiControlXInner<Interface>
{
public:
    explicit CQuiTextXInner(CQuiTextX* outer) : CQuiControlXInner<Interface>(outer), m_text(outer) {}

    IGPPainterManager* GetPainterManager() override { return m_text->GetPainterManager(); }
    uint8_t GetAlign(bool fromParagraph) override { return m_text->GetAlign(fromParagraph); }
    void SetAlign(bool toParagraph, int32_t value) override { m_text->SetAlign(toParagraph, value); }
    uint16_t GetLineGap(bool* flag) override { return m_text->GetLineGap(flag); }
    void SetLineGap(uint16_t value, bool flag) override { m_text->SetLineGap(value, flag); }
    uint32_t GetHighlight() override { return m_text->GetHighlight(); }
    void SetHighlight(uint32_t value) override { m_text->SetHighlight(value); }
    const char* GetHighlightText() override { return m_text->GetHighlightText(); }
    void SetHighlightText(const char* text) override { m_text->SetHighlightText(text); }
    bool GetTextFlag(int32_t kind) override { return m_text->GetTextFlag(kind); }
    void SetTextFlag(int32_t kind, bool set) override { m_text->SetTextFlag(kind, set); }

protected:
    ~CQuiTextXInner() = default;

private:
    CQuiTextX* m_text;
};
