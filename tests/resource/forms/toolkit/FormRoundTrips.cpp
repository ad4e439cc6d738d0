// Forms against the real toolkit object, read through the form registry: the trees they build
// are saved as GUI object trees, read back and saved again to the same bytes, and one window
// written in each control-declaring syntax builds the same tree. Native, with the toolkit
// linked whole as into its library.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GP/IGPClickedFontStyle.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPSimpleFontStyle.h"
#include "GP/IGPWidgetPlacer.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiButton.h"
#include "QUI/IQuiFocuser.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiRichBox.h"
#include "QUI/IQuiShape.h"
#include "QUI/IQuiStyleSheet.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/DebugCapture.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQValue.h"
#include "resource/forms/html/CLQQuiFormParserHtml.h"
#include "resource/forms/html/CQFPHtmlDom.h"
#include "resource/forms/toolkit/OneWindowForms.h"
#include "resource/forms/toolkit/ToolkitFormTest.h"
#include "resource/forms/toolkit/ToolkitKeepingWindow.h"

namespace form_round_trips {

class FormRoundTripTest : public ToolkitFormTest
{
protected:
    void SetUp() override
    {
        ToolkitFormTest::SetUp();
        window = MakeRef<ToolkitKeepingWindow>(gui);
    }
    void TearDown() override
    {
        window = nullptr;
        ToolkitFormTest::TearDown();
    }

    // Reads the form through the registry into a fresh window; false when no reader took it.
    bool Read(const std::string& form, const char* path = "forms/main.frm")
    {
        window = MakeRef<ToolkitKeepingWindow>(gui);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(form, "rb", path);
        return factory->LoadStream(stream.Get(), window.Get(), 0);
    }

    RefPtr<ToolkitKeepingWindow> window;
};

// One window written in one syntax.
struct SyntaxCase
{
    const char* syntax;
    const char* form;
};

} // namespace form_round_trips

using namespace form_round_trips;

// A box "b" holding a static "s" with the text "hi", handed to the window.
TEST_F(FormRoundTripTest, OneWindowInFiveSyntaxesBuildsOneTree)
{
    std::vector<std::string> saved;
    for (const OneWindowForm& c : kOneWindowForms) {
        SCOPED_TRACE(c.syntax);
        DebugCapture capture("forms");
        ASSERT_TRUE(Read(c.form, c.path));
        ASSERT_EQ(window->m_items.size(), 1u) << capture.GetText();
        const std::string bytes = SaveAndCheckReadBack(window->m_items[0].Get());
        EXPECT_NE(bytes.find("static"), std::string::npos) << "the box holds the static";
        EXPECT_NE(bytes.find("hi"), std::string::npos) << "the static keeps its text";
        EXPECT_EQ(bytes.find("Label"), std::string::npos) << "the text replaced the default";
        saved.push_back(bytes);
    }
    ASSERT_EQ(saved.size(), std::size(kOneWindowForms));
    for (size_t k = 1; k < saved.size(); ++k)
        EXPECT_EQ(saved[k], saved[0])
            << kOneWindowForms[k].syntax << " against " << kOneWindowForms[0].syntax;
}

TEST_F(FormRoundTripTest, AnXmlFormSavesReadsBackAndSavesAlike)
{
    ASSERT_TRUE(Read("'Parser=QXV.QFP.Xml\n"
                     "<window><vars>"
                     "<box name=\"outer\"><vars><static name=\"one\" text=\"first\"/>"
                     "<box name=\"inner\"><vars><static name=\"two\" text=\"second\"/></vars>"
                     "<calls><AddItem var:c=\"two\"/></calls></box></vars>"
                     "<calls><AddItem var:c=\"one\"/><AddItem var:c=\"inner\"/></calls></box>"
                     "</vars><calls><AddItem var:c=\"outer\"/></calls></window>"));
    ASSERT_EQ(window->m_items.size(), 1u);
    const std::string bytes = SaveAndCheckReadBack(window->m_items[0].Get());
    for (const char* text : {"outer", "inner", "first", "second"})
        EXPECT_NE(bytes.find(text), std::string::npos) << text;
    EXPECT_LT(bytes.find("first"), bytes.find("second")) << "children keep their order";
}

// The frame saves as itself (its caption and body are no seats of its widget) and word boxes
// save no text, so the page's structure shows in the body's save: its kinds, the names taken
// from ids and a submit button's face with the static of its value. The table has a row and
// no cell: a saved cell carries no row and column, so what is read back cannot seat it. The
// inputs' seats save their sizes, which no reading makes again.
TEST_F(FormRoundTripTest, AnHtmlPageSavesReadsBackAndSavesAlike)
{
    ASSERT_TRUE(Read(kHtmlPageForm.form, kHtmlPageForm.path));
    auto* dom = dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    ASSERT_NE(dom, nullptr);
    ASSERT_NE(dom->GetFrame(), nullptr);
    EXPECT_NE(SaveAndCheckReadBack(dom->GetFrame()).find("frame"), std::string::npos);
    const std::string body = SaveAndCheckReadBack(dom->GetBody()->GetContent());
    EXPECT_NE(body, WithoutSeatSettings(body)) << "the inputs' seats are saved with their sizes";
    for (const char* text : {"rich_box", "body", "style_sheet", "bullet_list", "bullet", "anchoret",
                             "wordbox", "intro", "hyper_link", "shape", "table", "focuser", "border", "kept",
                             "section", "button", "background", "Send", "picture"})
        EXPECT_NE(body.find(text), std::string::npos) << text;
    EXPECT_LT(body.find("intro"), body.find("bullet_list")) << "children keep their order";
    EXPECT_LT(body.find("bullet_list"), body.find("table"));
    EXPECT_LT(body.find("table"), body.find("picture"));
}

// A real window offers no "AddItem": a form fills it by asking for its main sash and giving
// the sash its control by name. The box reaches the sash in each syntax, holding the static.
TEST_F(FormRoundTripTest, FormsFillARealWindowThroughItsMainSash)
{
    const SyntaxCase cases[] = {
        {"Basic", "'Parser=QXV.QFP.Basic\r\n"
                  "dim b as box\n"
                  "dim s as static\n"
                  "dim m as handle\n"
                  "function GetMainSash()\n"
                  "  set s.text = \"hi\"\n"
                  "  call b.AddItem(s)\n"
                  "  call GetMainSash() into m\n"
                  "  call m.SetControl(b)\n"
                  "end function\n"},
        {"JavaScript", "//Parser=QXV.QFP.Js\nvar b = gui.CreateBox('b');\nvar s = gui.CreateStatic('s');\n"
                       "s.text = 'hi';\nb.AddItem(_.s);\nvar m = qui_window.GetMainSash();\n"
                       "m.SetControl(_.b);\n"},
        {"Python", "//Parser=QXV.QFP.Python\n_.b = gui.CreateBox('b')\n_.s = gui.CreateStatic('s')\n"
                   "s.text = 'hi'\nb.AddItem(_.s)\n_.m = qui_window.GetMainSash()\nm.SetControl(_.b)\n"},
        {"Go", "//Parser=QXV.QFP.Go\nvar b = gui.CreateBox('b')\nvar s = gui.CreateStatic('s')\n"
               "s.text = 'hi'\nb.AddItem(_.s)\nvar m = qui_window.GetMainSash()\nm.SetControl(_.b)\n"},
    };
    std::vector<std::string> saved;
    for (const SyntaxCase& c : cases) {
        SCOPED_TRACE(c.syntax);
        IQuiWindow* real = gui->CreateWindowObject(nullptr);
        ASSERT_NE(real, nullptr);
        auto* sash = dynamic_cast<IQuiPopupSash*>(real->GetParent());
        ASSERT_NE(sash, nullptr);
        DebugCapture capture("forms");
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.form, "rb", "forms/main.frm");
        EXPECT_TRUE(factory->LoadStream(stream.Get(), real, 0));
        IQuiControl* box = sash->GetControl();
        ASSERT_NE(box, nullptr) << capture.GetText();
        EXPECT_STREQ(box->GetName(), "b");
        const std::string bytes = SaveAndCheckReadBack(box);
        EXPECT_NE(bytes.find("static"), std::string::npos) << "the box holds the static";
        EXPECT_NE(bytes.find("hi"), std::string::npos) << "the static keeps its text";
        saved.push_back(bytes);
        real->Release();
    }
    ASSERT_EQ(saved.size(), std::size(cases));
    for (size_t k = 1; k < saved.size(); ++k)
        EXPECT_EQ(saved[k], saved[0]) << cases[k].syntax << " against " << cases[0].syntax;
}

// The style sheets of the text elements carry the fonts their element gives: headings scale
// the default size (9 without a resource manager), truncated to whole points.
TEST_F(FormRoundTripTest, HtmlTextElementsSetTheirStyleSheetsFonts)
{
    struct Case
    {
        const char* tag;
        int size; // 0: the size is not set
        bool bold;
        bool italic;
        const char* face;
    };
    const Case cases[] = {
        {"h1", 18, true, false, ""},     {"h2", 13, true, false, ""},    {"h3", 10, true, false, ""},
        {"h4", 9, true, false, ""},      {"h5", 7, false, false, ""},    {"h6", 6, false, false, ""},
        {"b", 0, true, false, ""},       {"strong", 0, true, false, ""}, {"i", 0, false, true, "SimSu"},
        {"em", 0, false, true, "SimSu"}, {"code", 18, false, false, ""},
    };
    const int defaultSize = CGPFont().GetSize();
    ASSERT_EQ(defaultSize, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(Read(std::string("<html><body><") + c.tag + ">text</" + c.tag + "></body></html>",
                         "forms/page.htm"));
        auto* dom =
            dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
        ASSERT_NE(dom, nullptr);
        CQFPHtmlDomNode* node = dom->GetBody()->GetNewestChildNode();
        ASSERT_NE(node, nullptr);
        auto* sheet = dynamic_cast<IQuiStyleSheet*>(node->GetOuter());
        ASSERT_NE(sheet, nullptr);
        auto* style = dynamic_cast<IGPSimpleFontStyle*>(sheet->GetStyleSheet()->GetFontStyle());
        ASSERT_NE(style, nullptr) << "the sheet has a simple font style";
        const CGPFont* font = style->GetFont();
        EXPECT_EQ(font->GetSize(), c.size != 0 ? c.size : defaultSize);
        EXPECT_EQ(font->IsSizeSet(), c.size != 0);
        EXPECT_EQ(font->IsBold(), c.bold);
        EXPECT_EQ(font->IsItalic(), c.italic);
        EXPECT_STREQ(font->GetFace(), c.face);
        EXPECT_EQ(font->IsAequilate(), std::string(c.tag) == "code");
    }
    ASSERT_TRUE(Read("<html><body><u>a</u><s>b</s><a href=\"x\">c</a><span>d</span></body></html>",
                     "forms/page.htm"));
    auto* dom = dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    ASSERT_NE(dom, nullptr);
    std::vector<IGPFontStyle*> styles; // newest first: span, a, s, u
    CQFPHtmlDomNode* newest = dom->GetBody()->GetNewestChildNode();
    CLQBDTreeNode* node = newest;
    do {
        auto* element = static_cast<CQFPHtmlDomNode*>(node);
        if (auto* sheet = dynamic_cast<IQuiStyleSheet*>(element->GetOuter()))
            styles.push_back(sheet->GetStyleSheet()->GetFontStyle());
        node = node->m_next;
    } while (node != nullptr && node != newest);
    ASSERT_EQ(styles.size(), 4u);
    auto* span = dynamic_cast<IGPSimpleFontStyle*>(styles[0]);
    auto* link = dynamic_cast<IGPClickedFontStyle*>(styles[1]);
    auto* struck = dynamic_cast<IGPSimpleFontStyle*>(styles[2]);
    auto* under = dynamic_cast<IGPSimpleFontStyle*>(styles[3]);
    ASSERT_TRUE(span != nullptr && link != nullptr && struck != nullptr && under != nullptr);
    EXPECT_EQ(span->GetFont()->GetTextColor(), 0xff0000e9u);
    EXPECT_EQ(link->GetFont(0)->GetTextColor(), 0xffe90000u);
    EXPECT_EQ(link->GetFont(1)->GetTextColor(), 0xff000080u);
    EXPECT_NE(struck->GetFont()->GetStrikeOut(), 0);
    EXPECT_NE(under->GetFont()->GetUnderline(), 0);
}

namespace form_round_trips {

// The outer control of the body's newest element, after reading the page.
IQuiControl* NewestHtmlOuter(ToolkitKeepingWindow* window)
{
    auto* dom = dynamic_cast<CQFPHtmlDom*>(window->GetAttachment(CLQQuiFormParserHtml::kHtmlDomAttachment));
    CQFPHtmlDomNode* node = dom != nullptr ? dom->GetBody()->GetNewestChildNode() : nullptr;
    return node != nullptr ? node->GetOuter() : nullptr;
}

IQuiControl* WrappedBy(IQuiControl* wrapper)
{
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(wrapper))
        return buddy->GetControl();
    auto* holder = dynamic_cast<IQuiControlY*>(wrapper);
    return holder != nullptr ? holder->GetControl() : nullptr;
}

// Size mode and value of each axis of the seat holding the control: "mode:value mode:value".
std::string SeatSizes(IQuiControl* control)
{
    auto* seat = control != nullptr ? dynamic_cast<IGPWidgetPlacer*>(control->GetSeat()) : nullptr;
    if (seat == nullptr)
        return "no seat";
    std::string text;
    for (uint8_t axis : {0, 1}) {
        text += (axis != 0 ? " " : "") + std::to_string(seat->GetArrangeType(axis));
        text += ":" + std::to_string(seat->GetFixedValue(axis));
    }
    return text;
}

// The background's brush as "kind colour colour2 param", in hex.
std::string BackgroundBrushOf(IQuiControl* control)
{
    auto* background = dynamic_cast<IQuiBackground*>(control);
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    const CGPBrush* brush = painter != nullptr ? painter->GetNormalBrush() : nullptr;
    if (brush == nullptr)
        return "no background";
    char text[64];
    std::snprintf(text, sizeof text, "%u %08x %08x %u", brush->GetKind(), brush->GetColor(),
                  brush->GetColor2(), brush->GetParam());
    return text;
}

} // namespace form_round_trips

// Inputs: a text input's edit sits in a border 64 wide in a focuser, which "disabled"
// disables as the attribute bag reads it; a submit button's face is a background shaded
// from grey to light grey, filled by the static of the value.
TEST_F(FormRoundTripTest, HtmlInputsCarryTheirSettings)
{
    struct Case
    {
        const char* input;
        bool disabled;
    };
    const Case cases[] = {
        {"<input type=\"text\">", false},      {"<input type=\"text\" disabled>", true},
        {"<input disabled=\"true\">", true},   {"<input type=\"password\" disabled=\"1\">", true},
        {"<input disabled=\"false\">", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(Read(std::string("<html><body>") + c.input + "</body></html>", "forms/page.htm"));
        IQuiControl* outer = NewestHtmlOuter(window.Get());
        auto* focuser = dynamic_cast<IQuiFocuser*>(outer);
        ASSERT_NE(focuser, nullptr);
        EXPECT_EQ(focuser->IsDisabled(), c.disabled);
        EXPECT_EQ(SeatSizes(outer), "1:64 8:0") << "64 wide, its height its own";
        IQuiControl* border = WrappedBy(outer);
        ASSERT_NE(dynamic_cast<IQuiBorder*>(border), nullptr);
        EXPECT_EQ(border->GetSeat(), outer->GetSeat()) << "the border fills the focuser";
        EXPECT_NE(dynamic_cast<IQuiTextBase*>(WrappedBy(border)), nullptr) << "the border holds the edit";
    }

    ASSERT_TRUE(Read("<html><body><input type=\"submit\" value=\"Send\"></body></html>", "forms/page.htm"));
    IQuiControl* button = NewestHtmlOuter(window.Get());
    ASSERT_NE(dynamic_cast<IQuiButton*>(button), nullptr);
    IQuiControl* background = WrappedBy(button);
    EXPECT_EQ(BackgroundBrushOf(background), "2 ffc6c7c6 ffe4e4e4 1");
    IQuiControl* text = WrappedBy(background);
    ASSERT_NE(dynamic_cast<IQuiTextBase*>(text), nullptr) << "the background holds the static";
    EXPECT_EQ(SeatSizes(text), "7:0 7:0") << "the static fills the background";
    RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueString));
    text->GetValue(value.Get());
    ASSERT_NE(value->GetString(), nullptr);
    EXPECT_STREQ(value->GetString(), "Send");
}

// Blocks: an inline frame and a quote stand on a grey background inside a border, the
// frame's border and background fixed at 320 by 240; "p" and "noscript" set their box's
// first option; a rule draws a bar of 360 by 5 that its shape measures.
TEST_F(FormRoundTripTest, HtmlBlocksCarryTheirSettings)
{
    struct Case
    {
        const char* tag;
        const char* borderSizes;
        const char* backgroundSizes;
        bool richContent;
    };
    const Case cases[] = {
        {"iframe", "1:320 1:240", "1:320 1:240", true},
        {"blockquote", "8:0 8:0", "8:0 8:0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(Read(std::string("<html><body><") + c.tag + ">w</" + c.tag + "></body></html>",
                         "forms/page.htm"));
        IQuiControl* border = NewestHtmlOuter(window.Get());
        ASSERT_NE(dynamic_cast<IQuiBorder*>(border), nullptr);
        IQuiControl* background = WrappedBy(border);
        EXPECT_EQ(BackgroundBrushOf(background), "1 ffc6c7c6 ff000000 0");
        EXPECT_EQ(SeatSizes(border), c.borderSizes);
        EXPECT_EQ(SeatSizes(background), c.backgroundSizes);
        IQuiControl* content = WrappedBy(background);
        ASSERT_NE(content, nullptr) << "the background holds the content";
        EXPECT_EQ(dynamic_cast<IQuiRichBox*>(content) != nullptr, c.richContent);
        EXPECT_EQ(dynamic_cast<IQuiBox*>(content) != nullptr, !c.richContent);
    }

    for (const char* tag : {"p", "noscript"}) {
        SCOPED_TRACE(tag);
        ASSERT_TRUE(
            Read(std::string("<html><body><") + tag + ">w</" + tag + "></body></html>", "forms/page.htm"));
        auto* box = dynamic_cast<IQuiBox*>(NewestHtmlOuter(window.Get()));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->GetBoxOptionA());
    }
    RefPtr<IQuiControl> plain = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 0));
    ASSERT_NE(dynamic_cast<IQuiBox*>(plain.Get()), nullptr);
    EXPECT_FALSE(dynamic_cast<IQuiBox*>(plain.Get())->GetBoxOptionA()) << "a plain box has it clear";

    ASSERT_TRUE(Read("<html><body><hr></body></html>", "forms/page.htm"));
    IQuiControl* shape = NewestHtmlOuter(window.Get());
    ASSERT_NE(dynamic_cast<IQuiShape*>(shape), nullptr);
    auto* seat = dynamic_cast<IGPWidgetPlacer*>(shape->GetSeat());
    ASSERT_NE(seat, nullptr);
    int32_t width = -1;
    int32_t height = -1;
    seat->MeasureSeat(nullptr, &width, &height);
    EXPECT_EQ(width, 360);
    EXPECT_EQ(height, 5);
}
