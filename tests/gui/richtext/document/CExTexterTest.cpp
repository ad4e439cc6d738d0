/*
 * Exercises CExTexter, a rich text document, through its public calls: the list a new one starts
 * with, its options and saved header, searching, resetting, copying and counting font elements.
 * The list is a ring closed by a terminator; the head runs from the font packet to the first row
 * header, and the body follows. Many tests take a snapshot of the ring and compare positions or
 * kind numbers. Helpers supply that snapshot, a recording engine and odd elements, and a second
 * helper block serves the font element tests.
 */
#include "gui/richtext/document/CExTexter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/support/TexterDoubles.h"

namespace {

// The list is a ring, so the walk starts behind the terminator and ends on coming round to it. The
// pointers still belong to the texter, and the snapshot must be taken again once elements are
// added or deleted.
std::vector<CSGPEntity*> TexterElementsOf(CExTexter& texter)
{
    std::vector<CSGPEntity*> elements;
    CSGPEntity* terminator = texter.GetTerminator();
    for (CSGPEntity* at = terminator->GetNext(); at != terminator; at = at->GetNext())
        elements.push_back(at);
    return elements;
}

std::string TexterPlainText(CExTexter& texter)
{
    CLQString text;
    return texter.GetTextOf(text);
}

// An engine that records the text handed to it and the ones it was told to forget.
class RecordingEngine final : public CExTextLiner
{
public:
    // Only the address is kept, so the vector must be declared before the texter that will own
    // this engine.
    explicit RecordingEngine(std::vector<std::string>* texts) : m_texts(texts) {}
    bool OnText(CExTexter*, const char* text) override
    {
        m_texts->emplace_back(text);
        return true;
    }

private:
    std::vector<std::string>* m_texts; // not owned
};

// An editable, plain texter whose engine can be exchanged. SwapEngine hands back the engine that
// was in place, which is deleted here; the new one stays with the texter, so callers must not
// delete it.
class EngineTexter final : public CExTexter
{
public:
    EngineTexter() : CExTexter(true, false, 0) {}
    void UseEngine(CExTextLiner* engine) { delete SwapEngine(engine); }
};

// An element that stands for a widget seat.
class SeatElement final : public CExTextElement
{
public:
    // The copy test relies on this kind: an element that reports it is expected to be missing from
    // a copied texter.
    int32_t GetKind() override { return kExKindWidget; }
    IQXVObject* Clone(uint32_t) override { return new SeatElement(); }
};

} // namespace

TEST(CExTexterTest, NewTexterHoldsPacketAndFirstRowHeader)
{
    CExTexter texter(true, false, 0);
    const std::vector<CSGPEntity*> elements = TexterElementsOf(texter);
    ASSERT_EQ(elements.size(), 2U);
    auto* packet = dynamic_cast<CExFontPacket*>(elements[0]);
    ASSERT_NE(packet, nullptr);
    EXPECT_NE(dynamic_cast<CExTextSpliterNormal*>(elements[1]), nullptr);
    EXPECT_EQ(texter.GetFontPacket(), packet);
    EXPECT_EQ(texter.GetFirstRowHeader(), elements[1]);
    // The list holds two elements, yet the texter counts as empty, because emptiness concerns the
    // body after the first row header.
    EXPECT_TRUE(texter.IsEmpty());
    const CGPFont* font = texter.GetDefaultFont();
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetFace(), "SimSu");
    EXPECT_STREQ(font->GetFace2(), "Tahoma");
    EXPECT_EQ(font->GetSize(), 9);
    EXPECT_EQ(font->GetBackColor(), 0xffffffffU);
    EXPECT_TRUE(font->IsTransparentBack());
    EXPECT_EQ(font->GetTextColor(), 0xff000000U);
    EXPECT_EQ(font->GetCoverColor(), 0U);
    EXPECT_FALSE(font->IsBold());
    EXPECT_FALSE(font->IsItalic());
    EXPECT_EQ(texter.GetOptions(), 0x0001 | 0x0020 | 0x0040 | 0x2000);
    EXPECT_EQ(texter.GetKind(), 35);
    EXPECT_EQ(texter.GetIndentStep(), 6);
    EXPECT_EQ(texter.GetBulletGap(), 12);
    // The argument is the address for the ellipsis flag; null is accepted when only the row count
    // is wanted.
    EXPECT_EQ(texter.GetMaxRows(nullptr), 0);
    // The flag is set from the start, so a test that watches for an engine change has to clear it
    // first.
    EXPECT_TRUE(texter.IsEngineChanged());
    EXPECT_NE(texter.GetEngine(), nullptr);
    // An editable texter is edited by the multi-line editor, its caret at the start.
    ASSERT_NE(texter.GetEditState(), nullptr);
    EXPECT_EQ(texter.GetEditState()->GetCaret().GetElement(), elements[1]);
    // The multi-line engine makes its number gutter settings on first use.
    EXPECT_NE(texter.GetParagraphFormat(), nullptr);
}

// Two bits follow the constructor arguments: 0x20 for editable and 0x800 for rich. Starting from
// 0x2041, editable gives 0x2061, rich gives 0x2841 and both together give 0x2861. The rich
// argument also settles the class of the first row header.
TEST(CExTexterTest, OptionWordFollowsConstruction)
{
    struct Case
    {
        const char* name;
        bool editable;
        bool rich;
        uint16_t options;
        bool richHeader;
    };
    const Case cases[] = {
        {"plain read-only", false, false, 0x2041, false},
        {"plain editable", true, false, 0x2061, false},
        {"rich read-only", false, true, 0x2841, true},
        {"rich editable", true, true, 0x2861, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(c.editable, c.rich, 0);
        EXPECT_EQ(texter.GetOptions(), c.options);
        EXPECT_EQ(texter.IsRich(), c.rich);
        EXPECT_EQ(texter.IsEditable(), c.editable);
        EXPECT_FALSE(texter.IsSingleLine());
        EXPECT_EQ(dynamic_cast<CExTextSpliterRich*>(texter.GetFirstRowHeader()) != nullptr, c.richHeader);
    }
}

TEST(CExTexterTest, SerializedHeaderOfNewTexter)
{
    CExTexter texter(true, false, 0);
    RecordingSaver saver;
    texter.SaveTo(&saver);
    ASSERT_EQ(saver.calls.size(), 4U); // begin, the font, the header, close
    EXPECT_EQ(saver.calls.front(), "begin");
    EXPECT_EQ(saver.calls.back(), "close");
    ASSERT_EQ(saver.records.size(), 2U);
    // Record 0 holds the texter's settings and record 1 its default font. After the space the
    // settings read 0 rows, prefix 0, indent step 6 and bullet gap 12.
    EXPECT_EQ(saver.records[0].code, 25);
    EXPECT_EQ(saver.records[0].text, "1,0,1,1,0,0,0,0,0,0,0, 0,0,6,12,1");
    EXPECT_EQ(saver.records[1].code, 21);
    char font[1024] = {};
    EXPECT_EQ(saver.records[1].text, texter.GetDefaultFont()->WriteText(font, sizeof(font)));
}

TEST(CExTexterTest, HeaderShowsEverySetting)
{
    CExTexter texter(false, true, '&');
    // Only the low four bits are taken, so 0x1f is stored as 15. Bit 0x10 is the single-line flag,
    // which has its own setter.
    texter.SetOptionNibble(0x1f);
    texter.SetSingleLine(true);
    texter.SetShowReturnMarks(false);
    texter.SetOptionBit7(true);
    texter.SetCaretAtLast(true);
    texter.SetMaxRows(300, true);
    texter.SetParagraphBorderMode(false);
    texter.SetIndentStep(-3);
    char header[1024] = {};
    // After the space come the row limit 300, which needs more than one byte, the prefix '&' as
    // the number 38, the negative indent step kept as -3, and the untouched bullet gap 12.
    EXPECT_STREQ(texter.FormatHeader(header, sizeof(header)), "15,1,0,0,1,1,1,1,1,0,0, 300,38,-3,12,1");
    EXPECT_EQ(texter.GetOptionNibble(), 15);
    bool ellipsis = false;
    EXPECT_EQ(texter.GetMaxRows(&ellipsis), 300);
    EXPECT_TRUE(ellipsis);
    EXPECT_FALSE(texter.GetParagraphBorderMode());
    EXPECT_TRUE(texter.IsCaretAtLast());
}

// The rows sit on both sides of the limits: 1 and 126 are kept while 0 and 127 are not, 8 and 11
// are kept around the refused 9 and 10, and 12 and 14 around the refused 13.
TEST(CExTexterTest, PrefixOutsideTheAcceptedSetIsStoredAsZero)
{
    struct Case
    {
        int prefix;
        char stored;
    };
    const Case cases[] = {
        {9, 0}, {10, 0}, {13, 0},  {0, 0},   {127, 0}, {-5, 0},    {-128, 0},  {200, 0},
        {1, 1}, {8, 8},  {11, 11}, {12, 12}, {14, 14}, {126, 126}, {'&', '&'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The constructor takes a char, so 200 is narrowed first, to -56 where char is signed,
        // while SetPrefix below receives the full int. Both ways must store the same value.
        CExTexter texter(true, false, static_cast<char>(c.prefix));
        EXPECT_EQ(texter.GetPrefix(), c.stored);
        texter.SetPrefix(c.prefix);
        EXPECT_EQ(texter.GetPrefix(), c.stored);
    }
}

// Categories 1 to 4 are separate flags, and the numbers outside that range fall to category 4, on
// setting as on clearing. For 99 the loop expects 1, 2 and 3 to stay false and 4 to be true.
TEST(CExTexterTest, ModifiedCategoriesUseTheirOwnBits)
{
    struct Case
    {
        int category;
        int sharesWith;
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}, {-1, 4}, {99, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        CExTexter texter(true, false, 0);
        texter.SetModified(c.category, true);
        for (int other = 1; other <= 4; ++other)
            EXPECT_EQ(texter.IsModified(other), other == c.sharesWith);
        texter.SetModified(c.category, false);
        EXPECT_FALSE(texter.IsModified(c.sharesWith));
    }
}

TEST(CExTexterTest, SetSingleLineReplacesTheEngineOnlyOnChange)
{
    CExTexter texter(true, false, 0);
    // The flag starts as true, so it must be cleared before a step can be seen to set it or leave
    // it alone.
    texter.SetEngineChanged(false);
    CExTextLiner* engine = texter.GetEngine();
    texter.SetSingleLine(false);
    EXPECT_EQ(texter.GetEngine(), engine);
    EXPECT_FALSE(texter.IsEngineChanged());
    EXPECT_FALSE(texter.IsSingleLine());

    // The saved engine pointer is not used from here on: the old engine may be gone, and a new one
    // can get the same address. The flag is the dependable sign of the exchange.
    texter.SetSingleLine(true);
    EXPECT_NE(texter.GetEngine(), nullptr);
    EXPECT_TRUE(texter.IsEngineChanged());
    EXPECT_TRUE(texter.IsSingleLine());
    EXPECT_EQ(texter.GetOptions() & 0x10, 0x10);

    texter.SetEngineChanged(false);
    texter.SetSingleLine(true);
    EXPECT_FALSE(texter.IsEngineChanged());
    texter.SetSingleLine(false);
    EXPECT_TRUE(texter.IsEngineChanged());
    EXPECT_EQ(texter.GetOptions() & 0x10, 0);
}

// FindElementOfKind looks from the start up to and including the first row header. It therefore
// finds kind 25, the header itself, but neither the highlight nor the characters of kind 36 in the
// body.
TEST(CExTexterTest, HeadSearchStopsAtTheFirstRowHeader)
{
    CExTexter texter(true, false, 0);
    texter.AppendText("ab", 0);
    // A highlight in the body is no head element.
    texter.AddTail(new CExTextHighlight());
    EXPECT_EQ(texter.FindElementOfKind(34), nullptr);
    EXPECT_EQ(texter.FindElementOfKind(25), texter.GetFirstRowHeader());
    EXPECT_EQ(texter.FindElementOfKind(36), nullptr);

    // The head has no highlight yet, so one is created behind the packet. The six elements are
    // packet, new highlight, row header, two characters and the highlight put into the body above.
    texter.SetHighlightText("find me");
    const std::vector<CSGPEntity*> elements = TexterElementsOf(texter);
    ASSERT_EQ(elements.size(), 6U);
    auto* highlight = dynamic_cast<CExTextHighlight*>(elements[1]);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(elements[2], texter.GetFirstRowHeader());
    EXPECT_EQ(texter.FindElementOfKind(34), highlight);
    EXPECT_STREQ(highlight->GetText(), "find me");
    EXPECT_EQ(highlight->GetSetting(), 0x01010001U);

    texter.SetHighlight(0x7f);
    EXPECT_EQ(TexterElementsOf(texter).size(), 6U); // the same highlight, not a second one
    EXPECT_EQ(highlight->GetSetting(), 0x7fU);
    EXPECT_STREQ(highlight->GetText(), "find me");
}

// A reset removes what follows the first row header and leaves the head in its order. The mask was
// added after the highlight but stands before it, as both are placed directly behind the packet.
TEST(CExTexterTest, ResetKeepsTheHeadAndDropsTheBody)
{
    CExTexter texter(true, false, 0);
    texter.SetHighlight(5);
    texter.AddPasswordChar("*", true);
    texter.AppendText("body\ntext", 0);
    texter.ResetElements();
    const std::vector<CSGPEntity*> elements = TexterElementsOf(texter);
    ASSERT_EQ(elements.size(), 4U);
    EXPECT_EQ(elements[0]->GetKind(), 22);
    EXPECT_EQ(elements[1]->GetKind(), 53); // the whole-text mask goes right after the packet
    EXPECT_EQ(elements[2]->GetKind(), 34);
    EXPECT_EQ(elements[3]->GetKind(), 25);
    EXPECT_TRUE(texter.IsEmpty());
    EXPECT_EQ(TexterPlainText(texter), "");
}

// With true a mark goes into the head and covers the whole text, with false it is appended to the
// body. The first two marks are therefore removed, while '#' (kind 53) and its end (kind 54) stay
// behind the x.
TEST(CExTexterTest, PasswordMarksAreRemovedFromTheHeadOnly)
{
    CExTexter texter(true, false, 0);
    RefPtr<FakeBitmap> image = MakeRef<FakeBitmap>("IGPBitmap");
    texter.AddPasswordChar("*", true);
    texter.AddPasswordImage(image.Get(), true);
    texter.AppendText("x", 0);
    texter.AddPasswordChar("#", false);
    texter.AddPasswordEnd();
    texter.RemovePasswordMarks();
    std::vector<int32_t> kinds;
    for (CSGPEntity* element : TexterElementsOf(texter))
        kinds.push_back(element->GetKind());
    EXPECT_EQ(kinds, (std::vector<int32_t>{22, 25, 36, 53, 54}));
}

// The list is packet, row header, a, line feed, b, at indexes 0 to 4. The search back from the end
// stops at the line feed, index 3; from a it stops at index 1; and a header given as the start is
// its own answer.
TEST(CExTexterTest, FindParagraphHeaderWalksBack)
{
    CExTexter texter(true, true, 0);
    texter.AppendText("a\nb", 0);
    const std::vector<CSGPEntity*> elements = TexterElementsOf(texter);
    ASSERT_EQ(elements.size(), 5U);
    EXPECT_EQ(texter.FindParagraphHeader(nullptr), elements[3]);
    EXPECT_EQ(texter.FindParagraphHeader(elements[2]), elements[1]);
    EXPECT_EQ(texter.FindParagraphHeader(elements[3]), elements[3]);
    // In single-line mode the search finds nothing, not even the first row header, so line feeds
    // added then have no paragraph to take their format from.
    texter.SetSingleLine(true);
    EXPECT_EQ(texter.FindParagraphHeader(nullptr), nullptr);
}

// A refused string must not reach the engine at all, which the count of recorded texts shows. A
// lone 0x1a is refused while 0x1b passes, and the two-byte strings pass although their first byte
// alone would not.
TEST(CExTexterTest, HandleCharIgnoresControlBytesAlone)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool passed;
    };
    const Case cases[] = {
        {"carriage return", "\r", false},
        {"carriage return and line feed", "\r\n", true},
        {"empty", "", false},
        {"escape", "\x1b", true},
        {"unit separator", "\x1a", false},
        {"letter", "a", true},
        {"high byte", "\xc3", false},
        {"two bytes", "\xc3\xa9", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> texts;
        EngineTexter texter;
        texter.UseEngine(new RecordingEngine(&texts));
        EXPECT_EQ(texter.HandleChar(c.text), c.passed);
        EXPECT_EQ(texts.size(), c.passed ? 1U : 0U);
        if (c.passed && !texts.empty()) {
            EXPECT_EQ(texts[0], c.text);
        }
    }
    EngineTexter texter;
    EXPECT_FALSE(texter.HandleChar(nullptr));
}

// The copy has its own elements and its own engine, and leaves out the widget seat and the
// automatic line feed: 17 elements in the source become 15.
TEST(CExTexterTest, CopyKeepsTextFormatsAndHeadWithoutSeats)
{
    CExTexter texter(true, true, '&');
    texter.SetMaxRows(7, true);
    texter.SetModified(2, true);
    auto* first = dynamic_cast<CExTextSpliterRich*>(texter.GetFirstRowHeader());
    ASSERT_NE(first, nullptr);
    first->SetAlign(1, 2);
    first->SetIndent(0, 4);
    texter.AppendText("one", 0);
    texter.AddTail(new CExFontBold(1));
    texter.AppendText("bold", 0);
    texter.AddTail(new CExFontEnd(kExKindFontBold));
    texter.AddTail(new SeatElement());
    texter.AppendText("\ntwo", 0);
    auto* second = dynamic_cast<CExTextLfRich*>(texter.FindParagraphHeader(nullptr));
    ASSERT_NE(second, nullptr);
    second->SetAlign(1, 3);
    // CreateAutoLineFeed only makes the element and AddTail puts it into the list. In the copy it
    // must show up neither as text nor as an element.
    texter.AddTail(texter.CreateAutoLineFeed());

    CExTexter copy(texter);
    EXPECT_EQ(TexterPlainText(copy), "onebold\ntwo");
    EXPECT_EQ(copy.GetOptions(), texter.GetOptions());
    EXPECT_EQ(copy.GetPrefix(), '&');
    EXPECT_EQ(copy.GetMaxRows(nullptr), 7);
    EXPECT_TRUE(copy.IsModified(2));
    std::vector<int32_t> kinds;
    for (CSGPEntity* element : TexterElementsOf(copy))
        kinds.push_back(element->GetKind());
    // Bold (6) is at index 5 and its closing element (0) at index 10, the positions read further
    // down. The typed line feed shares kind 36 with the characters, so only its class tells it
    // apart.
    const std::vector<int32_t> expected = {22, 25, 36, 36, 36, 6, 36, 36, 36, 36, 0, 36, 36, 36, 36};
    EXPECT_EQ(kinds, expected);
    auto* copiedFirst = dynamic_cast<CExTextSpliterRich*>(copy.GetFirstRowHeader());
    ASSERT_NE(copiedFirst, nullptr);
    EXPECT_NE(copiedFirst, first);
    EXPECT_EQ(copiedFirst->GetAlign(1), 2);
    EXPECT_EQ(copiedFirst->GetIndent(0), 4);
    auto* copiedSecond = dynamic_cast<CExTextLfRich*>(copy.FindParagraphHeader(nullptr));
    ASSERT_NE(copiedSecond, nullptr);
    EXPECT_EQ(copiedSecond->GetAlign(1), 3);
    const std::vector<CSGPEntity*> elements = TexterElementsOf(copy);
    auto* end = dynamic_cast<CExFontEnd*>(elements[10]);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetClosedKind(), kExKindFontBold);
    EXPECT_EQ(elements[5]->GetValue(), 1);
    EXPECT_NE(copy.GetEngine(), nullptr);
    EXPECT_NE(copy.GetEngine(), texter.GetEngine());

    // Clone leaves its result to the caller, hence the delete at the end.
    auto* cloned = dynamic_cast<CExTexter*>(static_cast<IQXVObject*>(texter.Clone(0)));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(TexterPlainText(*cloned), "onebold\ntwo");
    delete cloned;
}

// Null or empty input must change nothing: the list keeps its packet and row header, and category
// 1, which appending real text sets, stays clear.
TEST(CExTexterTest, NullArgumentsAddNothing)
{
    CExTexter texter(true, true, '&');
    texter.AppendText(nullptr, 0);
    texter.AppendText("", 0);
    EXPECT_EQ(texter.AppendTextElements(nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    texter.AddValueList(nullptr, 0);
    texter.AppendValueList(texter.GetFirstRowHeader(), nullptr, 0);
    texter.AddImage(nullptr, true, true, true, 0);
    texter.AddPasswordChar(nullptr, true);
    texter.AddPasswordChar(nullptr, false);
    texter.AddPasswordImage(nullptr, true);
    texter.SetHighlightText(nullptr);
    texter.SaveTo(nullptr);
    texter.Serialize(nullptr);
    EXPECT_EQ(TexterElementsOf(texter).size(), 2U);
    EXPECT_FALSE(texter.IsModified(1));
    texter.RefreshCaret(nullptr);
    EXPECT_FALSE(texter.MouseDown(nullptr, nullptr, nullptr));
    EXPECT_FALSE(texter.MouseUp(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(texter.HandleKey(13, 0x60, nullptr));
}

// The three flags mean fill the row height, shrink the width and shrink the height. The middle one
// is false, so a swap with a neighbour would show.
TEST(CExTexterTest, ImagesKeepAReference)
{
    RefPtr<FakeBitmap> image = MakeRef<FakeBitmap>("IGPBitmap");
    image->width = 40;
    {
        CExTexter texter(true, false, 0);
        texter.AddImage(image.Get(), true, false, true, 0);
        auto* element = dynamic_cast<CExTextImage*>(texter.GetTail());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetImage(), image.Get());
        EXPECT_TRUE(element->FillsRowHeight());
        EXPECT_FALSE(element->ShrinksWidth());
        EXPECT_TRUE(element->ShrinksHeight());
        CExTexter copy(texter);
        EXPECT_NE(dynamic_cast<CExTextImage*>(copy.GetTail()), nullptr);
    }
    // Every reference taken was given back: the picture is still the test's alone.
    image->AddRef();
    // Release returns the count that remains. It was raised from 1 to 2 just before and drops back
    // to 1, so the test reads the count without giving up its own reference; one leaked reference
    // would give 2.
    EXPECT_EQ(image->Release(), 1);
}

namespace {

// A mark of no kind that is no font element: kind 0 is shared with the closing element.
class KindlessMark final : public CExTextElement
{
public:
    IQXVObject* Clone(uint32_t) override { return new KindlessMark(); }
};

// A row of the table: make allocates a new element that the caller owns, and font tells whether
// its class derives from CExFontBase.
struct ElementCase
{
    const char* name;
    CSGPEntity* (*make)();
    bool font;
};

// Every font attribute class, and other elements: of kind 0, of the character kind and of
// mark kinds.
const ElementCase kElementCases[] = {
    {"face", []() -> CSGPEntity* { return new CExFontFace("Arial"); }, true},
    {"size", []() -> CSGPEntity* { return new CExFontSize(12); }, true},
    {"back colour", []() -> CSGPEntity* { return new CExFontColorBack(0x00ff00, false); }, true},
    {"text colour", []() -> CSGPEntity* { return new CExFontColorText(0xff); }, true},
    {"cover colour", []() -> CSGPEntity* { return new CExFontColorCover(0xff); }, true},
    {"bold", []() -> CSGPEntity* { return new CExFontBold(1); }, true},
    {"italic", []() -> CSGPEntity* { return new CExFontItalic(1); }, true},
    {"aequilate", []() -> CSGPEntity* { return new CExFontAequilate(1); }, true},
    {"underline", []() -> CSGPEntity* { return new CExFontUnderline(1); }, true},
    {"scale", []() -> CSGPEntity* { return new CExFontScale(); }, true},
    {"interval", []() -> CSGPEntity* { return new CExFontInterval(2); }, true},
    {"position", []() -> CSGPEntity* { return new CExFontPosition(1); }, true},
    {"script", []() -> CSGPEntity* { return new CExFontScript(1); }, true},
    {"show style", []() -> CSGPEntity* { return new CExFontShowStyle(1); }, true},
    {"shadow", []() -> CSGPEntity* { return new CExFontShadow(); }, true},
    {"carve", []() -> CSGPEntity* { return new CExFontCarve(); }, true},
    {"underline colour", []() -> CSGPEntity* { return new CExFontColorUnderline(0xff); }, true},
    {"strike-out colour", []() -> CSGPEntity* { return new CExFontColorStrikeOut(0xff); }, true},
    {"token font", []() -> CSGPEntity* { return new CExFontParsing(); }, true},
    {"own token font", []() -> CSGPEntity* { return new CExFontParsingEat(); }, true},
    {"packet", []() -> CSGPEntity* { return new CExFontPacket(CExFontPacket::kTexterDefaults); }, true},
    {"end of bold", []() -> CSGPEntity* { return new CExFontEnd(kExKindFontBold); }, true},
    {"end of a token", []() -> CSGPEntity* { return new CExFontEnd(kExKindFontParsing); }, true},
    {"kindless mark", []() -> CSGPEntity* { return new KindlessMark(); }, false},
    {"word", []() -> CSGPEntity* { return new CExTextWord("a", 1); }, false},
    {"line feed", []() -> CSGPEntity* { return new CExTextLfNormal(); }, false},
    {"highlight", []() -> CSGPEntity* { return new CExTextHighlight(); }, false},
    {"password", []() -> CSGPEntity* { return new CExTextPasswordChar("*"); }, false},
    {"seat", []() -> CSGPEntity* { return new SeatElement(); }, false},
};

// The count by the class, as the texter's list holds it now.
int32_t WalkFontElements(CExTexter& texter)
{
    int32_t count = 0;
    for (CSGPEntity* element : TexterElementsOf(texter))
        count += dynamic_cast<CExFontBase*>(element) != nullptr ? 1 : 0;
    return count;
}

// Deletes a chain that was detached from a list (its outer links still point into it).
void DeleteChain(CSGPEntity* first, CSGPEntity* last)
{
    for (CSGPEntity* at = first;;) {
        // The next pointer and the comparison with last are taken before the delete, because the
        // element may not be touched afterwards. The chain must lead from first to last, or the
        // loop would run past it.
        CSGPEntity* next = at->GetNext();
        const bool done = at == last;
        delete at;
        if (done)
            break;
        at = next;
    }
}

// The element made by the case of the name.
CSGPEntity* MakeCase(const char* name)
{
    for (const ElementCase& c : kElementCases)
        if (std::strcmp(c.name, name) == 0)
            return c.make();
    // A name that is in no row gives null, which must not be passed on to a list.
    return nullptr;
}

} // namespace

// The table is checked against the class first, then IsFontElement against the table. Kind alone
// cannot decide: CExFontEnd is a font element and KindlessMark is none, yet both report 0.
TEST(CExTexterTest, FontElementTestAgreesWithTheClass)
{
    for (const ElementCase& c : kElementCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSGPEntity> element(c.make());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(dynamic_cast<CExFontBase*>(element.get()) != nullptr, c.font);
        EXPECT_EQ(CExTexter::IsFontElement(element.get()), c.font);
    }
    // An entity that is no text element, such as a list's terminator.
    CSGPEntity bare;
    EXPECT_FALSE(CExTexter::IsFontElement(&bare));
}

// The texter's count must equal a fresh walk after each step. It runs from 1 to 24 after the 29
// inserts, 23 of them font elements, then 27 with the moved list, 26 after the two detaches, 22,
// 26 and 22 as the run goes out, in and out, 24 with two more at the tail, 20 after the reset and
// 1 at the end.
TEST(CExTexterTest, FontCountFollowsInsertsDetachesMovesAndResets)
{
    CExTexter texter(true, false, 0);
    auto expectCountOfWalk = [&texter](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(texter.GetFontElementCount(), WalkFontElements(texter));
    };
    expectCountOfWalk("new");
    EXPECT_TRUE(texter.HasOnlyFontPacket());

    // One by one after the packet, so everything lands in the head before the row header.
    CSGPEntity* packet = texter.GetFontPacket();
    // Inserting directly behind the packet pushes the earlier elements on, so the head holds the
    // table in reverse, with the seat first and the face last.
    for (const ElementCase& c : kElementCases) {
        texter.InsertAfter(packet, c.make());
        expectCountOfWalk(c.name);
    }
    EXPECT_FALSE(texter.HasOnlyFontPacket());

    // A whole list moved in, after the row header.
    CSGPEntityList other;
    for (const char* name : {"bold", "word", "end of bold", "kindless mark", "size"})
        other.AddTail(MakeCase(name));
    texter.MoveAllAfter(texter.GetFirstRowHeader(), &other);
    expectCountOfWalk("list moved in");
    EXPECT_EQ(other.GetTerminator()->GetNext(), other.GetTerminator());

    // Single detaches of a font element and of another.
    CSGPEntity* tail = texter.GetTail(); // the moved-in size
    // Detach only unlinks the element, so it still has to be deleted here.
    texter.Detach(tail);
    delete tail;
    expectCountOfWalk("font element detached");
    tail = texter.GetTail(); // the kindless mark
    texter.Detach(tail);
    delete tail;
    expectCountOfWalk("mark detached");

    // A run of marks and font elements (the last ten inserted) moved from the head to the
    // end, then cut out for good.
    CSGPEntity* first = packet->GetNext();
    // Nine steps on from the first element make a run of ten. Four of them are font elements: own
    // token font, packet, end of bold and end of a token.
    CSGPEntity* last = first;
    for (int i = 0; i < 9; ++i)
        last = last->GetNext();
    texter.DetachRange(first, last);
    expectCountOfWalk("run detached");
    texter.InsertRangeAfter(texter.GetTail(), first, last);
    expectCountOfWalk("run inserted at the end");
    // The links inside the run survive a detach, which is why the same run could be inserted again
    // above and can now be deleted as a chain.
    texter.DetachRange(first, last);
    DeleteChain(first, last);
    expectCountOfWalk("run deleted");

    // The reset keeps the head: its font elements stay counted, the body's go.
    texter.AddTail(MakeCase("italic"));
    texter.AddTail(MakeCase("end of a token"));
    texter.ResetElements();
    expectCountOfWalk("reset");
    EXPECT_EQ(texter.GetTail(), texter.GetFirstRowHeader());

    // Everything but the packet taken out of the head again.
    while (packet->GetNext() != texter.GetFirstRowHeader()) {
        // The loop ends at the row header, which must stay in the list, and leaves the packet as
        // the only font element.
        CSGPEntity* next = packet->GetNext();
        texter.Detach(next);
        delete next;
    }
    expectCountOfWalk("head emptied");
    EXPECT_EQ(texter.GetFontElementCount(), 1);
    EXPECT_TRUE(texter.HasOnlyFontPacket());
}
