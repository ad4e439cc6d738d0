#pragma once

// A run of a Python text against the script tests' recording objects: "gui" (entries
// unprefixed), "qui_window" and "resource" (entries prefixed with their name and a full stop).

#include <memory>
#include <string>
#include <vector>

#include "PA/IPAPythonNotifier.h"
#include "resource/forms/python/CPythonParser.h"
#include "resource/forms/support/ScriptRecording.h"

// Records each fault as "line:column message" and each block error as "line message".
class PythonFaultRecorder final : public IPAPythonNotifier
{
public:
    void OnScriptError(int32_t line, int32_t column, const char* message) override
    {
        m_faults.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }
    void OnBlockError(int32_t line, const char* message) override
    {
        m_blockErrors.push_back(std::to_string(line) + " " + message);
    }

    std::vector<std::string> m_faults;
    std::vector<std::string> m_blockErrors;
};

struct PythonRunResult
{
    std::vector<std::string> m_trace;
    std::vector<std::string> m_faults;
    std::vector<std::string> m_blockErrors;
};

// Compiles and runs the text (read as a stream, as the form readers do); the parser is
// destroyed (and the program run) before it answers.
inline PythonRunResult RunPython(const std::string& text)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    PythonFaultRecorder faults;
    {
        RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
        RefPtr<ScriptRecorder> window = MakeRef<ScriptRecorder>(trace, "qui_window.");
        RefPtr<ScriptRecorder> resource = MakeRef<ScriptRecorder>(trace, "resource.");
        CPythonParser parser(CLQQuiFormPrograms::Get(), &faults);
        if (ICPIdentityManager* manager = parser.GetIdentityManager()) {
            manager->SetObject("gui", gui.Get());
            manager->SetObject("qui_window", window.Get());
            manager->SetObject("resource", resource.Get());
        }
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "rb");
        (void)parser.StartStream(stream.Get(), nullptr);
    }
    return {*trace, faults.m_faults, faults.m_blockErrors};
}
