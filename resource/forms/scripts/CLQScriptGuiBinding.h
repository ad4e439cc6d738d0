#pragma once

#include <cstdint>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

class IQXVGui;

// The toolkit object as a script sees it. A script's bound names hold framework objects,
// while the toolkit object answers only the calls by name: this object stands for it under
// "gui" and passes every property and call on to it. Counted; the user-interface thread
// only.
class CLQScriptGuiBinding final : public CLQRefCountImpl<CLQScriptGuiBinding, CLQObjectImpl<IQXVObject>>
{
    friend CLQRefCountImpl<CLQScriptGuiBinding, CLQObjectImpl<IQXVObject>>;

public:
    // gui: borrowed; the toolkit object lives as long as the process's windows.
    explicit CLQScriptGuiBinding(IQXVGui* gui) : m_gui(gui) {}

    IBDValue* GetProperty(const char* name) override;
    void SetPropertyText(const char* name, const char* text) override;
    int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) override;
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;
    void Notify(const char* name, uint32_t id, int64_t time) override;

private:
    ~CLQScriptGuiBinding() = default;

    int m_count = 1;
    IQXVGui* m_gui; // borrowed
};
