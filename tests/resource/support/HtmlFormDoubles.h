/*
 * Stands in for the toolkit, its controls and its window, so that a test can read the controls
 * built from HTML as one line of text. HtmlTestGui makes the controls; most keep what they are
 * told in an HtmlTestRecord, while a word box keeps only its text. Items arrive through Call as
 * "AddItem", and the seat number answered there is what SetSeatOption later takes to mark a line
 * end. DescribeHtmlControl walks the controls recursively, and HtmlTestWindow uses it to log a
 * control at the moment it is filed.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BD/IBDHtmlListener.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiControlY.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/support/GuiStubs.h"
#include "resource/support/QuiStubs.h"

// What an HTML test control records: its kind and name, the controls handed to its "AddItem"
// (held), which of their seats were marked as line ends, and the inner control a wrapper was
// given.
class HtmlTestRecord
{
public:
    const std::string& GetKind() const { return m_kind; }
    const std::vector<RefPtr<IQuiControl>>& GetItems() const { return m_items; }
    // An index past the end answers false instead of reading outside the vector.
    bool IsLineEnd(size_t item) const { return item < m_lineEnds.size() && m_lineEnds[item]; }
    IQuiControl* GetInner() const { return m_inner.Get(); }
    // What a control was told besides its items, shown in braces.
    const std::string& GetNote() const { return m_note; }
    void SetNote(std::string note) { m_note = std::move(note); }
    void SetInner(IQuiControl* control) { m_inner = RefPtr<IQuiControl>(control); }
    void MarkLineEnd(IGPWidgetSeat* seat, bool on)
    {
        // Undoes the numbering of AddItem: seat 1 is item 0 and seat 3 is item 2. A null seat
        // wraps round to the largest size_t, fails the check below and is ignored.
        const size_t item = reinterpret_cast<uintptr_t>(seat) - 1;
        if (item < m_lineEnds.size())
            m_lineEnds[item] = on;
    }

protected:
    explicit HtmlTestRecord(std::string kind) : m_kind(std::move(kind)) {}
    // Protected and not virtual, so nobody can delete a control through its record; its life is
    // ruled by the reference count of the full object.
    ~HtmlTestRecord() = default;

    // The seat a box answers: the item's number from 1, as a pointer no one reads through.
    uint64_t AddItem(IQuiControl* control)
    {
        // Both vectors grow together, which keeps an item and its line end mark at the same index.
        m_items.emplace_back(control);
        m_lineEnds.push_back(false);
        return m_items.size();
    }
    std::string m_name;

private:
    RefPtr<IQuiControl> m_inner;
    std::string m_kind;
    std::string m_note;
    std::vector<RefPtr<IQuiControl>> m_items;
    std::vector<bool> m_lineEnds;
};

template <typename Stub>
class HtmlTestControlOf final : public CLQRefCountImpl<HtmlTestControlOf<Stub>, Stub>, public HtmlTestRecord
{
    // The counting base needs access to the private count and destructor.
    friend CLQRefCountImpl<HtmlTestControlOf<Stub>, Stub>;

public:
    explicit HtmlTestControlOf(std::string kind, const char* name) : HtmlTestRecord(std::move(kind))
    {
        m_name = name;
    }

    // The pointer is valid only until the next SetName or the end of the control.
    const char* GetName() override { return m_name.c_str(); }
    void SetName(const char* name) override { m_name = name; }
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t) override
    {
        // Other operations, and an "AddItem" without a first argument, also answer kCallDone, but
        // record nothing and leave the result unwritten.
        if (std::string(name) != "AddItem" || arguments == nullptr || arguments->GetFirst() == nullptr)
            return kCallDone;
        // An object that is not a control casts to null; it still takes an item and a seat, and is
        // described as "null".
        const uint64_t seat = AddItem(dynamic_cast<IQuiControl*>(arguments->GetFirst()->GetObject()));
        if (result != nullptr) {
            result->SetType(kValueUInt64);
            result->SetUInt64(&seat);
        }
        return kCallDone;
    }

private:
    ~HtmlTestControlOf() = default;

    // Starts at 1: the reference that belongs to whoever called new.
    int m_count = 1;
};

// The wrapper and rich box doubles keep what they are given in their record.
class HtmlControlYStub : public QuiControlStubOf<IQuiControlY>
{
public:
    // The stub does not derive from the record, so this casts across to the other base of
    // HtmlTestControlOf. It works only within such an object; alone, the cast would give null.
    IQuiControl* GetControl() override { return dynamic_cast<HtmlTestRecord*>(this)->GetInner(); }
    void SetControl(IQuiControl* control) override { dynamic_cast<HtmlTestRecord*>(this)->SetInner(control); }
};

class HtmlRichBoxStub : public QuiRichBoxStub
{
public:
    void SetSeatOption(IGPWidgetSeat* seat, bool on) override
    {
        dynamic_cast<HtmlTestRecord*>(this)->MarkLineEnd(seat, on);
    }
};

class HtmlEditStub : public QuiTextBaseStub
{
public:
    int32_t SetPasswordChar(const char* text) override
    {
        // With "*" the note becomes "password *", shown as edit{password *}. A second call
        // replaces the note.
        dynamic_cast<HtmlTestRecord*>(this)->SetNote(std::string("password ") + text);
        return 0;
    }
};

using HtmlTestControl = HtmlTestControlOf<HtmlControlYStub>;
using HtmlTestEdit = HtmlTestControlOf<HtmlEditStub>;
using HtmlTestRichBox = HtmlTestControlOf<HtmlRichBoxStub>;

// Has no record, so its name, items and inner control are not kept.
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

// kind#name{note}[inner](items...), a word box as its text in quotes, an item whose seat ends
// a line followed by "|".
inline std::string DescribeHtmlControl(IQuiControl* control)
{
    if (control == nullptr)
        return "null";
    // Has to come before the record check, since a word box has no record and would be shown as
    // "?".
    if (auto* words = dynamic_cast<HtmlTestWordbox*>(control))
        return "'" + std::string(words->GetText()) + "'";
    auto* made = dynamic_cast<HtmlTestRecord*>(control);
    if (made == nullptr)
        return "?";
    std::string text = made->GetKind();
    // GetName is read without a null check; the toolkit double turns a null name into an empty
    // one, which leaves out the "#" part.
    if (*control->GetName() != '\0')
        text.append("#").append(control->GetName());
    if (!made->GetNote().empty())
        text.append("{").append(made->GetNote()).append("}");
    if (made->GetInner() != nullptr)
        text.append("[").append(DescribeHtmlControl(made->GetInner())).append("]");
    if (!made->GetItems().empty()) {
        text += "(";
        // A rich box named "a" with the words x and y, where seat 1 was marked, gives
        // rich_box#a('x'| 'y').
        for (size_t k = 0; k < made->GetItems().size(); ++k)
            text.append(k > 0 ? " " : "")
                .append(DescribeHtmlControl(made->GetItems()[k].Get()))
                .append(made->IsLineEnd(k) ? "|" : "");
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
        // The type becomes part of the kind as a number, so type 2 gives "anchoret2".
        return Make("anchoret" + std::to_string(type), name);
    }
    IQuiControl* CreatePicture(const char* name) override { return Make("picture", name); }
    // The name is dropped, and word boxes do not add to the made count.
    IQuiControl* CreateWordbox(const char*, bool) override { return new HtmlTestWordbox(); }
    IQuiControl* CreateStatic(const char* name, int8_t, IQXVObject*) override { return Make("static", name); }
    IQuiControl* CreateEdit(const char* name, IQXVObject*) override
    {
        ++m_made;
        // Made directly rather than by Make, because an edit has to implement the text interface
        // for SetPasswordChar to reach it.
        return new HtmlTestEdit("edit", name != nullptr ? name : "");
    }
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
    IQuiControl* CreateRichBox(const char* name) override
    {
        ++m_made;
        return new HtmlTestRichBox("rich_box", name != nullptr ? name : "");
    }

    size_t GetMadeCount() const { return m_made; }

private:
    // The shared path for kinds that need only the wrapper interface; the caller receives the new
    // control's first reference.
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
    // The toolkit is held as a plain pointer, so it must outlive the use of this window.
    explicit HtmlTestWindow(IQXVGui* gui) : m_gui(gui) {}

    IQXVGui* GetGui() override { return m_gui; }
    IQXVObject* GetAttachment(const char* name) override
    {
        // Uses find because indexing the map would add an empty entry for each unknown name.
        auto found = m_attachments.find(name);
        return found != m_attachments.end() ? found->second.Get() : nullptr;
    }
    void SetAttachment(const char* name, IQXVObject* object) override
    {
        // A second object under the same name replaces the first, and a null object reads back
        // like a missing one.
        m_attachments[name] = RefPtr<IQXVObject>(object);
    }
    // Each filing as "key=" or "class=", the text and the control's description.
    void SetAccessKey(const char* key, IQuiControl* control) override
    {
        // The description is made now, so items added to the control later do not show in this
        // entry.
        filed.push_back(std::string("key=") + key + " " + DescribeHtmlControl(control));
    }
    void SetControlClass(const char* className, IQuiControl* control) override
    {
        filed.push_back(std::string("class=") + className + " " + DescribeHtmlControl(control));
    }

    std::vector<std::string> filed;

private:
    ~HtmlTestWindow() = default;

    int m_count = 1;
    IQXVGui* m_gui; // the test's
    std::map<std::string, RefPtr<IQXVObject>> m_attachments;
};

// A counted listener of an HTML page's references, as a caller attaches one to the window.
// Each call goes into the test's log as "text/kind held n", n being the references on the
// listener during the call, and its end as "released"; the log outlives the listener.
class HtmlTestListener final : public CLQRefCountImpl<HtmlTestListener, CLQObjectImpl<IQXVObject>>,
                               public IBDHtmlListener
{
    friend CLQRefCountImpl<HtmlTestListener, CLQObjectImpl<IQXVObject>>;

public:
    explicit HtmlTestListener(std::vector<std::string>& log) : m_log(log) {}

    void OnReference(const char* text, int32_t kind) override
    {
        // With text "a.png", kind 2 and two references the entry is "a.png/2 held 2".
        m_log.push_back(std::string(text) + "/" + std::to_string(kind) + " held " + std::to_string(m_count));
    }
    int GetCount() const { return m_count; }

private:
    ~HtmlTestListener() { m_log.emplace_back("released"); }

    int m_count = 1;
    std::vector<std::string>& m_log; // the test's
};
