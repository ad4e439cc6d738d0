#pragma once

#include <string>
#include <vector>

#include "GP/IGPPainterProvider.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/toolkit/bases/CQuiRichTextBase.h"
#include "gui/toolkit/bases/CQuiTextBase.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/styles/CGPStyleSheet.h"
#include "gui/widgets/support/TestWidgets.h"

// The text bases' tests run on a small text widget answering the operations the bases use
// (its value exchange setting the text, its painter manager, its arrangement requests), over
// a real rich-text engine that records the calls it can be seen taking.

// A log of the engine's and the widget's steps, in order: "reset", "set:<text>" and
// "arrange:<the engine's text then>".
using TextStepLog = std::vector<std::string>;

class RecordingTexter final : public CExTexter
{
public:
    RecordingTexter(bool rich, TextStepLog* log) : CExTexter(false, rich, 0), m_log(log) {}
    ~RecordingTexter() override { m_log = nullptr; }

    void ResetElements() override
    {
        if (m_log != nullptr)
            m_log->push_back("reset");
        CExTexter::ResetElements();
    }
    std::string Text();

private:
    TextStepLog* m_log;
};

class RecordingTextWidget final : public TestWidget, public CGPPainterManager
{
public:
    explicit RecordingTextWidget(bool rich) : m_texter(rich, &log) {}

    IQXVObject* Clone(uint32_t) override { return nullptr; }
    CLQPainterManager* GetPainterManager() override { return this; }
    const char* GetPainterType() override { return "static"; }
    // As the text widgets do: the engine emptied, the text appended.
    void AcceptState(uint32_t flag, IBDValue* value) override;
    void BubbleRequest(uint8_t code, CWidgetRequest* request) override;

    RecordingTexter* Texter() { return &m_texter; }

    TextStepLog log;
    CGPStyleSheet styleSheet;

private:
    ~RecordingTextWidget() override = default;

    RecordingTexter m_texter;
};

class TestTextBaseKind final : public CQuiTextBase
{
public:
    // Without widget, the kind answers neither a text widget nor an engine; rich: its
    // engine's paragraph headers are rich.
    static IQuiTextBase* Create(bool withWidget = true, bool rich = false);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override { return m_widget; }
    CExTexter* GetTexter() override { return m_widget != nullptr ? m_widget->Texter() : nullptr; }
    CGPStyleSheet* GetTextStyleSheet() override
    {
        return m_widget != nullptr ? &m_widget->styleSheet : nullptr;
    }
    RecordingTextWidget* Widget() { return m_widget; }

private:
    class Impl final : public CQuiTextBaseInner<IQuiTextBase>
    {
    public:
        using CQuiTextBaseInner::CQuiTextBaseInner;
    };

    ~TestTextBaseKind() override = default;

    Impl m_inner{this};
    RecordingTextWidget* m_widget = nullptr; // the control's widget
};

class TestRichTextKind final : public CQuiRichTextBase
{
public:
    static IQuiRichTextBase* Create(bool withWidget = true);

    IQuiControl* GetInner() override { return &m_inner; }
    IGPWidgetImpl* GetTextWidget() override { return m_widget; }
    CExTexter* GetTexter() override { return m_widget != nullptr ? m_widget->Texter() : nullptr; }
    RecordingTextWidget* Widget() { return m_widget; }

private:
    class Impl final : public CQuiRichTextBaseInner<IQuiRichTextBase>
    {
    public:
        using CQuiRichTextBaseInner::CQuiRichTextBaseInner;
    };

    ~TestRichTextKind() override = default;

    Impl m_inner{this};
    RecordingTextWidget* m_widget = nullptr; // the control's widget
};
