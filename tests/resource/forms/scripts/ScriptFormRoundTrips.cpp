// Script forms against the real toolkit object: a JavaScript, a Python and a Go form each build
// a box holding a word box and hand the box to the window; the box saved as a GUI object
// tree reads back and saves to the same bytes, and the three languages' trees are the same
// bytes. Native, with the toolkit linked whole as into its library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "PA/IPAParser.h"
#include "QUI/IQXVGui.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/widgets/support/TestWidgets.h"
#include "resource/forms/scripts/CLQQuiFormParserGo.h"
#include "resource/forms/scripts/CLQQuiFormParserJs.h"
#include "resource/forms/scripts/CLQQuiFormParserPython.h"
#include "resource/support/QuiStubs.h"

namespace script_form_round_trips {

// A window of the real toolkit object that keeps what the script hands to "AddItem".
class KeepingWindow final : public CLQRefCountImpl<KeepingWindow, QuiWindowStub>
{
    friend CLQRefCountImpl<KeepingWindow, QuiWindowStub>;

public:
    explicit KeepingWindow(IQXVGui* gui) : m_gui(gui) {}

    IQXVGui* GetGui() override { return m_gui; }
    int Call(const char* name, IBDValueList* arguments, IBDValue*, IQXVObject*, uintptr_t) override
    {
        IBDValue* first = arguments != nullptr ? arguments->GetFirst() : nullptr;
        if (std::string(name) == "AddItem" && first != nullptr && first->GetObject() != nullptr)
            m_items.emplace_back(first->GetObject());
        return kCallDone;
    }

    std::vector<RefPtr<IQXVObject>> m_items;

private:
    ~KeepingWindow() = default;

    int m_count = 1;
    IQXVGui* m_gui; // borrowed
};

class ScriptFormRoundTripTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        FreeToolkitObject();
        gui = GetToolkitObject();
        ASSERT_NE(gui, nullptr);
    }
    void TearDown() override
    {
        FreeToolkitObject();
        WidgetTest::TearDown();
    }

    // Reads the form with a fresh instance of the prototype, as the form registry does, and
    // answers what the script handed to the window.
    std::vector<RefPtr<IQXVObject>> Read(IPAParser* prototype, const std::string& form)
    {
        RefPtr<KeepingWindow> window = MakeRef<KeepingWindow>(gui);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(form, "rb", "forms/main.frm");
        IPAParser* fresh = nullptr;
        EXPECT_TRUE(prototype->Probe(stream.Get(), &fresh));
        if (fresh == nullptr)
            return {};
        (void)fresh->Parse(stream.Get(), reinterpret_cast<uintptr_t>(window.Get()), 0, 0);
        fresh->Release(); // runs the program
        return window->m_items;
    }
    std::string Save(IQXVObject* object)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_EQ(gui->SaveGuiObject(object, stream.Get()), 1);
        return stream->GetBytes();
    }
    RefPtr<IQXVObject> Load(const std::string& bytes)
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        return RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(stream.Get(), nullptr));
    }

    IQXVGui* gui = nullptr;
};

} // namespace script_form_round_trips

using namespace script_form_round_trips;

TEST_F(ScriptFormRoundTripTest, TheThreeLanguagesBuildTreesThatSaveAlike)
{
    struct Case
    {
        const char* name;
        RefPtr<IPAParser> reader;
        std::string form;
    };
    const Case cases[] = {
        {"JavaScript", MakeRef<CLQQuiFormParserJs>(),
         "//Parser=QXV.QFP.Js\nvar b = gui.CreateBox('b');\nvar w = gui.CreateWordbox('w');\n"
         "b.AddItem(_.w);\nqui_window.AddItem(_.b);\n"},
        {"Python", MakeRef<CLQQuiFormParserPython>(),
         "//Parser=QXV.QFP.Python\nb = gui.CreateBox('b')\nw = gui.CreateWordbox('w')\nb.AddItem(_.w)\n"
         "qui_window.AddItem(_.b)\n"},
        {"Go", MakeRef<CLQQuiFormParserGo>(),
         "//Parser=QXV.QFP.Go\nvar b = gui.CreateBox('b')\nvar w = gui.CreateWordbox('w')\nb.AddItem(_.w)\n"
         "qui_window.AddItem(_.b)\n"},
    };
    std::vector<std::string> saved;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RefPtr<IQXVObject>> items = Read(c.reader.Get(), c.form);
        ASSERT_EQ(items.size(), 1u);
        const std::string bytes = Save(items[0].Get());
        ASSERT_NE(bytes.find("wordbox"), std::string::npos) << "the box holds the word box";
        RefPtr<IQXVObject> loaded = Load(bytes);
        ASSERT_NE(loaded.Get(), nullptr);
        EXPECT_NE(loaded.Get(), items[0].Get());
        EXPECT_EQ(Save(loaded.Get()), bytes) << "what was read saves the same bytes";
        saved.push_back(bytes);
    }
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
}
