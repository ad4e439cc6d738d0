#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiControlY.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/support/GuiStubs.h"
#include "resource/support/QuiStubs.h"

// A control of the HTML tests: its kind and name, the controls handed to its "AddItem" (held)
// and the inner control a wrapper was given.
class HtmlTestControl final : public CLQRefCountImpl<HtmlTestControl, QuiControlStubOf<IQuiControlY>>
{
    friend CLQRefCountImpl<HtmlTestControl, QuiControlStubOf<IQuiControlY>>;

public:
    explicit HtmlTestControl(std::string kind, const char* name) : m_kind(std::move(kind)), m_name(name) {}

    const char* GetName() override { return m_name.c_str(); }
    void SetName(const char* name) override { m_name = name; }
    IQuiControl* GetControl() override { return m_inner.Get(); }
    void SetControl(IQuiControl* control) override { m_inner = RefPtr<IQuiControl>(control); }
    int Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t) override
    {
        if (std::string(name) == "AddItem" && arguments != nullptr && arguments->GetFirst() != nullptr)
            m_items.emplace_back(dynamic_cast<IQuiControl*>(arguments->GetFirst()->GetObject()));
        return kCallDone;
    }

    const std::string& GetKind() const { return m_kind; }
    const std::vector<RefPtr<IQuiControl>>& GetItems() const { return m_items; }

private:
    ~HtmlTestControl() = default;

    int m_count = 1;
    std::string m_kind;
    std::string m_name;
    RefPtr<IQuiControl> m_inner;
    std::vector<RefPtr<IQuiControl>> m_items;
};

class HtmlTestWordbox final : public CLQRefCountImpl<HtmlTestWordbox, QuiWordboxStub>
{
    friend CLQRefCountImpl<HtmlTestWordbox, QuiWordboxStub>;

public:
    const char* GetText() override { return m_text.c_str(); }
    void SetText(const char* text) override { m_text = text; }

private:
    ~HtmlTestWordbox() = default;

    int m_count = 1;
    std::string m_text;
};

// kind#name[inner](items...), a word box as its text in quotes.
inline std::string DescribeHtmlControl(IQuiControl* control)
{
    if (control == nullptr)
        return "null";
    if (auto* words = dynamic_cast<HtmlTestWordbox*>(control))
        return "'" + std::string(words->GetText()) + "'";
    auto* made = dynamic_cast<HtmlTestControl*>(control);
    if (made == nullptr)
        return "?";
    std::string text = made->GetKind();
    if (*made->GetName() != '\0')
        text.append("#").append(made->GetName());
    if (made->GetControl() != nullptr)
        text.append("[").append(DescribeHtmlControl(made->GetControl())).append("]");
    if (!made->GetItems().empty()) {
        text += "(";
        for (size_t k = 0; k < made->GetItems().size(); ++k)
            text.append(k > 0 ? " " : "").append(DescribeHtmlControl(made->GetItems()[k].Get()));
        text += ")";
    }
    return text;
}

// The toolkit double: every creator the HTML reader uses makes a test control of its kind.
class HtmlTestGui final : public QXVGuiStub
{
public:
    IQuiControl* CreateControlByKind(const char* kind, const char* name, IBDValueList*) override
    {
        return Make(kind, name);
    }
    IQuiControl* CreateAnchoret(const char* name, uint8_t type) override
    {
        return Make("anchoret" + std::to_string(type), name);
    }
    IQuiControl* CreatePicture(const char* name) override { return Make("picture", name); }
    IQuiControl* CreateWordbox(const char*, bool) override { return new HtmlTestWordbox(); }
    IQuiControl* CreateStatic(const char* name, int8_t, IQXVObject*) override { return Make("static", name); }
    IQuiControl* CreateEdit(const char* name, IQXVObject*) override { return Make("edit", name); }
    IQuiControl* CreateSection(const char* name, uint8_t) override { return Make("section", name); }
    IQuiControl* CreateFocuser(const char* name) override { return Make("focuser", name); }
    IQuiControl* CreateBox(const char* name, int8_t option) override
    {
        return Make("box" + std::to_string(option), name);
    }
    IQuiControl* CreateTable(const char* name, int32_t, int32_t, bool) override
    {
        return Make("table", name);
    }
    IQuiControl* CreateBackground(const char* name) override { return Make("background", name); }
    IQuiControl* CreateBorder(const char* name) override { return Make("border", name); }
    IQuiControl* CreateStyleSheet(const char* name, bool) override { return Make("style", name); }
    IQuiControl* CreateHyperLink(const char* name) override { return Make("link", name); }
    IQuiControl* CreateButton(const char* name) override { return Make("button", name); }
    IQuiControl* CreateBullet(const char* name) override { return Make("bullet", name); }
    IQuiControl* CreateBulletList(const char* name, bool ordered) override
    {
        return Make(ordered ? "ordered_list" : "bullet_list", name);
    }
    IQuiControl* CreateSplitter(const char* name, int8_t) override { return Make("splitter", name); }
    IQuiControl* CreateFrame(const char* name) override { return Make("frame", name); }
    IQuiControl* CreateAutonomy(const char* name) override { return Make("autonomy", name); }
    IQuiControl* CreateRichBox(const char* name) override { return Make("rich_box", name); }

    size_t GetMadeCount() const { return m_made; }

private:
    IQuiControl* Make(const std::string& kind, const char* name)
    {
        ++m_made;
        return new HtmlTestControl(kind, name != nullptr ? name : "");
    }

    size_t m_made = 0;
};

class HtmlTestWindow final : public CLQRefCountImpl<HtmlTestWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<HtmlTestWindow, QuiWindowStub>;

public:
    explicit HtmlTestWindow(IQXVGui* gui) : m_gui(gui) {}

    IQXVGui* GetGui() override { return m_gui; }
    IQXVObject* GetAttachment(const char* name) override
    {
        auto found = m_attachments.find(name);
        return found != m_attachments.end() ? found->second.Get() : nullptr;
    }
    void SetAttachment(const char* name, IQXVObject* object) override
    {
        m_attachments[name] = RefPtr<IQXVObject>(object);
    }

private:
    ~HtmlTestWindow() = default;

    int m_count = 1;
    IQXVGui* m_gui; // the test's
    std::map<std::string, RefPtr<IQXVObject>> m_attachments;
};
