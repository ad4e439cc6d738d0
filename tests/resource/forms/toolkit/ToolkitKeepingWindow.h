#pragma once

#include <map>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQXVGui.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/support/QuiStubs.h"

// A window of the real toolkit object: it makes controls through the toolkit, keeps what a
// form hands to "AddItem" and the attachments set on it, and owns "OnLoad" so a Basic
// form's load function runs.
class ToolkitKeepingWindow final : public CLQRefCountImpl<ToolkitKeepingWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<ToolkitKeepingWindow, QuiWindowStub>;

public:
    explicit ToolkitKeepingWindow(IQXVGui* gui) : m_gui(gui) {}

    IQXVGui* GetGui() override { return m_gui; }
    IQuiControl* CreateControl(const char* kind, const char* name, IBDValueList* arguments) override
    {
        return m_gui->CreateControlByKind(kind, name, arguments);
    }
    bool HasMethod(const char* name) override
    {
        return name != nullptr && (std::string(name) == "OnLoad" || std::string(name) == "AddItem");
    }
    int Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t) override
    {
        IBDValue* first = arguments != nullptr ? arguments->GetFirst() : nullptr;
        if (std::string(name) == "AddItem" && first != nullptr && first->GetObject() != nullptr)
            m_items.emplace_back(first->GetObject());
        return kCallDone;
    }
    IQXVObject* GetAttachment(const char* name) override
    {
        auto found = m_attachments.find(name);
        return found != m_attachments.end() ? found->second.Get() : nullptr;
    }
    void SetAttachment(const char* name, IQXVObject* object) override
    {
        m_attachments[name] = RefPtr<IQXVObject>(object);
    }

    std::vector<RefPtr<IQXVObject>> m_items;

private:
    ~ToolkitKeepingWindow() = default;

    int m_count = 1;
    IQXVGui* m_gui; // borrowed
    std::map<std::string, RefPtr<IQXVObject>> m_attachments;
};
