/*
 * Loads HTML form pages from memory streams through the form factory and checks the controls, the
 * document model and the listener calls that come out. Read attaches the listener, wraps the page
 * text in a stream and hands it with the window to the factory; afterwards the window carries the
 * page's model as an attachment, and Body turns its body control into text to compare. The
 * listener tests follow reference counts as window and page take and drop their holds. Further
 * tests cover recognising a page, the table of element names and the growth of heap work on large
 * pages.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDHtmlDom.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlDom.h"
#include "resource/forms/html/CQFPHtmlSemantic.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/support/HeapWorkGrowth.h"
#include "resource/support/HtmlFormDoubles.h"

namespace {

class HtmlFormTest : public ::testing::Test
{
protected:
    // The test's listener, while it has one, is attached to the window first.
    bool Read(const std::string& page, const char* path = "forms/page.frm")
    {
        // Has to come before the load, because the page takes its reference on the listener while
        // it is read. A test that resets the member reads without one.
        if (listener)
            window->SetAttachment(kBDHtmlListenerAttachment, listener.Get());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(page, "rb", path);
        return factory->LoadStream(stream.Get(), window.Get(), 0);
    }
    CQFPHtmlDom* Dom()
    {
        return dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    }
    std::string Body()
    {
        return Dom() != nullptr ? DescribeHtmlControl(Dom()->GetBody()->GetContent()) : "none";
    }

    // Comes first among the members and so is destroyed last; the windows are built with a pointer
    // to it.
    HtmlTestGui gui;
    // Written to even as the listener is destroyed, so it has to be declared ahead of it.
    std::vector<std::string> heard; // the listener's log
    RefPtr<HtmlTestListener> listener = MakeRef<HtmlTestListener>(heard);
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
    // The start has to match from the first byte: "<htm" is too short, and a blank ahead of
    // "<html>" is refused.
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
        // Probing must leave the stream at 0, so that whoever reads next sees the page from its
        // start.
        EXPECT_EQ(stream->Tell(), 0);
        // A parser is handed out only on a match, with a reference the caller has to release.
        EXPECT_EQ(fresh != nullptr, c.recognised);
        if (fresh != nullptr)
            fresh->Release();
        fresh = nullptr;
        // The content does not matter here: with the same name each case gets a parser, those
        // refused by Probe and the empty one included.
        EXPECT_TRUE(prototype->AcceptName(stream.Get(), &fresh));
        ASSERT_NE(fresh, nullptr);
        fresh->Release();
    }
}

TEST_F(HtmlFormTest, TheExtensionChoosesHtmlWhenTheFirstLineDoesNot)
{
    EXPECT_TRUE(Read("plain words", "forms/page.htm"));
    EXPECT_EQ(Body(), "rich_box#body('plain words')");
    // A new window, so that the model of the first page cannot be mistaken for one left by the
    // refused load.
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
    // "#" goes before a control's id and "|" marks the end of a line, so a br shows as
    // "anchoret4|" and a paragraph's break as a pair. The two p cases differ only in the first
    // paragraph: when it is empty the second p needs no break ahead, while with 'a' in it the
    // second puts out a pair of its own first. "<B>" makes no control and its text falls to the
    // body, yet "</P>" closes "<p>".
    const Case cases[] = {
        {"text only", "<html>  Hello   world \n</html>", "rich_box#body('Hello   world ')"},
        {"two li without end tags", "<ul><li>a<li>b</ul>",
         "rich_box#body(anchoret4 anchoret4| bullet_list[box0(box0(bullet 'a') box0(bullet 'b'))])"},
        {"end tags close only the innermost element", "<ul><li>a</li></ul>x",
         "rich_box#body(anchoret4 anchoret4| bullet_list[box0(box0(bullet 'a'))] anchoret4 anchoret4| 'x')"},
        {"upper-case tags ignored, end tags without case", "<B>x</B><p>y</P>z",
         "rich_box#body('x' anchoret4 anchoret4| box0('y') anchoret4 anchoret4| 'z')"},
        {"p at line start breaks only after", "<p></p><p>b</p>",
         "rich_box#body(box0 anchoret4 anchoret4| box0('b') anchoret4 anchoret4|)"},
        {"p after text breaks before", "<p>a</p><p>b</p>",
         "rich_box#body(box0('a') anchoret4 anchoret4| anchoret4 anchoret4| box0('b') anchoret4 anchoret4|)"},
        {"a new b closes the open one", "<b>x<b>y", "rich_box#body(style_sheet('x') style_sheet('y'))"},
        {"div content goes to the nearest other element", "<b>x<div>y<span>z</span></div></b>",
         "rich_box#body(style_sheet('x' anchoret4 anchoret4 style 'y' style 'z' anchoret1 anchoret1 "
         "anchoret4 "
         "anchoret4))"},
        {"script text is kept, not shown", "<script>var a = 1;</script>shown", "rich_box#body('shown')"},
        {"unknown elements ignored, their text flows", "<blink>on</blink>", "rich_box#body('on')"},
        {"id names the control", "<b id=\"k\">x</b><br>", "rich_box#body(style_sheet#k('x') anchoret4|)"},
        {"a break ends the line", "a<br>b", "rich_box#body('a' anchoret4| 'b')"},
        {"inputs", "<input type=\"hidden\" name=\"h\"><input type=\"submit\"><input type=\"password\">",
         "rich_box#body(anchoret6#h button[background[static]] focuser[border[edit{password *}]])"},
        {"a text input shows its text", "<input type=\"text\">", "rich_box#body(focuser[border[edit]])"},
        {"a rule", "w<hr>", "rich_box#body('w' anchoret4 anchoret4| shape anchoret4 anchoret4|)"},
        {"leading space after a word", "a<b> c</b>", "rich_box#body('a' style_sheet(' c'))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = MakeRef<HtmlTestWindow>(&gui);
        EXPECT_TRUE(Read(std::string("<html>") + c.page));
        EXPECT_EQ(Body(), c.body);
    }
}

// The window files the element's outer control under "accesskey" and "class", after the
// id named it; elements that make no control file nothing, and a bare attribute reads as
// the parser's boolean text.
TEST_F(HtmlFormTest, TheWindowFilesControlsUnderAccessKeysAndClasses)
{
    struct Case
    {
        const char* name;
        const char* page;
        // Entries are in filing order, the key ahead of the class, and describe the outermost
        // control, which for an input is the focuser around the border and the edit.
        std::vector<std::string> filed;
    };
    const Case cases[] = {
        {"key and class",
         "<b id=\"n\" accesskey=\"x\" class=\"loud\">w</b>",
         {"key=x style_sheet#n", "class=loud style_sheet#n"}},
        {"class of a placed paragraph", "<p class=\"intro\">a</p>", {"class=intro box0"}},
        {"an input's outer control", "<input accesskey=\"q\">", {"key=q focuser[border[edit]]"}},
        {"a model-only element files nothing", "<meta class=\"m\"><script accesskey=\"s\"></script>", {}},
        {"no attributes", "<i>w</i>", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = MakeRef<HtmlTestWindow>(&gui);
        EXPECT_TRUE(Read(std::string("<html>") + c.page));
        EXPECT_EQ(window->filed, c.filed);
    }
    window = MakeRef<HtmlTestWindow>(&gui);
    EXPECT_TRUE(Read("<html>"));
    // Without attributes nothing is filed, so the single entry expected below comes from the
    // second element alone.
    ASSERT_NE(Dom()->AddElement("u", nullptr, nullptr), nullptr);
    RefPtr<CLQBDPropBag> attributes = MakeRef<CLQBDPropBag>(CaseFold::Off);
    attributes->SetString("class", "later", BDSetMode::Replace);
    ASSERT_NE(Dom()->AddElement("u", attributes.Get(), nullptr), nullptr);
    EXPECT_EQ(window->filed, std::vector<std::string>{"class=later style_sheet"}) << "added after the load";
}

TEST_F(HtmlFormTest, ScriptTextIsStoredInItsNode)
{
    EXPECT_TRUE(Read("<html><script type=\"t\">var a = 1;</script>"));
    // The page has no body tag; its elements go under the body node all the same, and the script
    // is the last one added.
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
    // An entry is the target, a slash, 0 for a link or 1 for a picture, and the listener's
    // reference count at the call. An a without href is reported too, with an empty target.
    EXPECT_EQ(heard, (std::vector<std::string>{"next.html/0 held 3", "pic.bmp/1 held 3", "/0 held 3"}))
        << "held by the test, the window and the page";
    EXPECT_EQ(Body(), "rich_box#body(style[link('go')] picture style[link('none')])");
}

// The page takes its own reference on the listener when it is read and keeps it while its
// model may add links, after the load too; it lets the listener go when the page goes, here
// because a second page, read without a listener, takes its place in the window.
TEST_F(HtmlFormTest, ThePageHoldsItsListenerWhileItMayCallIt)
{
    EXPECT_EQ(listener->GetCount(), 1) << "before: the test's";
    EXPECT_TRUE(Read("<html><a href=\"next.html\">go</a><img src=\"pic.bmp\">"));
    EXPECT_EQ(listener->GetCount(), 3) << "after the load: the test's, the window's and the page's";
    // Taking the attachment away drops the window's reference only; links added from here on must
    // still reach the listener through the page's.
    window->SetAttachment(kBDHtmlListenerAttachment, nullptr);
    EXPECT_EQ(listener->GetCount(), 2) << "the page keeps its own";
    RefPtr<CLQBDPropBag> later = MakeRef<CLQBDPropBag>(CaseFold::Off);
    later->SetString("href", "later.html", BDSetMode::Replace);
    ASSERT_NE(Dom()->AddElement("a", later.Get(), nullptr), nullptr);

    // Keeps the listener alive and countable, while the empty member makes the next Read leave the
    // attachment alone. second.html is therefore missing from heard.
    RefPtr<HtmlTestListener> kept = listener;
    listener.Reset();
    EXPECT_TRUE(Read("<html><a href=\"second.html\">go</a>"));
    EXPECT_EQ(kept->GetCount(), 1) << "after the page went: the test's again";
    EXPECT_EQ(heard,
              (std::vector<std::string>{"next.html/0 held 3", "pic.bmp/1 held 3", "later.html/0 held 2"}));
}

// A listener whose caller lets go after the load lives on in the page, which still calls it
// as its model adds a picture; it goes with the page's window and hears nothing after. The
// next window carries an object that is no listener under the listener's name: it is left
// alone and its page loads.
TEST_F(HtmlFormTest, AListenerLeftToThePageGoesWithIt)
{
    EXPECT_TRUE(Read("<html><img src=\"pic.bmp\">"));
    window->SetAttachment(kBDHtmlListenerAttachment, nullptr);
    // From here the page's reference is the only one, hence "held 1" for later.bmp.
    listener.Reset();
    RefPtr<CLQBDPropBag> later = MakeRef<CLQBDPropBag>(CaseFold::Off);
    later->SetString("src", "later.bmp", BDSetMode::Replace);
    ASSERT_NE(Dom()->AddElement("img", later.Get(), nullptr), nullptr);

    // Dropping the old window ends its page and with it the listener, which logs "released".
    window = MakeRef<HtmlTestWindow>(&gui);
    // A property bag is no listener, so other.bmp is reported to nobody and leaves no entry.
    window->SetAttachment(kBDHtmlListenerAttachment, later.Get());
    EXPECT_TRUE(Read("<html><img src=\"other.bmp\">"));
    EXPECT_EQ(Body(), "rich_box#body(picture)");
    EXPECT_EQ(heard, (std::vector<std::string>{"pic.bmp/1 held 3", "later.bmp/1 held 1", "released"}));
}

TEST_F(HtmlFormTest, TheModelAddsElementsAndTextAfterTheLoad)
{
    EXPECT_TRUE(Read("<html><p>first</p>"));
    IBDHtmlDom* dom = Dom();
    ASSERT_NE(dom, nullptr);
    IBDHtmlDomElement* bold = dom->AddElement("b", nullptr, nullptr);
    ASSERT_NE(bold, nullptr);
    // Text added through the model keeps its blanks, two ahead and one behind, where the reader
    // drops blanks at the start of a page.
    dom->AddText(bold, "  later ");
    dom->AddText(nullptr, "end");
    EXPECT_EQ(dom->AddElement("B", nullptr, nullptr), nullptr);
    // A node that was never added to this model is refused as a parent: AddElement gives null and
    // the text is dropped, which is why 'lost' is not in the body.
    CQFPHtmlDomNode stranger(HtmlElement::kB, nullptr, nullptr, nullptr, {});
    EXPECT_EQ(dom->AddElement("b", nullptr, &stranger), nullptr) << "a node of no document";
    dom->AddText(&stranger, "lost");
    EXPECT_EQ(Body(), "rich_box#body(box0('first') anchoret4 anchoret4| style_sheet('  later ') 'end')");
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
    // Goes down through the last item of each control; the cast fails at the word itself, which
    // ends the walk. Words are counted on each level passed, so a text shown twice along the way
    // would give 2.
    while (auto* made = dynamic_cast<HtmlTestRecord*>(control)) {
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

// Hostile pages: each ends normally in work linear in its size (see note [counted work]),
// without a leak (the sanitizers watch), and the window with its model goes without recursion.
TEST_F(HtmlFormTest, BadPagesEndNormally)
{
    struct Case
    {
        const char* name;
        std::function<std::string(size_t scale)> make; // scale 4 is the full size
    };
    // quarter is the count at scale 1: 250000 copies of "<q>" there and 10^6 at scale 4.
    const auto repeated = [](const char* part, size_t quarter) {
        return [part, quarter](size_t scale) {
            std::string page = "<html>";
            for (size_t k = 0; k < quarter * scale; ++k)
                page += part;
            return page;
        };
    };
    // Ignores the scale, so both runs read the same bytes.
    const auto fixed = [](std::string page) { return [page](size_t) { return page; }; };
    const Case cases[] = {
        {"10^6 unknown elements", repeated("<q>", 250'000)},
        {"10^5 p without end tags", repeated("<p>x", 25'000)},
        {"10^5 nested div", repeated("<div>", 25'000)},
        {"unterminated tag", fixed("<html><b class=\"x")},
        {"entities left raw", fixed("<html>&lol9;&amp;")},
    };
    EXPECT_TRUE(Read("<html>x")); // builds the reader's tables outside the counts
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeapWork work[2];
        size_t sizes[2];
        for (size_t scale : {1u, 4u}) {
            const std::string page = c.make(scale);
            // Replaced before the counter starts, so freeing the previous page's model is not
            // counted.
            window = MakeRef<HtmlTestWindow>(&gui);
            HeapWorkCounter counter;
            EXPECT_TRUE(Read(page)) << "scale " << scale;
            // scale / 4 turns 1 into index 0 and 4 into index 1.
            work[scale / 4] = counter.Get();
            sizes[scale / 4] = page.size();
            EXPECT_NE(Dom(), nullptr);
        }
        EXPECT_TRUE(WorkGrowsLinearly(work[0], sizes[0], work[1], sizes[1]));
    }
}

TEST(HtmlElementTableTest, NamesAreCaseSensitive)
{
    struct Case
    {
        const char* name;
        int32_t number;
    };
    // 0 means not in the table, which holds for the empty name, for the upper-case spellings and
    // for h7, although h1 and h6 are there with 27 and 32.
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
