#pragma once

#include <cstdint>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/support/QuiStubs.h"

// What the doubles were asked, in order, as lines such as "create box b",
// "b.set text=\"hi\"" or "b.AddItem(#s)".
using CallLog = std::vector<std::string>;

// A value as the log shows it: 7, f1.5000000, "text", #name (a recorded control), #null.
std::string DescribeValue(IBDValue* value);
std::string DescribeArguments(IBDValueList* arguments);

// A control of a recording test kind: logs every property set and every call, keeps the
// properties and the objects handed to "AddItem" (not owned: the window that made them owns
// them, so a control added to itself makes no cycle), and answers "Count" with 7.
class RecordingControl final : public CLQRefCountImpl<RecordingControl, QuiControlStub>
{
    friend CLQRefCountImpl<RecordingControl, QuiControlStub>;

public:
    RecordingControl(std::string kind, std::string name, CallLog* log);

    const char* GetName() override { return m_name.c_str(); }
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) override;
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;

    const std::string& GetKind() const { return m_kind; }
    // The text of a property set on the control; "" when none.
    std::string GetPropertyText(const std::string& name) const;
    const std::vector<IQXVObject*>& GetItems() const { return m_items; }

private:
    ~RecordingControl() = default;

    int m_count = 1;
    std::string m_kind;
    std::string m_name;
    CallLog* m_log; // the test's
    std::vector<std::pair<std::string, std::string>> m_properties;
    std::vector<IQXVObject*> m_items;
};

// A window double: answers HasMethod for the names it is given, makes recording controls
// for CreateControl (every kind), logs calls and keeps the objects handed to "AddItem".
class RecordingWindow final : public CLQRefCountImpl<RecordingWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<RecordingWindow, QuiWindowStub>;

public:
    explicit RecordingWindow(std::set<std::string> methods) : m_methods(std::move(methods)) {}

    bool HasMethod(const char* name) override { return name != nullptr && m_methods.count(name) != 0; }
    // Logged as "window.set name=value".
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) override;
    IQuiControl* CreateControl(const char* kind, const char* name, IBDValueList* arguments) override;
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;

    CallLog& GetLog() { return m_log; }
    const std::vector<RefPtr<RecordingControl>>& GetMade() const { return m_made; }
    const std::vector<IQXVObject*>& GetItems() const { return m_items; }

private:
    ~RecordingWindow() = default;

    int m_count = 1;
    std::set<std::string> m_methods;
    CallLog m_log;
    std::vector<RefPtr<RecordingControl>> m_made;
    std::vector<IQXVObject*> m_items;
};

// Built by appending: GCC's optimiser warns falsely about "text" + string.
inline std::string DescribeValue(IBDValue* value)
{
    if (value == nullptr)
        return "null";
    const char* text = value->GetString() != nullptr ? value->GetString() : "";
    std::string out;
    switch (value->GetType()) {
    case kValueInt:
        return std::to_string(value->GetInt());
    case kValueFloat:
        return out.append("f").append(text);
    case kValueString:
        return out.append("\"").append(text).append("\"");
    case kValueObject: {
        auto* control = dynamic_cast<IQuiBase*>(value->GetObject());
        return control != nullptr ? out.append("#").append(control->GetName()) : "#null";
    }
    default:
        return out.append("?").append(std::to_string(value->GetType())).append(":").append(text);
    }
}

inline std::string DescribeArguments(IBDValueList* arguments)
{
    std::string text;
    BDPosition position = nullptr;
    const int count = arguments != nullptr ? arguments->GetCount() : 0;
    for (int k = 0; k < count; ++k)
        text.append(k > 0 ? "," : "").append(DescribeValue(arguments->GetNext(&position)));
    return text;
}

namespace form_doubles {

inline void KeepItem(const char* name, IBDValueList* arguments, std::vector<IQXVObject*>& items)
{
    if (std::string(name) != "AddItem" || arguments == nullptr || arguments->GetFirst() == nullptr)
        return;
    if (IQXVObject* object = arguments->GetFirst()->GetObject())
        items.emplace_back(object);
}

} // namespace form_doubles

inline RecordingControl::RecordingControl(std::string kind, std::string name, CallLog* log)
    : m_kind(std::move(kind)), m_name(std::move(name)), m_log(log)
{
}

inline int RecordingControl::SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t)
{
    const std::string text = DescribeValue(dynamic_cast<IBDValue*>(value));
    m_log->push_back(m_name + ".set " + name + "=" + text);
    m_properties.emplace_back(name, text);
    return kCallDone;
}

inline int RecordingControl::Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*,
                                  uintptr_t)
{
    m_log->push_back(m_name + "." + name + "(" + DescribeArguments(arguments) + ")");
    form_doubles::KeepItem(name, arguments, m_items);
    if (std::string(name) == "Count" && result != nullptr) {
        const int32_t seven = 7;
        result->SetType(kValueInt);
        result->SetInt(&seven);
    }
    return kCallDone;
}

inline std::string RecordingControl::GetPropertyText(const std::string& name) const
{
    std::string text;
    for (const auto& property : m_properties) {
        if (property.first == name)
            text = property.second;
    }
    return text;
}

// Creation arguments, when there are any, follow the name: "create static s(\"2\",\"1\")".
inline IQuiControl* RecordingWindow::CreateControl(const char* kind, const char* name,
                                                   IBDValueList* arguments)
{
    std::string line = std::string("create ") + kind + " " + name;
    if (arguments != nullptr && arguments->GetCount() > 0)
        line.append("(").append(DescribeArguments(arguments)).append(")");
    m_log.push_back(line);
    auto* made = new (std::nothrow) RecordingControl(kind, name, &m_log);
    if (made != nullptr)
        m_made.emplace_back(made);
    return made;
}

inline int RecordingWindow::Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t)
{
    m_log.push_back(std::string("window.") + name + "(" + DescribeArguments(arguments) + ")");
    form_doubles::KeepItem(name, arguments, m_items);
    return kCallDone;
}

inline int RecordingWindow::SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t)
{
    m_log.push_back(std::string("window.set ") + name + "=" + DescribeValue(dynamic_cast<IBDValue*>(value)));
    return kCallDone;
}
