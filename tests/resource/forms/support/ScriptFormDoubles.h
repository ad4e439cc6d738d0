#pragma once

// Doubles of the script form tests: a toolkit object and a window that record the calls a
// script makes on them, into the trace of ScriptRecording.h.

#include <memory>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPResource.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/forms/support/ScriptRecording.h"
#include "resource/support/GuiStubs.h"
#include "resource/support/QuiStubs.h"

using ScriptTrace = std::shared_ptr<std::vector<std::string>>;

// "name(arg,arg)" in the trace's notation.
inline std::string ScriptFormCallText(const std::string& prefix, const char* name, IBDValueList* arguments)
{
    std::string entry = prefix + name + "(";
    BDPosition position = nullptr;
    const int count = arguments != nullptr ? arguments->GetCount() : 0;
    for (int k = 0; k < count; ++k)
        entry += (k == 0 ? "" : ",") + ScriptTraceText(arguments->GetNext(&position));
    return entry + ")";
}

// The toolkit object: records "gui.Name(args)"; a name starting with "Create" answers a new
// recording control whose entries are prefixed with its first argument and a full stop.
class ScriptFormGui final : public QXVGuiStub
{
public:
    explicit ScriptFormGui(ScriptTrace trace) : m_trace(std::move(trace)) {}

    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t) override
    {
        m_trace->push_back(ScriptFormCallText("gui.", name, arguments));
        if (std::string(name).rfind("Create", 0) != 0 || result == nullptr)
            return kCallDone;
        IBDValue* first = arguments != nullptr ? arguments->GetFirst() : nullptr;
        RefPtr<ScriptRecorder> made = MakeRef<ScriptRecorder>(m_trace, ScriptTraceText(first) + ".");
        result->SetType(kValueObject);
        result->SetObject(made.Get());
        return kCallDone;
    }

private:
    ScriptTrace m_trace;
};

// The target window: answers its toolkit object and resource manager (either may be null)
// and records "qui_window.Name(args)" and "qui_window.name=value".
class ScriptFormWindow final : public CLQRefCountImpl<ScriptFormWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<ScriptFormWindow, QuiWindowStub>;

public:
    // gui: borrowed, outlives the window; resource: a reference is kept.
    ScriptFormWindow(ScriptTrace trace, IQXVGui* gui, IGPResource* resource)
        : m_trace(std::move(trace)), m_gui(gui), m_resource(resource)
    {
    }

    IQXVGui* GetGui() override { return m_gui; }
    IGPResource* GetResource() override { return m_resource.Get(); }
    int Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t) override
    {
        m_trace->push_back(ScriptFormCallText("qui_window.", name, arguments));
        return kCallDone;
    }
    int SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t) override
    {
        m_trace->push_back(std::string("qui_window.") + name + "=" +
                           ScriptTraceText(static_cast<IBDValue*>(value)));
        return kCallDone;
    }

private:
    ~ScriptFormWindow() = default;

    int m_count = 1;
    ScriptTrace m_trace;
    IQXVGui* m_gui; // borrowed
    RefPtr<IGPResource> m_resource;
};
