/*
 * Checks how paragraph headers and line feeds carry a paragraph's format through layout and
 * drawing. Measuring a header turns its indents, border and markers into a width and leaves
 * margins, alignment and pending spacing in the pass; an automatic line feed measured later reads
 * them from there, so the header has to come first. Drawing numbers the bullet with counters kept
 * in the draw record and hands border and shading to the decoration drawer. Doubles replace the
 * painter, the placer and the format source, so a test sets piece sizes by name and reads back
 * what was drawn.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/painting/support/SpySurface.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/paragraphs/CExParaDecorDrawer.h"
#include "gui/richtext/paragraphs/IExParagraphFormatSource.h"
#include "gui/richtext/paragraphs/ParagraphSteps.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/OpenshutState.h"

namespace {

// A painter that measures each piece as told and logs each drawn piece with its index.
class HeaderPiecePainter final : public CLQPainterImpl<IGPPainter>
{
public:
    HeaderPiecePainter() : CLQPainterImpl("headers", "headers") {}
    void Measure(IGPSurface*, int* width, int* height, PainterContext* context) override
    {
        // Looks the piece up by its name in parameter "n", such as "bullet" or "openshut". A piece
        // with no name or no entry in sizes measures 0 x 0, so a test lists only the pieces that
        // should take up room.
        const char* name = context->params->GetString("n");
        const auto found = sizes.find(name != nullptr ? name : "");
        *width = found != sizes.end() ? found->second.first : 0;
        *height = found != sizes.end() ? found->second.second : 0;
    }
    void Draw(IGPSurface*, const CGPRect* rect, PainterContext* context) override
    {
        // The name must be present here, since a std::string cannot be built from null. A bullet
        // drawn from x 12 to 22 with number 2 is logged as "bullet (12,22) index=2"; a piece
        // without the parameter gets no index.
        std::string line = context->params->GetString("n");
        line += " (" + std::to_string(rect->left) + "," + std::to_string(rect->right) + ")";
        if (context->params->GetString("index") != nullptr)
            line += " index=" + std::to_string(context->params->GetInt("index"));
        drawn.push_back(line);
    }

    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> drawn;
};

// An object that counts its references without ever deleting itself.
class HeaderCountedObject final : public CLQObjectImpl<IQXVObject>
{
public:
    void AddRef() override { ++references; }
    int Release() override { return --references; }
    // Starts at 1 for the test that declares the object, so the count less one is what others
    // hold. Since Release only counts, the object can live on the stack.
    int references = 1;
};

// A format source with plain fields.
class FormatSourceDouble final : public CLQObjectImpl<IExParagraphFormatSource>
{
public:
    // Reference calls change nothing because the double lives on the stack and belongs to its
    // test.
    void AddRef() override {}
    int Release() override { return 1; }
    // A selector other than 0 means the second alignment. Likewise an indent index outside 0 to 3,
    // or a spacing selector other than 1 or 2, falls back to entry 0, so no call reads or writes
    // past the arrays.
    int32_t GetAlign(int which) override { return align[which != 0 ? 1 : 0]; }
    void SetAlign(int which, int32_t value) override { align[which != 0 ? 1 : 0] = value; }
    int32_t GetIndent(int index) override { return indents[index >= 0 && index < 4 ? index : 0]; }
    void SetIndent(int index, int32_t value) override
    {
        indents[index >= 0 && index < 4 ? index : 0] = value;
    }
    int32_t GetSpacing(int which) override { return spacing[which == 1 || which == 2 ? which : 0]; }
    void SetSpacing(int which, int32_t value) override
    {
        spacing[which == 1 || which == 2 ? which : 0] = value;
    }
    int32_t GetBulletType() override { return bullet; }
    void SetBulletType(int32_t type) override { bullet = type; }
    CGPFont* GetParagraphFont() override { return &font; }
    void SetParagraphFont(const CGPFont* other) override { font = *other; }
    CGPBorderPens* GetBorder() override { return border; }
    // Border, shading and cover are stored as bare pointers without taking a reference, so they
    // must outlive their use through the double.
    void SetBorder(CGPBorderPens* other) override { border = other; }
    CGPBrush* GetShading() override { return shading; }
    void SetShading(CGPBrush* other) override { shading = other; }
    CGPBrush* GetCover() override { return cover; }
    void SetCover(CGPBrush* other) override { cover = other; }

    // The values within each array differ, so a copy that mixes up two entries is noticed.
    int32_t align[2] = {2, 3};
    int32_t indents[4] = {1, -2, 3, 4};
    int32_t spacing[3] = {5, 6, 7};
    int32_t bullet = 9;
    CGPFont font;
    CGPBorderPens* border = nullptr; // borrowed
    CGPBrush* shading = nullptr;     // borrowed
    CGPBrush* cover = nullptr;       // borrowed
};

// A measure pass with a 6 px indent unit and a 12 px bullet gap on the spy.
struct HeaderMeasureFixture
{
    SpySurface surface;
    HeaderPiecePainter painter;
    CGPFont4Edit font;
    // Takes the addresses of font and painter. Members are built in the order they are declared,
    // so both must stay ahead of the pass, and a copied fixture would still point into the
    // original.
    CEtCalcInfo pass{&font, false, &painter, 400, nullptr, false, false};

    HeaderMeasureFixture()
    {
        pass.m_paragraph.indentUnit = 6;
        pass.m_paragraph.bulletGap = 12;
    }
};

// Makes a table with one side set. The caller owns one reference and must release it even after
// SetBorder, because the header takes a reference of its own.
CGPBorderPens* HeaderBorder(int side, int width, int inner, int outer)
{
    auto* border = new CGPBorderPens(1);
    CGPBorderPens::Entry* entry = border->Ensure(side);
    entry->width = static_cast<uint8_t>(width);
    entry->firstInset = static_cast<uint8_t>(inner);
    entry->secondInset = static_cast<uint8_t>(outer);
    return border;
}

} // namespace

TEST(ParagraphHeadersTest, NewParagraphHeaders)
{
    CExTextSpliterRich spliter;
    CExTextLfRich lineFeed(nullptr);
    CExTextAutoLfRich automatic;
    // A splitter and a line feed built without a model must start with the same defaults, so both
    // go through the same checks.
    for (CExTextRowHeaderRichEx* header :
         {static_cast<CExTextRowHeaderRichEx*>(&spliter), static_cast<CExTextRowHeaderRichEx*>(&lineFeed)}) {
        EXPECT_EQ(header->GetAlign(1), 1);
        EXPECT_EQ(header->GetAlign(0), 3);
        EXPECT_EQ(header->GetScanMode(), 0);
        EXPECT_TRUE(header->IsHangingBullet());
        EXPECT_TRUE(header->KeepsHeader());
        EXPECT_FALSE(header->TakesPartInJustification());
        // Indexes 7 and -1 fall back to slot 0 both ways: the 5 set at 0 is read at 7, and the 3
        // written at 7 is read at 0.
        header->SetIndent(0, 5);
        EXPECT_EQ(header->GetIndent(7), 5);
        header->SetIndent(7, 3);
        EXPECT_EQ(header->GetIndent(0), 3);
        header->SetIndent(-1, -4);
        EXPECT_EQ(header->GetIndent(0), -4);
    }
    EXPECT_EQ(automatic.GetAlign(1), 1);
    EXPECT_EQ(automatic.GetAlign(0), 3);
}

TEST(ParagraphHeadersTest, TypedLineFeedContinuesTheParagraphFormat)
{
    CExTextSpliterRich model;
    model.SetBulletType(4);
    model.SetAlign(1, 3);
    model.SetIndent(0, 2);
    model.SetIndent(3, -1);
    model.SetSpacing(1, 8);
    model.SetSpacing(2, 9);
    model.SetSpacing(0, 10);
    model.SetTab(30, 2, 1);
    model.SetOpenshut(0x9);
    HeaderCountedObject placer;
    model.SetPlacer(&placer);
    CGPBorderPens* border = HeaderBorder(0, 1, 0, 0);
    model.SetBorder(border);
    // The model holds its own reference by now, so the table stays alive and can still be read
    // through border below.
    border->Release();
    model.NewShading();
    model.NewCover();
    CGPFont paragraphFont;
    paragraphFont.SetSize(17);
    model.SetParagraphFont(&paragraphFont);

    CExTextLfRich lineFeed(&model);
    EXPECT_EQ(lineFeed.GetBulletType(), 4);
    EXPECT_EQ(lineFeed.GetAlign(1), 3);
    EXPECT_EQ(lineFeed.GetIndent(0), 2);
    EXPECT_EQ(lineFeed.GetIndent(3), -1);
    EXPECT_EQ(lineFeed.GetSpacing(1), 8);
    EXPECT_EQ(lineFeed.GetSpacing(2), 9);
    EXPECT_EQ(lineFeed.GetSpacing(0), 10);
    EXPECT_EQ(lineFeed.GetTabWidth(), 30);
    EXPECT_EQ(lineFeed.GetTabMode(), 2);
    EXPECT_EQ(lineFeed.GetTabStyle(), 1);
    EXPECT_EQ(lineFeed.GetParagraphFont()->GetSize(), 17);
    // Border, shading and cover are shared by pointer. The reference count of 2 is one for the
    // model and one for the line feed. CopyFormat works differently and makes new objects.
    EXPECT_EQ(lineFeed.GetBorder(), model.GetBorder());
    EXPECT_EQ(lineFeed.GetShading(), model.GetShading());
    EXPECT_EQ(lineFeed.GetCover(), model.GetCover());
    EXPECT_EQ(border->GetRefCount(), 2);
    // The line feed takes over the format but not the openshut state or the placer, so 0x9 in the
    // model reads as 0 here. The placer's count is the test's own reference plus the model's.
    EXPECT_EQ(lineFeed.GetOpenshut(), 0);
    EXPECT_EQ(lineFeed.GetPlacer(), nullptr);
    EXPECT_TRUE(lineFeed.KeepsHeader());
    EXPECT_EQ(placer.references, 2); // the model's only
}

TEST(ParagraphHeadersTest, BulletNumberingByLevel)
{
    CEtDrawInfo draw(CGPRect(0, 0, 100, 100), nullptr, nullptr, nullptr, 0, 0);
    // Each level has its own counter, and a bullet at a lower level number restarts the deeper
    // ones. Levels 0, 1, 1 give 1, 1, 2; the next bullet at level 0 gives 2 and restarts level 1,
    // so the last one gives 1.
    const int levels[] = {0, 1, 1, 0, 1};
    const int indexes[] = {1, 1, 2, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(NumberBullet(&draw, 1, levels[i]), indexes[i]) << i;
    // A paragraph with bullet type 0 gets no number and clears the counters. Level 255 below is
    // simply the deepest level: it begins again at 1 after level 0 has moved on to 2. Without a
    // draw record there are no counters, and the result is 0.
    EXPECT_EQ(NumberBullet(&draw, 0, 0), 0);
    EXPECT_EQ(NumberBullet(&draw, 1, 1), 1); // all numbering restarted
    EXPECT_EQ(NumberBullet(&draw, 1, 0), 1);
    EXPECT_EQ(NumberBullet(&draw, 1, 255), 1);
    EXPECT_EQ(NumberBullet(&draw, 1, 0), 2);
    EXPECT_EQ(NumberBullet(&draw, 1, 255), 1);
    EXPECT_EQ(NumberBullet(nullptr, 1, 0), 0);
}

TEST(ParagraphHeadersTest, HeaderDrawNumbersByTheUnsignedLeftIndent)
{
    HeaderPiecePainter painter;
    SpySurface surface;
    CEtDrawInfo draw(CGPRect(0, 0, 400, 100), &painter, nullptr, nullptr, 0, 0);
    draw.m_paragraph.indentUnit = 6;
    // As an unsigned byte, -1 is level 255 and so deeper than level 0. Its two bullets count 1 and
    // 2, and the last bullet at level 0 continues with 2. Read as signed, -1 would be the outer
    // level and would restart level 0 at 1.
    const int indents[] = {0, -1, -1, 0};
    const int expected[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        // The header is new in each round while the draw record stays, because the counters live
        // in the record. The bullet gets its size from the measuring fixture's own painter; the
        // outer painter has no sizes and serves as the log.
        CExTextSpliterRich header;
        header.SetBulletType(1);
        header.SetIndent(0, indents[i]);
        HeaderMeasureFixture measure;
        measure.painter.sizes["bullet"] = {10, 13};
        header.Measure(&measure.surface, &measure.pass);
        header.Draw(&surface, 20, 30, &draw);
        ASSERT_FALSE(painter.drawn.empty());
        const std::string& line = painter.drawn.back();
        // Without an index in the line, find would return npos and substr would throw, which also
        // fails the test.
        EXPECT_EQ(line.substr(line.find("index=")), "index=" + std::to_string(expected[i])) << i;
        EXPECT_EQ(draw.m_bulletLevel, static_cast<uint8_t>(indents[i]));
    }
}

TEST(ParagraphHeadersTest, MeasuresIndentsBulletAreaAndMargins)
{
    HeaderMeasureFixture f;
    f.painter.sizes["bullet"] = {10, 15};
    f.painter.sizes["openshut"] = {13, 13};
    CExTextSpliterRich header;
    // With a unit of 6, slot 0 gives 12 px and the other slots 6 each. Slot 3 is the one that
    // indents continuation rows.
    header.SetIndent(0, 2);
    header.SetIndent(1, 1);
    header.SetIndent(2, 1);
    header.SetIndent(3, 1);
    header.SetBulletType(1);
    header.SetOpenshut(1);
    header.SetAlign(1, 2);
    header.SetScanMode(7);
    CGPBorderPens* border = HeaderBorder(0, 1, 1, 1);
    CGPBorderPens::Entry* right = border->Ensure(2);
    right->width = 2;
    right->secondInset = 3;
    header.SetBorder(border);
    border->Release();

    header.Measure(&f.surface, &f.pass);
    // 12 indent + 3 border, bullet 10 + gap 12, openshut 13, gap after the bullet area 6.
    EXPECT_EQ(header.GetWidth(), 56);
    EXPECT_EQ(header.GetHeight(), 15);
    EXPECT_EQ(f.pass.m_width, 56);
    EXPECT_EQ(f.pass.m_headerWidth, 56);
    // The marker's 13 px are not part of the margin, so continuation rows start at 43. The right
    // margin adds the full width of the right side, 2 + 0 + 3 = 5, to one indent unit.
    EXPECT_EQ(f.pass.m_leftMargin, 15 + 22 + 6); // hanging: continuation rows after the bullet
    EXPECT_EQ(f.pass.m_rightMargin, 6 + 5);
    EXPECT_EQ(f.pass.m_paragraph.horizontalAlign, 2);
    EXPECT_EQ(f.pass.m_paragraph.scanMode, 7);

    header.SetHangingBullet(false);
    header.SetKeepsHeader(false);
    // A fresh pass is used because the first one already stands at width 56. Without a hanging
    // bullet, continuation rows lose the bullet's 22 px and start at 21; a header that is not kept
    // leaves a header width of 0.
    HeaderMeasureFixture g;
    g.painter.sizes = f.painter.sizes;
    header.Measure(&g.surface, &g.pass);
    EXPECT_EQ(g.pass.m_leftMargin, 15 + 6);
    EXPECT_EQ(g.pass.m_headerWidth, 0);
}

TEST(ParagraphHeadersTest, AClickOnTheOpenshutMarkerTogglesTheSection)
{
    // Indent 2 in units of 6 puts the 16 px marker at x 12 to 27.
    struct Case
    {
        const char* name;
        int32_t mode;
        uint32_t event;
        int32_t x;
        bool painter;
        bool toggled;
    };
    // The marker covers 12 to 12 + 16 - 1 = 27, both ends included. Event 2 counts only when its
    // second byte is 0, which is why 0x102 is refused. Modes 1 and 3 have a marker, mode 2 has
    // none. Without a painter the marker has no known width, so no click can hit it.
    const Case cases[] = {
        {"the marker's left edge", 1, 2, 12, true, true},
        {"the marker's last pixel", 3, 2, 27, true, true},
        {"right of the marker", 1, 2, 28, true, false},
        {"left of the marker", 1, 2, 11, true, false},
        {"a click whose second byte is 1", 1, 0x102, 12, true, false},
        {"another event", 1, 3, 12, true, false},
        {"a mode without a marker", 2, 2, 12, true, false},
        {"no painter to measure the marker", 1, 2, 12, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderPiecePainter painter;
        painter.sizes["openshut"] = {16, 16};
        // The header is not measured beforehand: OnAction works out the marker's place from the
        // indent and from the painter and unit in this record.
        CEtDrawInfo record(CGPRect(), c.painter ? &painter : nullptr, nullptr, nullptr, 0, 0);
        record.m_paragraph.indentUnit = 6;
        CExTextSpliterRich header;
        header.SetIndent(0, 2);
        header.SetOpenshut(c.mode);
        const CGPPoint point(c.x, 5);
        EXPECT_EQ(header.OnAction(c.event, &point, 0, &record), c.toggled);
        // Bit 8 holds the toggled state next to the mode, so a click turns 1 into 9 and the next
        // click turns 9 back into 1.
        EXPECT_EQ((header.GetOpenshut() & 8) != 0, c.toggled);
        if (c.toggled) {
            EXPECT_TRUE(header.OnAction(c.event, &point, 0, &record));
            EXPECT_EQ(header.GetOpenshut(), c.mode) << "a second click closes it again";
        }
    }
}

TEST(ParagraphHeadersTest, HiddenAndOversizedHeaders)
{
    {
        SCOPED_TRACE("a collapsed section hides the header");
        HeaderMeasureFixture f;
        f.painter.sizes["bullet"] = {10, 15};
        CExTextSpliterRich header;
        header.SetBulletType(1);
        header.SetIndent(0, 3);
        OpenshutState* sections = f.pass.GetOpenshutState();
        ASSERT_NE(sections, nullptr);
        // Enters sections again and again without leaving one, so the hidden state must hold at
        // great depth too. If shown, the header would be 3 * 6 + 10 + 12 = 40 wide; hidden, it
        // takes no room.
        for (int i = 0; i < 10000; ++i)
            sections->EnterSection(nullptr, 1, false);
        ASSERT_FALSE(f.pass.IsShown());
        header.Measure(&f.surface, &f.pass);
        EXPECT_EQ(header.GetWidth(), 0);
        EXPECT_EQ(header.GetHeight(), 0);
    }
    {
        SCOPED_TRACE("a bullet area wider and higher than the fields hold");
        HeaderMeasureFixture f;
        // With the gap of 12 the width comes to 5012. The limit 4095 is the largest 12-bit number,
        // and a value that wrapped round would give 5012 - 4096 = 916, so the header has to clamp
        // both sizes.
        f.painter.sizes["bullet"] = {5000, 5000};
        CExTextSpliterRich header;
        header.SetBulletType(1);
        header.Measure(&f.surface, &f.pass);
        EXPECT_EQ(header.GetWidth(), 4095);
        EXPECT_EQ(header.GetHeight(), 4095);
    }
    {
        SCOPED_TRACE("extreme indents and spacing");
        // These are the ends of the signed byte range, giving 762 and -768 px. The width is held
        // between 0 and 4095, but the right margin is not: with the border's 765 it becomes 1527
        // or -3.
        for (const int indent : {127, -128}) {
            HeaderMeasureFixture f;
            CExTextSpliterRich header;
            for (int i = 0; i < 4; ++i)
                header.SetIndent(i, indent);
            header.SetSpacing(0, 255);
            header.SetSpacing(1, 255);
            header.SetSpacing(2, 255);
            CGPBorderPens* border = new CGPBorderPens(1);
            for (int side = 0; side < 6; ++side) {
                CGPBorderPens::Entry* entry = border->Ensure(side);
                entry->width = entry->firstInset = entry->secondInset = 255;
            }
            header.SetBorder(border);
            border->Release();
            header.Measure(&f.surface, &f.pass);
            EXPECT_GE(header.GetWidth(), 0);
            EXPECT_LE(header.GetWidth(), 4095);
            // Only the line of the top side goes into the pending spacing. With its insets the sum
            // would be 255 + 765 = 1020.
            EXPECT_EQ(f.pass.m_paragraph.pendingSpacing, 255 + 255); // space before + the top line
            EXPECT_EQ(f.pass.m_rightMargin, indent * 6 + 765);
        }
    }
}

TEST(ParagraphHeadersTest, DrawHandsDecorationsToTheDrawer)
{
    CGPBorderPens* border = HeaderBorder(0, 1, 0, 0);
    CGPBrush* shading = new CGPBrush(0xff00ff00U);
    CExTextSpliterRich header;
    header.SetBorder(border);
    header.SetShading(shading);
    // From here on the header's references keep both objects alive, and the bare pointers serve
    // for the comparison below.
    border->Release();
    shading->ReleaseShared();
    CExParaDecorDrawer drawer;
    drawer.Init(false);
    SpySurface surface;
    CEtDrawInfo draw(CGPRect(0, 0, 100, 100), nullptr, nullptr, &drawer, 0, 0);
    // The drawer is reached through the draw record. It receives the header's own border and
    // shading, not copies, so the drawer's checks for a shared border can work across paragraphs.
    header.Draw(&surface, 0, 13, &draw);
    EXPECT_EQ(drawer.GetBorder(), border);
    EXPECT_EQ(drawer.GetShading(), shading);
    // Forget may still end a recording on the surface, which is declared after the drawer and
    // therefore destroyed before it. So it is called while the surface exists.
    drawer.Forget();
}

TEST(ParagraphHeadersTest, CopiesAndComparesAFormatSource)
{
    FormatSourceDouble source;
    source.font.SetSize(21);
    CGPBorderPens* border = HeaderBorder(3, 2, 1, 0);
    CGPBrush shading(0xff112233U);
    shading.SetInsets(1, 2, -3, 4);
    source.border = border;
    source.shading = &shading;

    CExTextLfRich header(nullptr);
    // The comparison has to fail before the copy, or the success after it would prove nothing.
    EXPECT_FALSE(header.EqualsFormat(&source));
    header.CopyFormat(&source);
    EXPECT_TRUE(header.EqualsFormat(&source));
    EXPECT_EQ(header.GetAlign(1), 3);
    EXPECT_EQ(header.GetAlign(0), 2);
    EXPECT_EQ(header.GetIndent(1), -2);
    EXPECT_EQ(header.GetSpacing(2), 7);
    EXPECT_EQ(header.GetBulletType(), 9);
    EXPECT_EQ(header.GetParagraphFont()->GetSize(), 21);
    // Fresh copies, equal by content.
    ASSERT_NE(header.GetBorder(), nullptr);
    EXPECT_NE(header.GetBorder(), border);
    // The new table has the header as its sole owner, so later changes to the source's border do
    // not reach the header.
    EXPECT_EQ(header.GetBorder()->GetRefCount(), 1);
    EXPECT_NE(header.GetShading(), &shading);
    ASSERT_NE(header.GetShading(), nullptr);
    EXPECT_EQ(header.GetShading()->GetInset(2), -3);
    EXPECT_EQ(header.GetCover(), nullptr);

    struct Change
    {
        const char* name;
        void (*apply)(FormatSourceDouble&);
    };
    // Each entry alters one thing in a source that otherwise equals the header. The lambdas
    // capture nothing, which lets them convert to the plain function pointer in Change.
    const Change changes[] = {
        {"indent", [](FormatSourceDouble& s) { s.indents[2] = 0; }},
        {"spacing", [](FormatSourceDouble& s) { s.spacing[0] = 0; }},
        {"alignment", [](FormatSourceDouble& s) { s.align[0] = 1; }},
        {"bullet", [](FormatSourceDouble& s) { s.bullet = 0; }},
        {"font", [](FormatSourceDouble& s) { s.font.SetSize(22); }},
        {"border side", [](FormatSourceDouble& s) { s.border->Ensure(3)->width = 5; }},
        {"no border", [](FormatSourceDouble& s) { s.border = nullptr; }},
        {"no shading", [](FormatSourceDouble& s) { s.shading = nullptr; }},
        {"shading insets",
         [](FormatSourceDouble& s) {
             // Static, because the source uses the pointer after the lambda has returned. The
             // colour is the same and only the last inset differs, 5 instead of 4.
             static CGPBrush moved(0xff112233U);
             moved.SetInsets(1, 2, -3, 5);
             s.shading = &moved;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        FormatSourceDouble changed;
        changed.font.SetSize(21);
        // A new table is needed in each round because one of the changes writes into it. The
        // pointer is kept in copy as well, since another change sets changed.border to null and
        // the table must still be released.
        CGPBorderPens* copy = HeaderBorder(3, 2, 1, 0);
        changed.border = copy;
        changed.shading = &shading;
        // Equality is checked first, so the mismatch after apply can come only from that one
        // change.
        EXPECT_TRUE(header.EqualsFormat(&changed));
        change.apply(changed);
        EXPECT_FALSE(header.EqualsFormat(&changed));
        copy->Release();
    }

    // Copying from a source without border and shading has to clear the ones the header held from
    // the first copy.
    source.border = nullptr;
    source.shading = nullptr;
    header.CopyFormat(&source);
    EXPECT_EQ(header.GetBorder(), nullptr);
    EXPECT_EQ(header.GetShading(), nullptr);
    EXPECT_TRUE(header.EqualsFormat(&source));
    EXPECT_FALSE(header.EqualsFormat(nullptr));
    // The source only borrowed the table, so this gives back the test's own reference.
    border->Release();
}

TEST(ParagraphHeadersTest, AutomaticLineFeedContinuesTheParagraph)
{
    HeaderMeasureFixture f;
    CExTextSpliterRich header;
    header.SetAlign(1, 4);
    header.SetScanMode(7);
    header.SetSpacing(0, 3);
    header.SetIndent(0, 2);
    header.SetIndent(3, 1);
    CGPBorderPens* border = HeaderBorder(5, 2, 1, 1);
    header.SetBorder(border);
    border->Release();
    header.Measure(&f.surface, &f.pass);
    // Removes the spacing left by measuring the header, so that the value checked below comes from
    // the line feed alone.
    f.pass.m_paragraph.pendingSpacing = 0;

    CExTextAutoLfRich lineFeed;
    // Nothing is set on the line feed itself: alignment and scan mode come from what the header
    // left in the pass. The width is slot 0 plus slot 3, 2 * 6 + 1 * 6 = 18.
    lineFeed.Measure(&f.surface, &f.pass);
    EXPECT_EQ(lineFeed.GetAlign(1), 4);
    EXPECT_EQ(lineFeed.GetScanMode(), 7);
    EXPECT_EQ(lineFeed.GetWidth(), 18);                  // the continuation indent
    EXPECT_EQ(f.pass.m_paragraph.pendingSpacing, 3 + 2); // line spacing + the row separator's line
    // In a clipped row the line feed takes no width, so the continuation indent disappears as
    // well.
    f.pass.m_rowClipped = 1;
    lineFeed.Measure(&f.surface, &f.pass);
    EXPECT_EQ(lineFeed.GetWidth(), 0);

    // Drawn, it lets the decoration drawer close the row with the side between rows.
    CExParaDecorDrawer drawer;
    drawer.Init(false);
    drawer.SetRange(0, 50);
    SpySurface surface;
    CEtDrawInfo draw(CGPRect(0, 0, 50, 100), nullptr, nullptr, &drawer, 0, 0);
    // Drawing the header gives the drawer the border, and the reported row gives it something to
    // close. Both must come before the line feed is drawn, or its row break would have no line to
    // draw.
    header.Draw(&surface, 0, 13, &draw);
    drawer.ReportRow(13, true, CExParaDecorDrawer::kRowDrawn);
    draw.m_rowHeight = 16;
    // Clearing the log leaves only the line feed's own calls to count. The border has no side but
    // the one between rows, so a single line is expected, at y 13 plus the inner inset 1 = 14.
    surface.calls.clear();
    lineFeed.Draw(&surface, 0, 13, &draw);
    EXPECT_EQ(draw.m_rowHeight, 13);
    ASSERT_EQ(surface.calls.size(), 1U);
    EXPECT_EQ(surface.calls[0].rfind("DrawLine 0,14,50,14,", 0), 0U) << surface.calls[0];
    drawer.Forget();
}
