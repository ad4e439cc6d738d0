#pragma once

#include <string>

#include "gui/widgets/support/RecordingTextEngine.h"

// The tests' engine without its call log, for the benchmarks, where the log would grow by
// every text and dominate: its own work is a text string, as the yardsticks'.
class QuietTextEngine : public RecordingTextEngine
{
public:
    using RecordingTextEngine::RecordingTextEngine;

    void Clear() override { m_text.clear(); }
    void AppendText(const char* text, bool)
    {
        if (text != nullptr)
            m_text.append(text);
    }
    void SetText(const char* text) { m_text = text != nullptr ? text : ""; }
    void Empty() { m_text.clear(); }
};
