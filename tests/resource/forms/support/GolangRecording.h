#pragma once

// The Go runs of the script tests: the recording objects of ScriptRecording.h bound as "gui"
// and "qui_window", and a reader notifier for the Go front end.

#include <string>
#include <vector>

#include "CP/ICPIdentityNames.h"
#include "PA/IPAGolangNotifier.h"
#include "resource/forms/golang/CGolangParser.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/support/ScriptRecording.h"

// Records each fault as "line:column message".
class GolangFaultRecorder final : public IPAGolangNotifier
{
public:
    void OnScriptError(int32_t line, int32_t column, const char* message) override
    {
        m_faults.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }

    std::vector<std::string> m_faults;
};

// Compiles and runs the text (read as a stream, as the form readers do) with "gui" and
// "qui_window" (whose entries are prefixed "qui_window.") bound to recording objects, after
// entering "box" into the control-kind names as a Go reader enters its kinds; the parser is
// destroyed (and the program run) before it answers.
inline ScriptRunResult RunGolang(const std::string& text)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    GolangFaultRecorder faults;
    {
        RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
        RefPtr<ScriptRecorder> window = MakeRef<ScriptRecorder>(trace, "qui_window.");
        CGolangParser parser(CLQQuiFormPrograms::Get(), &faults);
        if (ICPIdentityNames* names = parser.GetKeywordSet())
            names->Add(CGolangRobot::kControlTable, "box", 1);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        parser.GetIdentityManager()->SetObject("qui_window", window.Get());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "rb");
        (void)parser.StartStream(stream.Get(), nullptr);
    }
    return {*trace, faults.m_faults};
}
