#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDHtmlDom.h"
#include "BD/IBDHtmlListener.h"
#include "QUI/IQuiControlY.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlDom.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/GuiStubs.h"
#include "resource/support/QuiStubs.h"

namespace {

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
std::string DescribeHtmlControl(IQuiControl* control)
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

class HtmlTestListener final : public IBDHtmlListener
{
public:
    void OnReference(const char* text, int32_t kind) override
    {
        heard.emplace_back(std::string(text) + "/" + std::to_string(kind));
    }

    std::vector<std::string> heard;
};

class HtmlFormTest : public ::testing::Test
{
protected:
    bool Read(const std::string& page, const char* path = "forms/page.frm")
    {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(page, "rb", path);
        return factory->LoadStream(stream.Get(), window.Get(), reinterpret_cast<intptr_t>(&listener));
    }
    CQFPHtmlDom* Dom()
    {
        return dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    }
    std::string Body()
    {
        return Dom() != nullptr ? DescribeHtmlControl(Dom()->GetBody()->GetContent()) : "none";
    }

    HtmlTestGui gui;
    HtmlTestListener listener;
    RefPtr<CLQQuiFormFactory> factory = MakeRef<CLQQuiFormFactory>();
    RefPtr<HtmlTestWindow> window = MakeRef<HtmlTestWindow>(&gui);
};

TEST(HtmlFormProbeTest, AStartTagOrDoctypeInAnyCaseIsRecognisedAndReadFromTheStart)
{
    struct Case
    {
        const char* bytes;
        bool recognised;
    };
    const Case cases[] = {
        {"<html><body>x</body></html>", true}, {"<HTML>", true},          {"<HtMl", true},
        {"<!doctype html>\n<p>", true},        {"<!DOCTYPE HTML>", true}, {"<htm", false},
        {"<?xml version=\"1.0\"?>", false},    {" <html>", false},        {"", false},
    };
    CQFPHtmlSemantic semantic;
    RefPtr<CLQQuiFormParserHtml> prototype =
        MakeRef<CLQQuiFormParserHtml>(&semantic, CLQQuiFormParserHtml::Role::Prototype);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes, "rb", "a.frm");
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prototype->Probe(stream.Get(), &fresh), c.recognised);
        EXPECT_EQ(stream->Tell(), 0);
        EXPECT_EQ(fresh != nullptr, c.recognised);
        if (fresh != nullptr)
            fresh->Release();
        fresh = nullptr;
        EXPECT_TRUE(prototype->AcceptName(stream.Get(), &fresh));
        ASSERT_NE(fresh, nullptr);
        fresh->Release();
    }
}

TEST_F(HtmlFormTest, TheExtensionChoosesHtmlWhenTheFirstLineDoesNot)
{
    EXPECT_TRUE(Read("plain words", "forms/page.htm"));
    EXPECT_EQ(Body(), "rich_box#body('plain words')");
    window = MakeRef<HtmlTestWindow>(&gui);
    EXPECT_FALSE(Read("<window/>", "forms/page.xml")) << "the XML reader has no name";
    EXPECT_EQ(Dom(), nullptr);
}

TEST_F(HtmlFormTest, TheSkeletonFramesTheBodyAndTheModelHoldsHeadAndBody)
{
    EXPECT_TRUE(Read("<html><head><title>T</title></head><body>b</body></html>"));
    CQFPHtmlDom* dom = Dom();
    ASSERT_NE(dom, nullptr);
    EXPECT_EQ(DescribeHtmlControl(dom->GetFrame()), "frame#frame");
    EXPECT_EQ(DescribeHtmlControl(dom->GetHead()->GetContent()), "box1#caption('T')");
    EXPECT_EQ(DescribeHtmlControl(dom->GetBody()->GetContent()), "rich_box#body('b')");
    EXPECT_EQ(dom->GetHead()->GetParentNode(), dom->GetBody()->GetParentNode());
    EXPECT_EQ(gui.GetMadeCount(), 4u) << "caption, autonomy, body and frame";
    EXPECT_STREQ(dom->GetTypeName(), "IBDHtmlDom");
}

TEST_F(HtmlFormTest, ElementsBecomeControlsInTheirContainers)
{
    struct Case
    {
        const char* name;
        const char* page;
        const char* body;
    };
    const Case cases[] = {
        {"text only", "<html>  Hello   world \n</html>", "rich_box#body('Hello   world ')"},
        {"two li without end tags", "<ul><li>a<li>b</ul>",
         "rich_box#body(anchoret4 anchoret4 bullet_list[box0(box0(bullet 'a') box0(bullet 'b'))])"},
        {"end tags close only the innermost element", "<ul><li>a</li></ul>x",
         "rich_box#body(anchoret4 anchoret4 bullet_list[box0(box0(bullet 'a'))] anchoret4 anchoret4 'x')"},
        {"upper-case tags ignored, end tags without case", "<B>x</B><p>y</P>z",
         "rich_box#body('x' anchoret4 anchoret4 box0('y') anchoret4 anchoret4 'z')"},
        {"p at line start breaks only after", "<p></p><p>b</p>",
         "rich_box#body(box0 anchoret4 anchoret4 box0('b') anchoret4 anchoret4)"},
        {"p after text breaks before", "<p>a</p><p>b</p>",
         "rich_box#body(box0('a') anchoret4 anchoret4 anchoret4 anchoret4 box0('b') anchoret4 anchoret4)"},
        {"a new b closes the open one", "<b>x<b>y", "rich_box#body(style_sheet('x') style_sheet('y'))"},
        {"div content goes to the nearest other element", "<b>x<div>y<span>z</span></div></b>",
         "rich_box#body(style_sheet('x' anchoret4 anchoret4 style 'y' style 'z' anchoret1 anchoret1 "
         "anchoret4 "
         "anchoret4))"},
        {"script text is kept, not shown", "<script>var a = 1;</script>shown", "rich_box#body('shown')"},
        {"unknown elements ignored, their text flows", "<blink>on</blink>", "rich_box#body('on')"},
        {"id names the control", "<b id=\"k\">x</b><br>", "rich_box#body(style_sheet#k('x') anchoret4)"},
        {"inputs", "<input type=\"hidden\" name=\"h\"><input type=\"submit\"><input type=\"password\">",
         "rich_box#body(anchoret6#h button[background[static]] focuser[border[edit]])"},
        {"a rule", "w<hr>", "rich_box#body('w' anchoret4 anchoret4 shape anchoret4 anchoret4)"},
        {"leading space after a word", "a<b> c</b>", "rich_box#body('a' style_sheet(' c'))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = MakeRef<HtmlTestWindow>(&gui);
        EXPECT_TRUE(Read(std::string("<html>") + c.page));
        EXPECT_EQ(Body(), c.body);
    }
}

TEST_F(HtmlFormTest, ScriptTextIsStoredInItsNode)
{
    EXPECT_TRUE(Read("<html><script type=\"t\">var a = 1;</script>"));
    CQFPHtmlDomNode* script = Dom()->GetBody()->GetNewestChildNode();
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetElement(), HtmlElement::kScript);
    EXPECT_STREQ(script->GetText(), "var a = 1;");
    ASSERT_NE(script->GetAttributes(), nullptr);
    EXPECT_STREQ(script->GetAttributes()->GetString("type"), "t");
}

TEST_F(HtmlFormTest, LinksAndImagesReachTheListenerInDocumentOrder)
{
    EXPECT_TRUE(Read("<html><a href=\"next.html\">go</a><img src=\"pic.bmp\"/><a>none</a>"));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"next.html/0", "pic.bmp/1", "/0"}));
    EXPECT_EQ(Body(), "rich_box#body(style[link('go')] picture style[link('none')])");
}

TEST_F(HtmlFormTest, TheModelAddsElementsAndTextAfterTheLoad)
{
    EXPECT_TRUE(Read("<html><p>first</p>"));
    IBDHtmlDom* dom = Dom();
    ASSERT_NE(dom, nullptr);
    IBDHtmlDomElement* bold = dom->AddElement("b", nullptr, nullptr);
    ASSERT_NE(bold, nullptr);
    dom->AddText(bold, "  later ");
    dom->AddText(nullptr, "end");
    EXPECT_EQ(dom->AddElement("B", nullptr, nullptr), nullptr);
    CQFPHtmlDomNode stranger(HtmlElement::kB, nullptr, nullptr, nullptr, {});
    EXPECT_EQ(dom->AddElement("b", nullptr, &stranger), nullptr) << "a node of no document";
    dom->AddText(&stranger, "lost");
    EXPECT_EQ(Body(), "rich_box#body(box0('first') anchoret4 anchoret4 style_sheet('  later ') 'end')");
}

// Alternating names, since a start tag of the innermost element's own name closes it. Past
// the limit each new "b" still replaces the innermost one, so the deepest level fills with
// siblings; the depth stays bounded and the text lands once, in the last of them.
TEST_F(HtmlFormTest, NestingStopsAtTheOpenLimitAndTheTextIsShownOnce)
{
    std::string page = "<html>";
    for (int k = 0; k < 50000; ++k)
        page += "<b><i>";
    page += "deep";
    EXPECT_TRUE(Read(page));
    IQuiControl* control = Dom()->GetBody()->GetContent();
    size_t depth = 0;
    size_t texts = 0;
    while (auto* made = dynamic_cast<HtmlTestControl*>(control)) {
        ASSERT_FALSE(made->GetItems().empty());
        for (const RefPtr<IQuiControl>& item : made->GetItems())
            texts += dynamic_cast<HtmlTestWordbox*>(item.Get()) != nullptr ? 1 : 0;
        control = made->GetItems().back().Get();
        ++depth;
    }
    EXPECT_EQ(depth, CLQQuiFormParserHtml::kOpenLimit + 1) << "the body and the open elements";
    EXPECT_EQ(texts, 1u);
    EXPECT_EQ(DescribeHtmlControl(control), "'deep'");
}

// Hostile pages: each ends normally in time, without a leak (the sanitizers watch), and the
// window with its model goes without recursion.
TEST_F(HtmlFormTest, BadPagesEndNormally)
{
    std::string unknown = "<html>";
    for (int k = 0; k < 1000000; ++k)
        unknown += "<q>";
    std::string paragraphs = "<html>";
    for (int k = 0; k < 100000; ++k)
        paragraphs += "<p>x";
    std::string divs = "<html>";
    for (int k = 0; k < 100000; ++k)
        divs += "<div>";
    struct Case
    {
        const char* name;
        std::string page;
    };
    const Case cases[] = {
        {"10^6 unknown elements", unknown},
        {"10^5 p without end tags", paragraphs},
        {"10^5 nested div", divs},
        {"unterminated tag", "<html><b class=\"x"},
        {"entities left raw", "<html>&lol9;&amp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = MakeRef<HtmlTestWindow>(&gui);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Read(c.page));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(120));
        EXPECT_NE(Dom(), nullptr);
    }
}

TEST(HtmlElementTableTest, NamesAreCaseSensitive)
{
    struct Case
    {
        const char* name;
        int32_t number;
    };
    const Case cases[] = {{"html", 1}, {"head", 3}, {"body", 11}, {"a", 12},          {"h1", 27},
                          {"h6", 32},  {"p", 34},   {"br", 46},   {"blockquote", 49}, {"P", 0},
                          {"HTML", 0}, {"", 0},     {"h7", 0}};
    CQFPHtmlSemantic semantic;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(semantic.FindElement(c.name), c.number);
    }
}

} // namespace
