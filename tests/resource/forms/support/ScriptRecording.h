#pragma once

// Test doubles of the script tests: a framework object that records the methods called on it
// and the properties set, a reader notifier that records the faults reported, and a run of a
// JavaScript text against them.

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CP/ICPIdentityManager.h"
#include "PA/IPAJavascriptNotifier.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQValue.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/program/CCodeProgram.h"

// A value as the traces show it: "null", a number with %g, a bool, or the text.
inline std::string ScriptTraceText(IBDValue* value)
{
    if (value == nullptr)
        return "null";
    if (value->GetType() == kValueDouble) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%g", value->GetDouble());
        return buffer;
    }
    if (value->GetType() == kValueBool)
        return value->GetBool() ? "true" : "false";
    if (value->GetType() == kValueObject)
        return "object";
    const char* text = value->GetString();
    return text != nullptr ? text : "";
}

// Records "name(arg,arg)" for each call and "name=value" for each property set, into a trace
// shared with the objects it makes. "child" is a property holding another recording object
// (whose entries are prefixed "child."); the method "fresh" answers a new text value each
// time and "missing" is a method it does not have.
class ScriptRecorder final : public CLQRefCountImpl<ScriptRecorder, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<ScriptRecorder, CLQObjectImpl<IQXVObject>>;

public:
    ScriptRecorder(std::shared_ptr<std::vector<std::string>> trace, std::string prefix)
        : m_trace(std::move(trace)), m_prefix(std::move(prefix))
    {
    }

    IBDValue* GetProperty(const char* name) override
    {
        if (std::string(name) == "child" && m_prefix.empty()) {
            if (!m_child) {
                RefPtr<ScriptRecorder> child = MakeRef<ScriptRecorder>(m_trace, "child.");
                m_child = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
                m_child->SetObject(child.Get());
            }
            return m_child.Get();
        }
        const auto found = m_properties.find(name);
        return found != m_properties.end() ? found->second.Get() : nullptr;
    }

    int SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t) override
    {
        auto* typed = static_cast<IBDValue*>(value);
        m_trace->push_back(m_prefix + name + "=" + ScriptTraceText(typed));
        m_properties[name] = RefPtr<IBDValue>(typed);
        return kCallDone;
    }

    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t) override
    {
        const std::string method = name;
        if (method == "missing")
            return kCallNoMethod;
        std::string entry = m_prefix + method + "(";
        BDPosition position = nullptr;
        const int count = arguments != nullptr ? arguments->GetCount() : 0;
        for (int k = 0; k < count; ++k)
            entry += (k == 0 ? "" : ",") + ScriptTraceText(arguments->GetNext(&position));
        m_trace->push_back(entry + ")");
        if (method == "fresh" && result != nullptr)
            result->SetString(("v" + std::to_string(++m_fresh)).c_str());
        return kCallDone;
    }

private:
    ~ScriptRecorder() = default;

    int m_count = 1;
    std::shared_ptr<std::vector<std::string>> m_trace;
    std::string m_prefix;
    std::map<std::string, RefPtr<IBDValue>> m_properties;
    RefPtr<CLQValue> m_child;
    int m_fresh = 0;
};

// Records each fault as "line:column message".
class ScriptFaultRecorder final : public IPAJavascriptNotifier
{
public:
    void OnScriptError(int32_t line, int32_t column, const char* message) override
    {
        m_faults.push_back(std::to_string(line) + ":" + std::to_string(column) + " " + message);
    }

    std::vector<std::string> m_faults;
};

// What one run of a text recorded.
struct ScriptRunResult
{
    std::vector<std::string> m_trace;
    std::vector<std::string> m_faults;
};

// Compiles and runs the text (read as a stream, as the form readers do) with "gui" bound to a
// recording object; the parser is destroyed (and the program run) before it answers.
inline ScriptRunResult RunJavascript(const std::string& text)
{
    auto trace = std::make_shared<std::vector<std::string>>();
    ScriptFaultRecorder faults;
    {
        RefPtr<ScriptRecorder> gui = MakeRef<ScriptRecorder>(trace, "");
        CJavascriptParser parser(CLQQuiFormPrograms::Get(), &faults);
        parser.GetIdentityManager()->SetObject("gui", gui.Get());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text, "rb");
        (void)parser.StartStream(stream.Get(), nullptr);
    }
    return {*trace, faults.m_faults};
}
