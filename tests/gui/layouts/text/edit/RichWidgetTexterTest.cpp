#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPTextFontSeter.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/support/FakePlatform.h"
#include "common/text/CLQString.h"
#include "gui/layouts/text/TextDoubles.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/layouts/text/edit/CLQEditMouser.h"
#include "gui/layouts/text/edit/CLQRichEdit.h"
#include "gui/layouts/text/edit/CLQRichStatic.h"
#include "gui/layouts/text/rich/RichTextOperations.h"
#include "gui/painting/painters/CLQEditPainterDefault.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/painting/support/NullWindow.h"
#include "gui/painting/support/PainterDoubles.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/blocks/CExTextBlock.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/embedded/Sections.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/registry/FontElementRegistrations.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/external/CWidgetSeatTextNode.h"
#include "gui/widgets/support/TestArrange.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// The rich-text widgets over the real texter, measured by the spy surface: 7 x 13 pixels a
// character.

namespace rich_widget_texter_test {

constexpr uint32_t kRichKeyLeft = 0x7f000025;
constexpr uint32_t kRichKeyZ = 0x7f00005a;
constexpr uint32_t kRichShift = 0x20;
constexpr uint32_t kRichCtrl = 0x40;

// The toolkit registers the font elements as it loads; this program has no toolkit.
const FontElementRegistrations kRichFontRows;

using RichEdit = CLQRichEdit<CLQWidgetTexter>;
using RichStatic = CLQRichStatic<CLQWidgetTexter>;

std::string RichTextOf(CExTexter& texter)
{
    CLQString text;
    const char* gathered = texter.GetTextOf(text);
    return gathered != nullptr ? gathered : "";
}

// The kinds of the texter's elements, in order, of those in the wanted set.
std::vector<int32_t> KindsAmong(CExTexter& texter, const std::vector<int32_t>& wanted)
{
    std::vector<int32_t> kinds;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
        for (int32_t kind : wanted)
            if (e->GetKind() == kind)
                kinds.push_back(kind);
    }
    return kinds;
}

// Numbers (1), names (2), the keyword "let" (3) and blanks (4).
class RichTinyWords final : public CLQInterpretRobot
{
protected:
    void BuildScanner() override
    {
        ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::On);
        m_scanner = scanner;
        if (scanner == nullptr)
            return;
        (void)scanner->AddRule("let", 3);
        (void)scanner->AddRule("[a-z]+", 2);
        (void)scanner->AddRule("[0-9]+", 1);
        (void)scanner->AddRule("[ \n]+", 4);
    }
};

// A colouring object over the small language with a bold font for "let".
RefPtr<CExTexterParsing> RichTinyColouring()
{
    static RichTinyWords* robot = new RichTinyWords();
    RefPtr<CExTexterParsing> parsing =
        RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(new CLQInterpretBase(robot), 1));
    parsing->GetTokenFont(3, true)->SetBold(true);
    return parsing;
}

CSGPEntity* FirstOfKind(CExTexter& texter, int32_t kind)
{
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (e->GetKind() == kind)
            return e;
    return nullptr;
}

class RichWidgetTexterTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        edit = RefPtr<RichEdit>::Adopt(new RichEdit(nullptr));
        top->Adopt(edit.Get());
        context.surface = &surface;
        record.state.enabled = 1;
    }
    void TearDown() override
    {
        top->Drop(edit.Get());
        edit = nullptr;
        WidgetTest::TearDown();
    }
    void Arrange()
    {
        const CGPRect rect(0, 0, 300, 120);
        (void)edit->OnHorzArrange(&rect, &context, nullptr);
        (void)edit->OnVertArrange(&rect, &context, nullptr);
    }

    RefPtr<TestTop> top = MakeRef<TestTop>();
    RefPtr<RichEdit> edit;
    SpySurface surface;
    ArrangeContext context;
    CWidgetKeyEvent record{nullptr, 1, nullptr, nullptr};
};

TEST_F(RichWidgetTexterTest, TheWidgetsMakeRichTexters)
{
    CExTexter& texter = *edit->GetTexter();
    EXPECT_TRUE(texter.IsRich());
    EXPECT_TRUE(texter.IsEditable());
    EXPECT_FALSE(texter.IsSingleLine());
    EXPECT_NE(edit->GetEditState(), nullptr);

    RefPtr<RichStatic> shown = RefPtr<RichStatic>::Adopt(new RichStatic(nullptr));
    EXPECT_TRUE(shown->GetTexter()->IsRich());
    EXPECT_FALSE(shown->GetTexter()->IsEditable());
    EXPECT_FALSE(shown->GetTexter()->IsSingleLine());
    RichTextAppendText(shown.Get(), "ab\ncd");
    RichTextAppendText(shown.Get(), nullptr);
    int32_t size[2] = {0, 0};
    EXPECT_TRUE(shown->GetContentSize(&context, &size[0], &size[1]));
    EXPECT_EQ(size[1], 26) << "two rows";
    RichTextReset(shown.Get());
    EXPECT_EQ(RichTextOf(*shown->GetTexter()), "");

    RefPtr<RichEdit> copy = RefPtr<RichEdit>::Adopt(static_cast<RichEdit*>(edit->Clone(0)));
    EXPECT_TRUE(copy->GetTexter()->IsRich());
    EXPECT_NE(copy->GetTexter(), edit->GetTexter());
}

// A word made bold through the selection setter, undone with Ctrl+Z; a read-only or empty
// selection makes an empty run or nothing, never a crash.
TEST_F(RichWidgetTexterTest, SelectionFontsAreUndoableCommands)
{
    CExTexter& texter = *edit->GetTexter();
    const std::vector<int32_t> bold{kExKindFontBold};
    ASSERT_TRUE(edit->OnChar("one two", &record));
    Arrange();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(edit->OnKey(kRichKeyLeft, kRichShift, 1, &record));
    EXPECT_TRUE(edit->SetSelectionAttr6(1));
    EXPECT_EQ(KindsAmong(texter, bold).size(), 1u) << "a bold run around two";
    EXPECT_EQ(RichTextOf(texter), "one two");
    Arrange();
    ASSERT_TRUE(edit->OnKey(kRichKeyZ, kRichCtrl, 1, &record));
    EXPECT_TRUE(KindsAmong(texter, bold).empty());
    EXPECT_EQ(RichTextOf(texter), "one two");

    struct Case
    {
        const char* name;
        bool (*set)(RichEdit*);
        int32_t kind;
    };
    const Case kCases[] = {
        {"italic", [](RichEdit* e) { return e->SetSelectionAttr7(1); }, kExKindFontItalic},
        {"underline", [](RichEdit* e) { return e->SetSelectionAttr9(1); }, kExKindFontUnderline},
        {"size", [](RichEdit* e) { return e->SetSelectionAttr2(20); }, kExKindFontSize},
        {"back colour", [](RichEdit* e) { return e->SetSelectionAttr3(0xff0000, 0); }, kExKindFontColorBack},
    };
    ASSERT_TRUE(edit->OnKey(0x7f000024, kRichShift, 1, &record)) << "Shift+Home selects the row";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.set(edit.Get()));
        EXPECT_FALSE(KindsAmong(texter, {c.kind}).empty());
        EXPECT_EQ(RichTextOf(texter), "one two");
    }
}

// The rich-text operations reach the texter's adders.
TEST_F(RichWidgetTexterTest, OperationsAddMarksToTheRichText)
{
    CExTexter& texter = *edit->GetTexter();
    RichTextAppendText(edit.Get(), "see ");
    RichTextAddHyperLink(edit.Get(), "here", 1, "x:y");
    RichTextAddTabSetting(edit.Get(), 40, 1, 0);
    RichTextAppendText(edit.Get(), "\tend");
    RichTextAddTabSettingEnd(edit.Get());
    RichTextAddHyperLink(edit.Get(), nullptr, 1, "x:y");
    EXPECT_EQ(
        KindsAmong(texter, {kExKindHyperLink, kExKindUnhyperLink, kExKindTabSetting, kExKindUntabSetting}),
        (std::vector<int32_t>{kExKindHyperLink, kExKindUnhyperLink, kExKindTabSetting, kExKindUntabSetting}));
    EXPECT_EQ(RichTextOf(texter), "see here\tend");
    Arrange();
    RichTextSetOptionNibble(edit.Get(), 6);
    EXPECT_EQ(RichTextGetOptionNibble(edit.Get()), 6);
    IGPTextFontSeter* seter = RichTextGetFontSeter(edit.Get());
    ASSERT_NE(seter, nullptr);
    seter->Destroy();
    EXPECT_EQ(RichTextGetFontSeter<RichEdit>(nullptr), nullptr);
}

// Each operation reaches the texter's own adder: the elements it appends, in order (kind 0
// for the pauses, which carry none), and whether it re-arranges the widget.
TEST_F(RichWidgetTexterTest, EveryOperationAppendsItsElementsToTheTexter)
{
    auto embedded = MakeRef<TestWidget>();
    auto picture = RefPtr<FakeBitmap>::Adopt(new FakeBitmap("IGPBitmap"));
    RefPtr<IGPWidgetSeatImpl> outside =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new CWidgetSeatTextNode(nullptr, false));
    outside->SetWidget(MakeRef<TestWidget>().Get());
    RichEdit* w = edit.Get();
    struct Row
    {
        const char* name;
        std::function<void()> step;
        std::vector<int32_t> kinds;
        bool arranges;
    };
    const Row rows[] = {
        {"attachment", [&] { RichTextAddAttachment(w, "C:\\a.txt", 1); }, {kExKindAttachment}, true},
        {"block", [&] { RichTextAddBlock(w, embedded.Get()); }, {kExKindBlock}, false},
        {"widget", [&] { RichTextAddWidget(w, embedded.Get(), 1, true); }, {kExKindWidget}, true},
        {"pause distribute", [&] { RichTextAddPauseDistribute(w, 1); }, {kExKindNone}, true},
        {"pause interval", [&] { RichTextAddPauseInterval(w, 0); }, {kExKindNone}, true},
        {"external seat", [&] { RichTextAddExternalSeat(w, outside.Get(), 1); }, {kExKindExternalSeat}, true},
        {"hyperlink",
         [&] { RichTextAddHyperLink(w, "t", 1, "x"); },
         {kExKindHyperLink, kExKindWord, kExKindUnhyperLink},
         true}, // the link's text reaches the texter's change hook
        {"hyperlink begin", [&] { RichTextAddHyperLinkBegin(w, 3, "y"); }, {kExKindHyperLink}, false},
        {"hyperlink end", [&] { RichTextAddHyperLinkEnd(w); }, {kExKindUnhyperLink}, true},
        {"image", [&] { RichTextAddImage(w, picture.Get(), 0, 1, 0); }, {kExKindImage}, true},
        {"openshut", [&] { RichTextAddOpenshut(w, -1, 1); }, {kExKindOpenshut}, false},
        {"openshut end", [&] { RichTextAddOpenshutEnd(w); }, {kExKindUnopenshut}, true},
        {"password image", [&] { RichTextAddPasswordImage(w, picture.Get()); }, {kExKindPassword}, false},
        {"password char", [&] { RichTextAddPasswordChar(w, "*"); }, {kExKindPassword}, false},
        {"password end", [&] { RichTextAddPasswordEnd(w); }, {kExKindUnpassword}, true},
        {"tab setting", [&] { RichTextAddTabSetting(w, 40, 2, 0); }, {kExKindTabSetting}, false},
        {"tab setting end", [&] { RichTextAddTabSettingEnd(w); }, {kExKindUntabSetting}, true},
        {"tooltip", [&] { RichTextAddTooltip(w, embedded.Get()); }, {kExKindTooltip}, false},
        {"tooltip end", [&] { RichTextAddTooltipEnd(w); }, {kExKindUntooltip}, true},
        {"unblock", [&] { RichTextAddUnblock(w, embedded.Get(), nullptr); }, {kExKindUnblock}, true},
    };
    CExTexter& texter = *edit->GetTexter();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CSGPEntity* before = texter.GetTail();
        top->m_reached.clear();
        row.step();
        std::vector<int32_t> kinds;
        for (CSGPEntity* e = before->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
            kinds.push_back(e->GetKind());
        EXPECT_EQ(kinds, row.kinds);
        EXPECT_EQ(CountRequests(*top, kRequestArrange), row.arranges ? 1 : 0);
    }
    // The section's button asks the widget to re-arrange when it flips.
    auto* section = dynamic_cast<CExTextOpenshut*>(FirstOfKind(texter, kExKindOpenshut));
    ASSERT_NE(section, nullptr);
    top->m_reached.clear();
    section->GetButton()->SetOpen(!section->GetButton()->IsOpen());
    EXPECT_EQ(CountRequests(*top, kRequestArrange), 1);
    // The end keeps the seat it was given and answers it to its host.
    auto* end = dynamic_cast<CExTextBlock*>(FirstOfKind(texter, kExKindUnblock));
    ASSERT_NE(end, nullptr);
    ASSERT_NE(end->GetSeat(), nullptr);
    EXPECT_EQ(end->GetSeat()->GetWidget(), embedded.Get());
    Arrange();
}

// The object a rich static or edit is made with colours its text when it is a colouring
// object: a font mark around "let", plain marks around the other tokens, also while typing.
// Any other object (the public control) colours nothing.
TEST_F(RichWidgetTexterTest, AColouringObjectColoursTheStaticAndTheEdit)
{
    const std::vector<int32_t> marks{kExKindFontParsing, kExKindTokenBegin};
    const std::vector<int32_t> coloured{kExKindFontParsing, kExKindTokenBegin, kExKindTokenBegin,
                                        kExKindTokenBegin, kExKindTokenBegin};
    RefPtr<CExTexterParsing> parsing = RichTinyColouring();
    auto control = MakeRef<TestWidget>();
    struct Case
    {
        const char* name;
        IQXVObject* object;
        std::vector<int32_t> kinds;
    };
    const Case cases[] = {{"colouring object", parsing.Get(), coloured},
                          {"public control", control.Get(), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<RichStatic> shown = RefPtr<RichStatic>::Adopt(new RichStatic(c.object));
        RichTextAppendText(shown.Get(), "let x 12");
        EXPECT_EQ(KindsAmong(*shown->GetTexter(), marks), c.kinds) << "static";
        EXPECT_EQ(RichTextOf(*shown->GetTexter()), "let x 12");

        RefPtr<RichEdit> typed = RefPtr<RichEdit>::Adopt(new RichEdit(c.object));
        top->Adopt(typed.Get());
        ASSERT_TRUE(typed->OnChar("let x 12", &record));
        EXPECT_EQ(KindsAmong(*typed->GetTexter(), marks), c.kinds) << "edit";
        EXPECT_EQ(RichTextOf(*typed->GetTexter()), "let x 12");
        top->Drop(typed.Get());
    }
}

// Setting the mask twice leaves one mask over the whole text; removing it leaves none; a
// null text changes nothing.
TEST_F(RichWidgetTexterTest, PasswordForwardersKeepOneMask)
{
    CExTexter& texter = *edit->GetTexter();
    const std::vector<int32_t> masks{kExKindPassword};
    RichTextAppendText(edit.Get(), "ab c");
    TextSetPasswordChar(edit.Get(), "*");
    TextSetPasswordChar(edit.Get(), "*");
    EXPECT_EQ(KindsAmong(texter, masks).size(), 1u);
    TextSetPasswordChar(edit.Get(), nullptr);
    EXPECT_EQ(KindsAmong(texter, masks).size(), 1u);
    TextSetPasswordChar<RichEdit>(nullptr, "*");
    TextRemovePassword(edit.Get());
    EXPECT_TRUE(KindsAmong(texter, masks).empty());
    EXPECT_EQ(RichTextOf(texter), "ab c");
    TextRemovePassword(edit.Get());
    EXPECT_TRUE(KindsAmong(texter, masks).empty());
}

// A platform that logs the shell targets it is asked to open.
class ShellLog final : public FakePlatform
{
public:
    bool OpenShellTarget(int kind, const char* text) override
    {
        opened.push_back(std::to_string(kind) + " " + (text != nullptr ? text : "(null)"));
        return true;
    }
    std::vector<std::string> opened;
};

// The window the widgets stand in: its platform is the shell log.
class ShellWindow final : public NullWindow
{
public:
    explicit ShellWindow(ICOPlatform* platform) : m_platform(platform) {}
    ICOPlatform* GetPlatform() override { return m_platform; }

private:
    ICOPlatform* m_platform; // the test's
};

CWidgetInputEvent RichButton(uint8_t detail, uint8_t button)
{
    CWidgetInputEvent event(kInputButton, detail, button, 0, nullptr, nullptr, nullptr, 0, 0, nullptr,
                            nullptr, 0);
    event.rect = CGPRect(0, 0, 300, 120);
    return event;
}

// Left-button input on a rich static reaches the element under the point: a link or an
// attachment asks the platform of the widget's window to open its target on the press, and
// lets the input go on (the element answers false); nothing else opens anything.
TEST_F(RichWidgetTexterTest, AClickOnALinkOrAnAttachmentOpensItThroughTheWindowsPlatform)
{
    ShellLog shell;
    ShellWindow window(&shell);
    top->m_context.gpWindow = &window;
    RefPtr<RichStatic> shown = RefPtr<RichStatic>::Adopt(new RichStatic(nullptr));
    top->Adopt(shown.Get());
    // Row 0: "see here x" with "here" a mail link at x 28-56; row 1 from y 13: "go" and
    // an attachment 96 pixels wide from x 14.
    RichTextAppendText(shown.Get(), "see ");
    RichTextAddHyperLink(shown.Get(), "here", 1, "a@b.c");
    RichTextAppendText(shown.Get(), " x\ngo");
    RichTextAddAttachment(shown.Get(), "C:\\d\\e.txt", 0);
    const CGPRect rect(0, 0, 300, 120);
    ASSERT_TRUE(shown->OnHorzArrange(&rect, &context, nullptr) == 0);
    (void)shown->OnVertArrange(&rect, &context, nullptr);
    struct Case
    {
        const char* name;
        uint8_t detail;
        uint8_t button;
        CGPPoint point;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"press on the link", 0, 1, CGPPoint(35, 5), {"1 a@b.c"}},
        {"press on the link's last letter", 0, 1, CGPPoint(54, 12), {"1 a@b.c"}},
        {"release on the link", 1, 1, CGPPoint(35, 5), {}},
        {"double click on the link", 2, 1, CGPPoint(35, 5), {}},
        {"right press on the link", 0, 2, CGPPoint(35, 5), {}},
        {"press on the plain word before it", 0, 1, CGPPoint(10, 5), {}},
        {"press on the attachment", 0, 1, CGPPoint(60, 60), {"0 C:\\d\\e.txt"}},
        {"press on the word before the attachment", 0, 1, CGPPoint(3, 100), {}},
        {"press below the text", 0, 1, CGPPoint(35, 118), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.opened.clear();
        CWidgetInputEvent event = RichButton(c.detail, c.button);
        EXPECT_FALSE(shown->OnMouse(&c.point, nullptr, &event));
        EXPECT_EQ(shell.opened, c.opened);
    }
    // The text stands at the widget's corner inside its margins and its seat's input place.
    shell.opened.clear();
    CWidgetInputEvent moved = RichButton(0, 1);
    moved.rect = CGPRect(100, 200, 400, 320);
    const CGPPoint onLink(135, 205);
    EXPECT_FALSE(shown->OnMouse(&onLink, nullptr, &moved));
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"1 a@b.c"}));
    top->Drop(shown.Get());
    top->m_context.gpWindow = nullptr;
}

// A section's marker at the start of a paragraph (16 pixels wide in the edit painter)
// toggles on a left press or a double click that reaches the edit through its mouser; a
// release, a right press or a press beside the marker leave it. The rows follow in order,
// each on the state the one before left.
TEST_F(RichWidgetTexterTest, APressOnASectionMarkerTogglesItThroughTheEditsMouser)
{
    CLQEditPainterDefault painter;
    LoggingProvider provider;
    provider.answer = &painter;
    edit->SetFirstProvider(&provider);
    auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(edit->GetTexter()->GetFirstRowHeader());
    ASSERT_NE(header, nullptr);
    header->SetOpenshut(1);
    RichTextAppendText(edit.Get(), "ab\ncd");
    Arrange();
    ASSERT_EQ(header->GetWidth(), 16) << "the marker is measured by the painter";
    RefPtr<CLQEditMouser<CLQWidgetTexter>> mouser =
        RefPtr<CLQEditMouser<CLQWidgetTexter>>::Adopt(new CLQEditMouser<CLQWidgetTexter>(edit.Get(), 1));
    struct Step
    {
        const char* name;
        uint8_t detail;
        uint8_t button;
        CGPPoint point;
        bool expanded;
    };
    const Step steps[] = {
        {"press on the marker", 0, 1, CGPPoint(5, 5), true},
        {"release on the marker", 1, 1, CGPPoint(5, 5), true},
        {"double click on the marker", 2, 1, CGPPoint(5, 5), false},
        {"right press on the marker", 0, 2, CGPPoint(5, 5), false},
        {"press on the marker's last column", 0, 1, CGPPoint(15, 5), true},
        {"press on the first letter", 0, 1, CGPPoint(18, 5), true},
        {"press on the second paragraph's start", 0, 1, CGPPoint(3, 18), true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CWidgetInputEvent event = RichButton(step.detail, step.button);
        (void)mouser->OnMouse(&step.point, nullptr, &event);
        EXPECT_EQ((header->GetOpenshut() & 8) != 0, step.expanded);
    }
    // The edit itself takes a press that toggles the marker, and asks to be arranged again.
    CWidgetInputEvent press = RichButton(0, 1);
    const CGPPoint onMarker(5, 5);
    EXPECT_TRUE(edit->OnMouse(&onMarker, nullptr, &press));
    EXPECT_FALSE((header->GetOpenshut() & 8) != 0);
    edit->SetFirstProvider(nullptr);
}

} // namespace rich_widget_texter_test
