/*
 * Exercises the elements that rich text can carry besides plain letters: images, widgets,
 * attachments, links, password masks, tabs, pauses and folding sections. The fixture tests build
 * elements through CExTexter, run them through a measure pass that yields widths, then through a
 * draw pass, and compare what the recording doubles logged. The two passes, the surface and the
 * text live as long as one test, so state left by one call, such as an open link or a tab setting,
 * is seen by the next. The later tests lay out and draw whole texts through LayoutFixture, where
 * rows and tab stops work together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GP/IGPBitmap.h"
#include "GP/IGPTextObjectPlacer.h"
#include "GP/IGPWidgetPlaceAgent.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "common/text/CLQString.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/embedded/ObjectElements.h"
#include "gui/richtext/embedded/PairedMarks.h"
#include "gui/richtext/embedded/Sections.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/engines/LayoutSupport.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/passes/CExTextRun.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/states/OpenParents.h"
#include "gui/richtext/support/PassDoubles.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "resource/support/HeapWorkCounter.h"

namespace embedded_objects_test {

using Strings = std::vector<std::string>;

// A bitmap of a chosen size and tag; nothing else of it is read.
class SizedBitmap final : public CLQObjectImpl<IGPBitmap>
{
public:
    SizedBitmap(int width, int height, int16_t tag) : m_width(width), m_height(height), m_tag(tag) {}
    void AddRef() override { ++m_count; }
    // Returns a literal 0 after the delete, because m_count is gone with the object by then.
    int Release() override
    {
        if (--m_count == 0) {
            delete this;
            return 0;
        }
        return m_count;
    }
    uintptr_t GetUserValue() override { return 0; }
    void SetUserValue(uintptr_t) override {}
    int GetChangeCount() override { return 1; }
    void Touch() override {}
    int GetVersion() override { return 0; }
    const char* GetTypeName() override { return "IGPBitmap"; }
    const char* GetSubName() override { return ""; }
    IBDPropBag* GetAttributes() override { return nullptr; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    int GetWidth() override { return m_width; }
    int GetHeight() override { return m_height; }
    int16_t GetTag() override { return m_tag; }
    void SetTag(int16_t tag) override { m_tag = tag; }
    int GetDelay() override { return 0; }
    void SetDelay(int) override {}
    bool HasAlpha() override { return false; }
    void SetHasAlpha(bool) override {}
    int GetImageCount() override { return 1; }
    IGPImage* GetFrame(int) override { return nullptr; }
    void SelectFrame(int) override {}
    void ClearFrames() override {}
    const char* GetName() override { return ""; }
    void SetName(const char*) override {}
    uint32_t* GetPixels() override { return nullptr; }
    void CopyPixels(uint32_t*, const CGPRect*) override {}
    IGPBitmap* CreateSubBitmap(int, int, int, int) override { return nullptr; }
    uint32_t SamplePixel(float, float) override { return 0; }
    uint32_t GetPixel(int, int) override { return 0; }
    void Reserved1(int, int) override {}
    void SetTransparentColor(int, uint32_t) override {}
    void ApplyMask(const uint8_t*, int, int) override {}
    bool GetIgnoreAlpha() override { return false; }
    void SetIgnoreAlpha(bool) override {}
    void Reserved2(int, int) override {}
    void Reset(int, int) override {}

private:
    // Private, so that a bitmap can be neither put on the stack nor deleted by a test; Release is
    // the one way to end it.
    ~SizedBitmap() = default;
    // The creator owns the first reference. The tests give it back right after handing the bitmap
    // to an adder, so from then on the elements' own references keep it alive.
    int m_count = 1;
    int m_width;
    int m_height;
    int16_t m_tag;
};

// A placer that measures every seat as told and logs measures and notifications.
class MeasuringPlacer final : public IGPTextObjectPlacer
{
public:
    // Logs whether there was an identifier and not its value, which would differ from run to run.
    void Notify(uintptr_t identifier) override
    {
        calls.push_back("notify " + std::to_string(identifier != 0));
    }
    void OnLayoutStart() override {}
    uintptr_t NextPlaced(uintptr_t*) override { return 0; }
    uintptr_t Resolve(uintptr_t identifier) override { return identifier; }
    bool AcceptsNow(IQXVObject*) override { return true; }
    void GetRect(uintptr_t, CGPRect*) override {}
    void SetRect(uintptr_t, const CGPRect*) override {}
    void MoveAll(int32_t, int32_t) override {}
    void Measure(IQXVObject*, IQXVObject*, const CGPPoint* available, int32_t* width, int32_t* height,
                 uint8_t* descent) override
    {
        calls.push_back("measure " + std::to_string(available->x));
        *width = answerWidth;
        *height = answerHeight;
        *descent = answerDescent;
    }
    void Place(IQXVObject*, int32_t, int32_t, int32_t) override {}

    // Wider than a widget element stores, so the test can see the width being capped. The descent
    // below is the largest value a uint8_t holds.
    int32_t answerWidth = 5000;
    int32_t answerHeight = 20;
    uint8_t answerDescent = 255;
    Strings calls;
};

// A seat drawer that logs where it was asked to draw.
class RecordingSeatDrawer final : public IGPWidgetPlaceAgent
{
public:
    void Add(IGPWidgetSeatImpl*) override {}
    IGPWidgetSeatImpl* TakeFirst() override { return nullptr; }
    void ResetAll() override {}
    IGPWidgetSeatImpl* Next(uint32_t*) override { return nullptr; }
    IGPWidgetSeatImpl* RingAdd(IGPWidgetSeatImpl*) override { return nullptr; }
    IGPWidgetSeatImpl* RingNext(IGPWidgetSeatImpl*) override { return nullptr; }
    void FinishAll() override {}
    uint8_t GetExternalFlag(IGPWidgetSeatImpl*) override { return 0; }
    void GetSeatRect(IGPWidgetSeatImpl*, CGPRect*) override {}
    void CopySeatRect(IGPWidgetSeatImpl*, CGPRect*) override {}
    void MoveAll(int32_t, int32_t) override {}
    void MoveSeat(IGPWidgetSeatImpl*, int32_t, int32_t) override {}
    void Measure(IGPWidgetSeatImpl*, ArrangeContext*, const int32_t*, uint16_t*, uint16_t*, uint8_t*) override
    {
    }
    bool Arrange(IGPWidgetSeatImpl*, ArrangeContext*) override { return false; }
    void Attach(IGPWidgetSeatImpl*, int32_t, int32_t, int32_t) override {}
    bool Draw(IGPSurface*, IGPWidgetSeatImpl*) override { return false; }
    bool DrawItem(IGPSurface*, IGPWidgetSeatImpl*) override { return false; }
    // Returns true for a seat that was drawn and logs the first value of the pair, which the test
    // sets through the pass's m_margins[0].
    bool DrawAt(IGPSurface*, IGPWidgetSeatImpl*, int32_t x, int32_t y, const CGPPoint* pair) override
    {
        calls.push_back("at " + std::to_string(x) + "," + std::to_string(y) + " margins " +
                        std::to_string(pair->x));
        return true;
    }
    Strings calls;
};

// A platform that logs the shell targets it is asked to open; the test program's
// library platform, set once.
class ShellPlatform final : public FakePlatform
{
public:
    bool OpenShellTarget(int kind, const char* text) override
    {
        opened.push_back(std::to_string(kind) + " " + text);
        return false;
    }
    Strings opened;
};

// The static is set up by the first call, which also installs the platform in the holder; later
// calls answer the same object. It is never deleted, so the holder's pointer stays valid until the
// program ends. The log outlives a single test, so callers clear it before they act.
ShellPlatform& TestShell()
{
    static ShellPlatform* platform = [] {
        auto* made = new ShellPlatform();
        GetPlatformHolder().SetPlatform(made);
        return made;
    }();
    return *platform;
}

// A widget that counts the re-arrangements it is asked for.
class ArrangedOwner final : public IGPWidgetImpl
{
public:
    ArrangedOwner() : IGPWidgetImpl(1) {}
    // Counts the requests with rearrange set; a plain repaint leaves the number as it was.
    void Refresh(bool rearrange) override { refreshes += rearrange ? 1 : 0; }
    int refreshes = 0;
};

// A rich texter in Tahoma 10 on the spy (7 x 13 per character): Add builds elements at the
// end of the text and answers them; Measure and Draw run them through both passes.
class EmbeddedObjectsTest : public ::testing::Test
{
protected:
    // The font packet is the head of the text and has to go through both passes before any element
    // does: measuring sets the font in the measure pass, drawing sets it in m_font of the draw
    // pass. That is why the run is started and m_font is assigned before the packet is drawn.
    void SetUp() override
    {
        RegisterFontElementsForTests();
        CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
        values.size = 10;
        texter.GetFontPacket()->SetFont(values);
        texter.GetFontPacket()->Measure(&surface, &pass);
        run.BeginRun();
        run.EnableRun(0, true);
        draw.m_font = &drawFont;
        // With the baseline at 50, a row height of 40 puts the top of the row at 10, which the
        // section button test relies on.
        draw.m_rowHeight = 40;
        texter.GetFontPacket()->Draw(&surface, 0, 0, &draw);
    }

    template <typename Build> std::vector<CExTextElement*> Add(Build build)
    {
        // The tail is noted before the build, so a test that adds in several steps gets back just
        // the elements of its latest step.
        CSGPEntity* before = texter.GetTail();
        build(texter);
        return ElementsAfter(texter, before);
    }
    std::vector<int32_t> Measure(const std::vector<CExTextElement*>& elements)
    {
        return MeasureEach(elements, &surface, &pass);
    }
    void Draw(const std::vector<CExTextElement*>& elements)
    {
        // The pen starts at x 10 on baseline 50, and the expected coordinates in the tests follow
        // from that: something 34 high has its top at 50 - 34 = 16.
        DrawEach(elements, &surface, &draw, 10, 50);
        // Letters are gathered in the run while elements are drawn; without this flush the last of
        // them would not reach the surface's log.
        draw.FlushRun(&surface);
    }
    Strings CallsStartingWith(const std::string& prefix)
    {
        Strings found;
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // plain test for the prefix.
        for (const std::string& call : surface.calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }

    // The order of these members matters. The passes take the addresses of the painter, the text,
    // the fonts and the run, so those are declared first; being built later, the passes are also
    // destroyed before what they point to.
    PassSurface surface;
    PiecePainter painter;
    CExTexter texter{false, true, 0};
    CGPFont4Edit font;
    CEtCalcInfo pass{&font, false, &painter, 400, &texter, false, false};
    CGPFont4Edit drawFont;
    CExTextRun run;
    CEtDrawInfo draw{CGPRect(0, 0, 400, 60), &painter, &run, nullptr, 0, 0};
};

// The bitmap's tag becomes the descent and is added to the height: 30 pixels and tag 4 give 34
// with descent 4. Shrinking to a row of 25 cuts the width from 40 to 25 but leaves the height at
// 34, so the picture is not scaled in proportion.
TEST_F(EmbeddedObjectsTest, ImagesMeasureWithTheirTagAndDrawAboveIt)
{
    struct Case
    {
        const char* name;
        bool shrinkWidth;
        int32_t available;
        int32_t width;
        const char* drawn;
    };
    const Case cases[] = {
        {"natural", false, 400, 40, "DrawBitmap2 "},
        {"shrunk to the row", true, 25, 25, "DrawBitmap2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = new SizedBitmap(40, 30, 4);
        std::vector<CExTextElement*> elements =
            Add([&](CExTexter& t) { t.AddImage(image, false, c.shrinkWidth, false, 0); });
        // Gives back the creator's reference before measuring and drawing, so both work on the
        // reference the element holds.
        image->Release();
        ASSERT_EQ(elements.size(), 1U);
        pass.m_availableWidth = c.available;
        EXPECT_EQ(Measure(elements), (std::vector<int32_t>{c.width}));
        auto* dimension = static_cast<CExTextDimension*>(elements[0]);
        EXPECT_EQ(dimension->GetHeight(), 34);
        EXPECT_EQ(dimension->GetDescent(), 4);
        // Drops what measuring logged, so the count below is of draw calls alone.
        surface.calls.clear();
        Draw(elements);
        const Strings drawn = CallsStartingWith("DrawBitmap2");
        ASSERT_EQ(drawn.size(), 1U);
        // x 10, top 50 - 34, the width measured and the 30 pixels above the tag.
        EXPECT_NE(drawn[0].find(",10,16," + std::to_string(c.width) + ",30,0"), std::string::npos)
            << drawn[0];
    }
}

// Follows one widget element through four situations: measured without and with a placer, then
// drawn without and with a seat drawer. A missing helper is no error; the widget then has no size
// or is not drawn.
TEST_F(EmbeddedObjectsTest, WidgetsAreMeasuredByThePlacerAndDrawnByTheSeatDrawer)
{
    auto seat = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    std::vector<CExTextElement*> elements = Add([&](CExTexter& t) { t.AddWidget(seat.Get(), false, 0); });
    ASSERT_EQ(elements.size(), 1U);
    EXPECT_EQ(Measure(elements), (std::vector<int32_t>{0})) << "no placer, no size";
    EXPECT_EQ(elements[0]->GetHeight(), 0);

    MeasuringPlacer placer;
    pass.m_placer = &placer;
    // The same element has already been through this pass and has the size 0 from it, so it is
    // asked to measure afresh now that there is a placer.
    pass.m_remeasure = 1;
    // The placer answers 5000 and the element keeps 4095, its upper limit for a width. Height 20
    // and descent 255 come through unchanged, and the descent may exceed the height.
    EXPECT_EQ(Measure(elements), (std::vector<int32_t>{4095}));
    EXPECT_EQ(elements[0]->GetHeight(), 20);
    EXPECT_EQ(elements[0]->GetDescent(), 255);
    // The placer is asked with the full available width of the pass, 400, and is notified after
    // the measuring, not before.
    EXPECT_EQ(placer.calls, (Strings{"measure 400", "notify 1"}));

    RecordingSeatDrawer drawer;
    Draw(elements);
    EXPECT_EQ(drawer.calls, Strings{}) << "no seat drawer in the pass";
    draw.m_seatDrawer = &drawer;
    draw.m_margins[0] = 3;
    Draw(elements);
    // The top is the baseline less the measured height, 50 - 20 = 30.
    EXPECT_EQ(drawer.calls, (Strings{"at 10,30 margins 3"}));
}

// The drawn label is the part after the last backslash, while the shell is given the full path.
TEST_F(EmbeddedObjectsTest, AttachmentsShowTheFileNameAndOpenOnClick)
{
    // Fixes the width of the label before measuring. A third of it, rounded up, plus 24 gives (600
    // + 2) / 3 + 24 = 224. The second file, \"x\", is 7 wide and would come to 3 + 24 = 27, but is
    // raised to the smallest width, 96.
    surface.widths["b.txt"] = 600;
    std::vector<CExTextElement*> elements = Add([](CExTexter& t) {
        t.AddAttachment("C:\\a\\b.txt", 7, 0);
        t.AddAttachment("x", 0, 0);
    });
    ASSERT_EQ(elements.size(), 2U);
    EXPECT_EQ(Measure(elements), (std::vector<int32_t>{(600 + 2) / 3 + 24, 96}));
    surface.calls.clear();
    // Draws the first attachment alone, so that exactly one text and one rectangle are expected.
    Draw({elements[0]});
    const Strings texts = CallsStartingWith("DrawText");
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_NE(texts[0].find("\"b.txt\""), std::string::npos) << texts[0];
    EXPECT_EQ(CallsStartingWith("DrawRect").size(), 1U);

    ShellPlatform& shell = TestShell();
    shell.opened.clear();
    EXPECT_FALSE(elements[0]->OnAction(1, nullptr, 0, &pass));
    EXPECT_FALSE(elements[0]->OnAction(2, nullptr, 0, &pass));
    // Two actions were sent and one entry is logged, so just one of them opens the file. Both
    // answer false either way.
    EXPECT_EQ(shell.opened, (Strings{"0 C:\\a\\b.txt"}));
}

// The link's kind is handed to the shell as it is for 0 and 1, while kind 3 opens nothing. The two
// letters give four elements: the link's start, a, b and its end.
TEST_F(EmbeddedObjectsTest, HyperlinksOpenTheirTargetByKind)
{
    struct Case
    {
        const char* name;
        int32_t kind;
        Strings opened;
    };
    const Case cases[] = {
        {"document", 0, {"0 http://x"}},
        {"mail", 1, {"1 http://x"}},
        {"no action", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CExTextElement*> elements =
            Add([&](CExTexter& t) { t.AddHyperLink("ab", c.kind, "http://x"); });
        ASSERT_EQ(elements.size(), 4U);
        ShellPlatform& shell = TestShell();
        // The shell is shared by the whole program, so entries from earlier cases and tests must
        // go first.
        shell.opened.clear();
        // Measuring the start alone leaves the link open in the pass, as it is while the letters
        // inside are being passed.
        Measure({elements[0]});
        // A click on a letter inside the link reaches it through the open parents.
        OpenParents* parents = pass.GetOpenParents();
        ASSERT_EQ(parents->Get(OpenParents::kHyperlink), elements[0]);
        EXPECT_FALSE(parents->ForwardAction(2, nullptr, 0, &pass, elements[1]));
        EXPECT_EQ(shell.opened, c.opened);
        // Measuring the end closes the link again, so the next case starts with none open in the
        // shared pass.
        Measure({elements[3]});
        EXPECT_EQ(parents->Get(OpenParents::kHyperlink), nullptr);
    }
}

// Drawing is split after the link's start, since its colour and underline can be seen in the font
// only while the link is open. Once the letters and the end are drawn, the font must be back at
// the colour noted beforehand, with no underline.
TEST_F(EmbeddedObjectsTest, HyperlinksColourAndUnderlineTheirTextOnly)
{
    std::vector<CExTextElement*> elements = Add([](CExTexter& t) { t.AddHyperLink("ab", 0, "t"); });
    ASSERT_EQ(elements.size(), 4U);
    const uint32_t before = drawFont.GetTextColor();
    Draw({elements[0]});
    EXPECT_EQ(drawFont.GetTextColor(), CExTextHyperLink::kLinkColor);
    EXPECT_EQ(drawFont.GetUnderlineKind(), 1);
    Draw({elements[1], elements[2], elements[3]});
    EXPECT_EQ(drawFont.GetTextColor(), before);
    EXPECT_EQ(drawFont.GetUnderlineKind(), 0);
}

// Passes over links that never end: the draw pass holds each open link's colour and
// underline as temporaries, and every heap block made while the passes lived is freed
// with them, counted whether or not a leak checker watches the build.
TEST_F(EmbeddedObjectsTest, LinksLeftOpenLeakNothing)
{
    constexpr int kLinks = 10000;
    std::vector<CExTextElement*> elements = Add([](CExTexter& t) {
        // Each round opens a link, a mask and a section and closes none of them, so everything
        // they put on the passes' stacks is still there when the passes are destroyed.
        for (int i = 0; i < kLinks; ++i) {
            t.AddHyperLinkBegin(0, "t");
            t.AddPasswordChar("*", false);
            t.AddOpenshut(nullptr, -1, false, 0);
        }
        t.AppendText("ab", 0);
    });
    // Everything the passes draw on or record into lives and goes with them.
    const auto passOver = [&elements, this] {
        PassSurface spy;
        PiecePainter pieces;
        CGPFont4Edit measureFont;
        CEtCalcInfo measure{&measureFont, false, &pieces, 400, &texter, false, false};
        MeasureEach(elements, &spy, &measure);
        CExTextRun textRun;
        textRun.BeginRun();
        textRun.EnableRun(0, true);
        CGPFont4Edit font;
        // Built last and so destroyed first, while the font, run and painter it points to still
        // exist. The font here is the local one and hides the fixture's member.
        CEtDrawInfo open{CGPRect(0, 0, 400, 60), &pieces, &textRun, nullptr, 0, 0};
        open.m_font = &font;
        DrawEach(elements, &spy, &open, 0, 20);
        EXPECT_NE(open.GetAttributeStacks()->Peek(kExKindFontColorText), nullptr) << "a link is open";
        EXPECT_EQ(font.GetUnderlineKind(), 1);
    };
    passOver(); // what the elements and the pool make on first use stays with them
    // Starts after the first pass, so blocks that are made once and kept do not count as lost.
    const HeapWorkCounter counter;
    passOver();
    const HeapWork work = counter.Get();
    // Guards the comparison below, which would also hold if nothing at all had been counted: at
    // two blocks a link, 10000 links must show at least 20000.
    EXPECT_GE(work.m_blocks, 2u * kLinks) << "each open link pushes two temporaries";
    EXPECT_EQ(work.m_blocks, work.m_freed) << "blocks made while the passes lived and still alive";
}

// The mask replaces what is drawn, letter by letter, until its end element: \"ab c\" goes out as
// three stars and the d after the end stays readable.
TEST_F(EmbeddedObjectsTest, PasswordMasksCoverLettersButNotBlanks)
{
    std::vector<CExTextElement*> elements = Add([](CExTexter& t) {
        t.AddPasswordChar("*", false);
        t.AppendText("ab c", 0);
        t.AddPasswordEnd();
        t.AppendText("d", 0);
    });
    Measure(elements);
    surface.output.clear();
    Draw(elements);
    Strings glyphs;
    // A line of output is a position, a blank and the glyph, as in \"186,13 a\", so cutting after
    // the first blank leaves the glyph.
    for (const std::string& line : surface.output)
        glyphs.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(glyphs, (Strings{"*", "*", "*", "d"})) << "the blank goes out as nothing";
}

// With the flag set the mask is inserted right behind the font packet, ahead of letters that were
// already there, and so covers them too. Without it the mask goes to the tail and covers what is
// added afterwards.
TEST_F(EmbeddedObjectsTest, WholeTextMasksGoRightAfterTheFontPacket)
{
    texter.AppendText("ab", 0);
    texter.AddPasswordChar("*", true);
    CSGPEntity* afterPacket = texter.GetFontPacket()->GetNext();
    ASSERT_NE(dynamic_cast<CExTextPasswordChar*>(afterPacket), nullptr);
    auto* image = new SizedBitmap(5, 6, 0);
    texter.AddPasswordImage(image, false);
    image->Release();
    EXPECT_NE(dynamic_cast<CExTextPasswordImage*>(texter.GetTail()), nullptr);
}

// A setting holds the tab width, mode and style, and its end element restores the values from
// before it. Those are zeros when nothing was set, or the paragraph's own values when it has some.
TEST_F(EmbeddedObjectsTest, TabSettingsAdvanceToTheirStopsAndEndBackToTheOldValues)
{
    std::vector<CExTextElement*> setting = Add([](CExTexter& t) { t.AddTabSetting(40, 0, 3); });
    Measure(setting);
    CExTabState* tabs = pass.FindTabState();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetStyle(), 3);
    struct Case
    {
        int16_t runWidth;
        int32_t width;
    };
    // A tab fills up to the next multiple of 40 from the width already run: after 25 it takes 15.
    // Exactly on a stop, at 40 or at 0, it takes a whole 40 and never nothing.
    for (const Case c : {Case{25, 15}, Case{40, 40}, Case{0, 40}}) {
        SCOPED_TRACE(c.runWidth);
        pass.m_tabRunWidth = c.runWidth;
        EXPECT_EQ(Measure(Add([](CExTexter& t) { t.AppendText("\t", 0); })), (std::vector<int32_t>{c.width}));
    }
    Measure(Add([](CExTexter& t) { t.AddTabSettingEnd(); }));
    EXPECT_EQ(tabs->GetWidth(), 0) << "the values before the only setting";
    EXPECT_EQ(tabs->GetStyle(), 0);
    // With the tab width back at 0 a default applies, six times the value passed: 6 * 7 = 42.
    EXPECT_EQ(tabs->GetWidthFor(7), 42);

    // Over a paragraph's own setting the end goes back to the paragraph's values.
    tabs->SetParagraphTab(30, CExTabState::kCentre, 1);
    Measure(Add([](CExTexter& t) {
        t.AddTabSetting(50, 2, 2);
        t.AddTabSettingEnd();
    }));
    EXPECT_EQ(tabs->GetWidth(), 30);
    EXPECT_EQ(tabs->GetMode(), CExTabState::kCentre);
}

// A right tab is first measured at its full width and then gives way to the text after it, so that
// the end of the text and not its start meets the stop.
TEST_F(EmbeddedObjectsTest, RightTabsEndTheirTextAtTheStop)
{
    CExTabState* tabs = pass.GetTabState();
    tabs->PushSetting(100, CExTabState::kRight, 0);
    std::vector<CExTextElement*> tab = Add([](CExTexter& t) { t.AppendText("\t", 0); });
    EXPECT_EQ(Measure(tab), (std::vector<int32_t>{100}));
    int32_t rowWidth = 100;
    int32_t penX = 100;
    int32_t runWidth = 0;
    // Hands the tab 30 pixels of following text. Its remaining room falls from 100 to 70 and the
    // row is pulled back by the same 30, so the row with the text added is 100 again.
    tabs->TakeFollowing(30, &rowWidth, &penX, &runWidth);
    EXPECT_EQ(tabs->GetPending(), 70);
    EXPECT_EQ(rowWidth + 30, 100) << "the text ends at the stop";
}

// Covers two separate pauses, one for the spacing between letters and one for spreading a row's
// spare room. Each is a pair of elements, where true starts the pause and false ends it.
TEST_F(EmbeddedObjectsTest, PausesStopLetterSpacingAndSpreading)
{
    std::vector<CExTextElement*> elements = Add([](CExTexter& t) {
        t.AddTail(new CExFontInterval(3));
        t.AppendText("ab", 0);
        t.AddPauseInterval(true, 0);
        t.AppendText("cd", 0);
        t.AddPauseInterval(false, 0);
        t.AppendText("e", 0);
    });
    Measure(elements);
    std::string spacings;
    // The interval and the pauses are not words and are skipped, leaving one digit a letter.
    for (CExTextElement* element : elements)
        if (auto* word = dynamic_cast<CExTextWord*>(element))
            spacings += std::to_string(word->GetSpacing());
    // In order: a has 0, b has the interval of 3, c and d are paused at 0, and e has 3 again after
    // the pause.
    EXPECT_EQ(spacings, "03003");

    std::vector<CExTextElement*> pauses = Add([](CExTexter& t) {
        t.AddPauseDistribute(true, 0);
        t.AddPauseDistribute(false, 0);
    });
    // Any value other than 0 will do; it makes the reset to 0 checked below visible.
    pass.m_runCounter = 5;
    Measure({pauses[0]});
    EXPECT_EQ(pass.m_distributionPaused, 1);
    Measure({pauses[1]});
    EXPECT_EQ(pass.m_distributionPaused, 0);
    EXPECT_EQ(pass.m_runCounter, 0);
    // The draw pass keeps a flag of its own, which measuring does not touch, so the start of the
    // pause has to be drawn as well.
    Draw({pauses[0]});
    EXPECT_EQ(draw.m_distributionPaused, 1);
}

// The button and the section's text take turns: collapsed, the button is 7 wide and the text 0;
// opened, the button is 0 and the letters have their 7 each. The c after the section's end is
// measured in both states.
TEST_F(EmbeddedObjectsTest, CollapsedSectionsShowOnlyTheirButton)
{
    CExTextOpenshutExpand* button = nullptr;
    std::vector<CExTextElement*> elements = Add([&](CExTexter& t) {
        button = t.AddOpenshut(nullptr, -1, false, 0);
        t.AppendText("ab", 0);
        t.AddOpenshutEnd(0);
        t.AppendText("c", 0);
    });
    ASSERT_NE(button, nullptr);
    button->StoreOpenState(false);
    EXPECT_EQ(Measure(elements), (std::vector<int32_t>{7, 0, 0, 0, 7}));
    EXPECT_EQ(elements[0]->GetHeight(), 3);
    Draw(elements);
    ASSERT_FALSE(painter.pieces.empty());
    // The button spans x 10 to 17, its own width, but from 10 to 50 in height: it fills the row of
    // 40 and not just its measured height of 3.
    EXPECT_EQ(painter.pieces[0].rfind("collapse (10,10,17,50)", 0), 0U) << painter.pieces[0];

    button->StoreOpenState(true);
    // These elements carry widths from the collapsed state, so they must be measured afresh for
    // the new state to show.
    pass.m_remeasure = 1;
    EXPECT_EQ(Measure(elements), (std::vector<int32_t>{0, 7, 7, 0, 7}));
}

// The outer section is collapsed in both rounds. An inner section with its own flag still shows
// its letter, 7 wide; without the flag it is hidden with the outer one. The button is 5 wide as
// passed, where -1 in the test above led to 7.
TEST_F(EmbeddedObjectsTest, NestedSectionsShowOnlyWithTheirOwnFlag)
{
    for (const bool ownFlag : {true, false}) {
        SCOPED_TRACE(ownFlag);
        CExTextOpenshutExpand* outer = nullptr;
        std::vector<CExTextElement*> elements = Add([&](CExTexter& t) {
            outer = t.AddOpenshut(nullptr, 5, false, 0);
            t.AddOpenshut(nullptr, 5, ownFlag, 0);
            t.AppendText("a", 0);
            t.AddOpenshutEnd(0);
            t.AddOpenshutEnd(0);
        });
        outer->StoreOpenState(false);
        const std::vector<int32_t> widths = Measure(elements);
        EXPECT_EQ(widths[0], 5);
        EXPECT_EQ(widths[2], ownFlag ? 7 : 0);
    }
}

TEST_F(EmbeddedObjectsTest, ToggledButtonsAskTheirOwnerUntilTheSectionGoes)
{
    auto owner = RefPtr<ArrangedOwner>::Adopt(new ArrangedOwner());
    CExTextOpenshutExpand* button = texter.AddOpenshut(owner.Get(), 4, false, 0);
    ASSERT_NE(button, nullptr);
    // A reference of the test's own, so the button outlives the text it belongs to and can still
    // be toggled after the reset.
    RefPtr<CExTextOpenshutExpand> kept(button);
    button->SetOpen(false);
    EXPECT_FALSE(button->IsOpen());
    EXPECT_EQ(owner->refreshes, 1);
    texter.ResetElements();
    EXPECT_EQ(kept->GetOwner(), nullptr) << "the section let go of the button";
    kept->SetOpen(true);
    // Still 1: with the owner cleared, the toggle has nobody to ask for a new arrangement.
    EXPECT_EQ(owner->refreshes, 1);
}

// An adder that lacks its object, text or target adds nothing at all. A link without a target does
// not even leave its text behind, and an empty file name counts as missing.
TEST_F(EmbeddedObjectsTest, AddersIgnoreMissingObjects)
{
    const std::vector<CExTextElement*> added = Add([](CExTexter& t) {
        t.AddWidget(nullptr, true, 0);
        t.AddImage(nullptr, false, false, false, 0);
        t.AddAttachment(nullptr, 0, 0);
        t.AddAttachment("", 0, 0);
        t.AddExternalSeat(nullptr, 0);
        t.AddHyperLink(nullptr, 0, "t");
        t.AddHyperLink("a", 0, nullptr);
        t.AddHyperLinkBegin(1, nullptr);
        t.AddTooltip(nullptr);
        t.AddPasswordChar(nullptr, true);
        t.AddPasswordImage(nullptr, false);
    });
    EXPECT_TRUE(added.empty());
}

// A tooltip opens and closes in the pass as a link does: its start is the open parent until its
// end is measured. The external seat between them has width 0, as this pass has no placer.
TEST_F(EmbeddedObjectsTest, TooltipsAndExternalSeatsReachThePass)
{
    auto tip = RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    std::vector<CExTextElement*> elements = Add([&](CExTexter& t) {
        t.AddTooltip(tip.Get());
        t.AddExternalSeat(tip.Get(), 0);
        t.AddTooltipEnd();
    });
    ASSERT_EQ(elements.size(), 3U);
    Measure({elements[0]});
    EXPECT_EQ(pass.GetOpenParents()->Get(OpenParents::kTooltip), elements[0]);
    EXPECT_EQ(Measure({elements[1]}), (std::vector<int32_t>{0}));
    Measure({elements[2]});
    EXPECT_EQ(pass.GetOpenParents()->Get(OpenParents::kTooltip), nullptr);
}

// Laid out and drawn as a whole text: a right tab's own width is not taken from the stop it
// waits for, so its text ends at the stop; a left tab reaches the next multiple; the text
// after a centre tab of width w centres on w / 2 and the row goes on at w.
TEST(EmbeddedTabLayoutTest, TabsInALaidOutRowReachTheirStops)
{
    struct Case
    {
        const char* name;
        uint8_t width;
        uint8_t mode;
        const char* text;
        std::vector<std::string> drawn;
    };
    // With 7 pixels a letter, \"ab\" is 14 wide. Right at 200: 200 - 14 = 186. Left at 40: from 14
    // on to 40. Centre at 200: 100 - 7 = 93. A second centre tab of 100 starts at 100: 100 + 50 -
    // 7 = 143. For \"abcd\", 28 wide on a tab of 20, the start would be 10 - 14 = -4 and is held
    // at 0.
    const Case cases[] = {
        {"right", 200, 2, "\tab", {"186,13 a", "193,13 b"}},
        {"left", 40, 0, "ab\tc", {"0,13 a", "7,13 b", "40,13 c"}},
        // The rows below take nothing from a tab that waits in the row above.
        {"right, rows below", 200, 2, "\tab\ncd", {"186,13 a", "193,13 b", "0,26 c", "7,26 d"}},
        {"centre", 200, 1, "\tab", {"93,13 a", "100,13 b"}},
        {"centre twice", 100, 1, "\tab\tcd", {"43,13 a", "50,13 b", "143,13 c", "150,13 d"}},
        {"centre, rows below", 200, 1, "\tab\ncd", {"93,13 a", "100,13 b", "0,26 c", "7,26 d"}},
        {"centre, text wider than the tab", 20, 1, "\tabcd", {"0,13 a", "7,13 b", "14,13 c", "21,13 d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so no text or tab setting is carried over to the next.
        LayoutFixture fixture;
        fixture.Texter().AddTabSetting(c.width, c.mode, 0);
        fixture.Append(c.text);
        fixture.Texter().AddTabSettingEnd();
        fixture.Layout(300);
        EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 300, 40)), c.drawn);
        // A second layout of the same text measures the tab from its stop again, not from
        // the width the first one left it.
        fixture.Layout(300);
        EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 300, 40)), c.drawn) << "laid out again";
    }
}

// After a centre tab's text the row goes on where the layout measured it: the room left
// after the centred text is made up at the next tab of the row, once.
TEST(EmbeddedTabLayoutTest, TabsAfterACentredTextStartWhereTheRowMeasuredThem)
{
    LayoutFixture fixture;
    fixture.Texter().AddTabSetting(200, 1, 0);
    fixture.Append("\tab");
    fixture.Texter().AddTabSettingEnd();
    fixture.Texter().AddTabSetting(40, 0, 0);
    fixture.Append("\tc\td");
    fixture.Texter().AddTabSettingEnd();
    fixture.Layout(400);
    ASSERT_EQ(fixture.RowList().size(), 1U);
    // The row counts the centre tab with its text as 200. The next tab goes to 240, c ends at 247,
    // the second tab goes to 280 and d ends at 287.
    EXPECT_EQ(fixture.RowList()[0]->GetWidth(), 287);
    // The centred text ends at 107, so the first tab after it has 93 more to cover before its own
    // 40 to reach 240. The one after that covers just 33, from 247 to 280.
    EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 400, 40)), (Strings{"93,13 a", "100,13 b", "240,13 c", "280,13 d"}));
}

// A click finds what is drawn under it: the centred letters, and the tab only in the room
// before them. The hit test walks the row without the setting that made the tab a centre
// tab, so the tab itself knows how the layout measured it.
TEST(EmbeddedTabLayoutTest, AClickOnCentredTextFindsItsLetters)
{
    LayoutFixture fixture;
    fixture.Texter().AddTabSetting(200, 1, 0);
    fixture.Append("\tab");
    fixture.Texter().AddTabSettingEnd();
    fixture.Layout(300);
    ASSERT_EQ(fixture.Draw(CGPRect(0, 0, 300, 40)), (Strings{"93,13 a", "100,13 b"}));
    // The a covers 93 to 100 and the b 100 to 107, so 50 lies in the free room before them, which
    // belongs to the tab.
    const struct
    {
        int32_t x;
        const char* found;
    } cases[] = {{50, "\t"}, {95, "a"}, {103, "b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // The hit test draws nothing, so this record has an empty rectangle and no painter, run or
        // seat drawer.
        CEtDrawInfo record(CGPRect(), nullptr, nullptr, nullptr, 0, 0);
        const CGPPoint point(c.x, 5);
        CExTextElement* found = fixture.Engine()->ElementAt(&fixture.Texter(), &point, &record);
        ASSERT_NE(found, nullptr);
        CLQString text;
        found->AppendText(text);
        EXPECT_TRUE(text.Equals(c.found));
    }
}

// The rich static of the window tests: a section below a right tab's row opens and the
// text is laid out again; the tab's row stays as it was.
TEST(EmbeddedTabLayoutTest, ASectionOpeningBelowARightTabLeavesItsRow)
{
    LayoutFixture fixture;
    fixture.Append("ab\n");
    fixture.Texter().AddTabSetting(200, 2, 0);
    fixture.Append("\tab");
    fixture.Texter().AddTabSettingEnd();
    fixture.Append("\nx ");
    CExTextOpenshutExpand* button = fixture.Texter().AddOpenshut(nullptr, -1, false, 0);
    ASSERT_NE(button, nullptr);
    button->StoreOpenState(false);
    fixture.Append("HID");
    fixture.Texter().AddOpenshutEnd(0);
    const Strings tabRow = {"186,26 a", "193,26 b"};
    const auto rowAt26 = [&] {
        Strings row;
        // The comma and the blank around 26 pin it to the baseline, so a letter whose x happens to
        // be 26 is not taken.
        for (const std::string& text : fixture.Draw(CGPRect(0, 0, 300, 60)))
            if (text.find(",26 ") != std::string::npos)
                row.push_back(text);
        return row;
    };
    fixture.Layout(300);
    EXPECT_EQ(rowAt26(), tabRow) << "collapsed";
    EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 300, 60)).size(), 5U) << "the section's text hidden";
    button->StoreOpenState(true);
    fixture.Layout(300);
    EXPECT_EQ(rowAt26(), tabRow) << "opened";
    EXPECT_EQ(fixture.Draw(CGPRect(0, 0, 300, 60)).size(), 8U) << "the section's text drawn";
}

} // namespace embedded_objects_test
