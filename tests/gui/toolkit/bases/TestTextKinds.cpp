/*
 * Carries text into a real engine and logs the steps: a state of flag 0 empties the engine and
 * appends the value's string, and an arrangement request is logged with the text held at that
 * moment.
 */
#include "gui/toolkit/bases/TestTextKinds.h"

#include "BD/IBDValue.h"
#include "common/text/CLQString.h"

std::string RecordingTexter::Text()
{
    CLQString text;
    return GetTextOf(text);
}

void RecordingTextWidget::AcceptState(uint32_t flag, IBDValue* value)
{
    if (flag != 0 || value == nullptr)
        return;
    log.push_back(std::string("set:") + value->GetString());
    m_texter.ResetElements();
    m_texter.AppendText(value->GetString(), 0);
}

void RecordingTextWidget::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    if (code == kRequestArrange)
        log.push_back("arrange:" + m_texter.Text());
    TestWidget::BubbleRequest(code, request);
}

IQuiTextBase* TestTextBaseKind::Create(bool withWidget, bool rich)
{
    auto* control = new TestTextBaseKind();
    auto* widget = new RecordingTextWidget(rich);
    control->AttachWidget(widget);
    // The widget is attached either way; without this m_widget stays null, so the text widget and
    // engine getters answer null.
    if (withWidget)
        control->m_widget = widget;
    return &control->m_inner;
}

IQuiRichTextBase* TestRichTextKind::Create(bool withWidget)
{
    auto* control = new TestRichTextKind();
    auto* widget = new RecordingTextWidget(true);
    control->AttachWidget(widget);
    if (withWidget)
        control->m_widget = widget;
    return &control->m_inner;
}
