#pragma once

#include <string>

#include "common/runtime/LQAssert.h"
#include "common/runtime/LQDebug.h"

// Installs a debug host for its lifetime: QXV_DEBUG reads as the given value (null: not
// set) and everything written to the debug output is collected instead of shown. One at a
// time; the debug output must be written on the test's thread only.
class DebugCapture
{
public:
    explicit DebugCapture(const char* switchValue)
        : m_switch(switchValue != nullptr), m_value(m_switch ? switchValue : "")
    {
        s_current = this;
        m_previous = SetDebugHost(&kHost);
    }
    ~DebugCapture()
    {
        SetDebugHost(m_previous);
        s_current = nullptr;
    }
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    const std::string& GetText() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    static void Write(const char* text) { s_current->m_text += text; }
    static const char* Read(const char* name)
    {
        return std::string(name) == "QXV_DEBUG" && s_current->m_switch ? s_current->m_value.c_str() : nullptr;
    }

    static constexpr LQDebugHost kHost{Write, Read};
    static inline DebugCapture* s_current = nullptr;

    bool m_switch;
    std::string m_value;
    std::string m_text;
    const LQDebugHost* m_previous = nullptr;
};

// Failed assertions report and go on while it lives, as in the Windows release build, so a
// test can walk the tolerant path that follows an assertion.
class ContinueAfterAssertions
{
public:
    ContinueAfterAssertions() : m_previous(SetAssertAction(LQAssertAction::Continue)) {}
    ~ContinueAfterAssertions() { SetAssertAction(m_previous); }
    ContinueAfterAssertions(const ContinueAfterAssertions&) = delete;
    ContinueAfterAssertions& operator=(const ContinueAfterAssertions&) = delete;

private:
    LQAssertAction m_previous;
};
