/*
 * Feeds text and documents into CExTexter and checks the elements built from them and the plain
 * text read back. AppendText takes a zero-terminated string and AddValueList a document of typed
 * values, both adding at the end, while AppendTextElements and AppendValueList take a position.
 * The helpers look only at the body, after the first row header, and turn it into readable pieces
 * or a byte string. The tests move from splitting characters, through paragraph format and
 * insertion points, to refused input, document types and a large random round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GP/IGPDocument.h"
#include "common/graphics/CGPBrush.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/painting/styles/CGPBorderPens.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/support/TexterDoubles.h"

namespace {

// Starts behind the first row header, so an untouched texter gives an empty vector and index 0 is
// the first added element.
std::vector<CSGPEntity*> BodyOf(CExTexter& texter)
{
    std::vector<CSGPEntity*> body;
    CSGPEntity* terminator = texter.GetTerminator();
    for (CSGPEntity* at = texter.GetFirstRowHeader()->GetNext(); at != terminator; at = at->GetNext())
        body.push_back(at);
    return body;
}

std::string BuiltPlainText(CExTexter& texter)
{
    CLQString text;
    texter.GetTextOf(text);
    // Built from pointer and length, so the comparison covers the whole text and does not stop at
    // a zero byte.
    return std::string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

// The bytes of each word of the body, "<cr>", "<lf>" and so on for the others.
std::vector<std::string> Pieces(CExTexter& texter)
{
    std::vector<std::string> pieces;
    for (CSGPEntity* element : BodyOf(texter)) {
        // This test comes first, so the marks below keep their names only as long as their classes
        // do not derive from CExTextWord. Both line feed classes give the same piece, which suits
        // plain and rich texters alike.
        if (auto* word = dynamic_cast<CExTextWord*>(element))
            pieces.emplace_back(word->GetBytes());
        else if (dynamic_cast<CExTextWordCr*>(element) != nullptr)
            pieces.emplace_back("<cr>");
        else if (dynamic_cast<CExTextLfNormal*>(element) != nullptr || dynamic_cast<CExTextLfRich*>(element))
            pieces.emplace_back("<lf>");
        else if (dynamic_cast<CExTextWordPrefix*>(element) != nullptr)
            pieces.emplace_back("<prefix>");
        else if (dynamic_cast<CExTextWordTab*>(element) != nullptr)
            pieces.emplace_back("<tab>");
        else if (dynamic_cast<CExTextWordBlank*>(element) != nullptr)
            pieces.emplace_back("<blank>");
        else
            pieces.emplace_back("kind " + std::to_string(element->GetKind()));
    }
    return pieces;
}

// Counts the calls of the content-changed hook.
class ChangeCountingTexter final : public CExTexter
{
public:
    ChangeCountingTexter(bool refuse) : CExTexter(true, false, 0), m_refuse(refuse) {}
    bool IsInputRefused() override { return m_refuse; }
    void OnContentChanged() override { ++changes; }
    int changes = 0;

private:
    bool m_refuse;
};

} // namespace

TEST(TexterBuildingTest, PlainTextBecomesOneElementPerCharacter)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<std::string> pieces;
    };
    // A complete UTF-8 sequence becomes one element. If a lead byte lacks its continuation bytes,
    // it stands alone and the reading goes on at the very next byte: E2 28 A1 gives three
    // elements, and C3 C3 A9 gives C3 and then the whole character C3 A9. No byte is lost, so the
    // plain text equals the input.
    const Case cases[] = {
        {"carriage return and line feed", "a\r\nb", {"a", "<cr>", "<lf>", "b"}},
        {"tab and blank", "\t x", {"<tab>", "<blank>", "x"}},
        {"two-byte character", "\xC3\xA9", {"\xC3\xA9"}},
        {"three-byte character", "\xE2\x82\xAC", {"\xE2\x82\xAC"}},
        {"four-byte character", "\xF0\x9F\x98\x80", {"\xF0\x9F\x98\x80"}},
        {"lead byte at the end", "x\xC3", {"x", "\xC3"}},
        {"lead byte before an ASCII byte", "\xE2\x28\xA1", {"\xE2", "(", "\xA1"}},
        {"four-byte sequence cut short", "\xF0\x9F", {"\xF0", "\x9F"}},
        {"stray continuation bytes", "\x80\xBF", {"\x80", "\xBF"}},
        {"bytes that start nothing", "\xF8\xFF", {"\xF8", "\xFF"}},
        {"two-byte lead before a lead", "\xC3\xC3\xA9", {"\xC3", "\xC3\xA9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CExTexter texter(true, false, 0);
        texter.AppendText(c.text, 0);
        EXPECT_EQ(Pieces(texter), c.pieces);
        EXPECT_EQ(BuiltPlainText(texter), c.text);
        EXPECT_TRUE(texter.IsModified(1));
    }
}

// Prefix characters turn into marks that add nothing to the plain text. A doubled one is not
// joined into a literal character: "&&x" gives two marks and reads back as "x". Without a prefix,
// '&' is an ordinary character.
TEST(TexterBuildingTest, PrefixCharactersBecomePrefixMarks)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> pieces;
        const char* plain;
    };
    const Case cases[] = {
        {"&&x", {"<prefix>", "<prefix>", "x"}, "x"},
        {"&File", {"<prefix>", "F", "i", "l", "e"}, "File"},
        {"a&", {"a", "<prefix>"}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CExTexter texter(true, false, '&');
        texter.AppendText(c.text, 0);
        EXPECT_EQ(Pieces(texter), c.pieces);
        EXPECT_EQ(BuiltPlainText(texter), c.plain);
    }
    CExTexter withoutPrefix(true, false, 0);
    withoutPrefix.AppendText("&x", 0);
    EXPECT_EQ(BuiltPlainText(withoutPrefix), "&x");
}

// A new line feed takes over the format of the paragraph it follows: alignment, indent, spacing,
// border, shading, tabs and bullet. The values set here differ from one another where possible, so
// mixed-up fields show.
TEST(TexterBuildingTest, RichLineFeedContinuesTheLastParagraph)
{
    RefPtr<FakeBitmap> placer =
        MakeRef<FakeBitmap>("IGPBitmap"); // any counted object stands in for the placed object
    CExTexter texter(true, true, 0);
    texter.AppendText("first", 0);
    texter.AppendText("\n", 0);
    auto* last = dynamic_cast<CExTextLfRich*>(texter.GetTail());
    ASSERT_NE(last, nullptr);
    auto* border = new CGPBorderPens(1);
    auto* shading = new CGPBrush(0xff112233U);
    last->SetAlign(1, 3);
    last->SetIndent(2, 2);
    last->SetSpacing(1, 5);
    last->SetBorder(border);
    last->SetShading(shading);
    last->SetOpenshut(1);
    last->SetTab(30, 2, 1);
    last->SetBulletType(4);
    last->SetPlacer(placer.Get());
    // One reference is the test's own from the construction and one belongs to the line feed.
    EXPECT_EQ(border->GetRefCount(), 2);

    texter.AppendText("x\n", 0);
    auto* made = dynamic_cast<CExTextLfRich*>(texter.GetTail());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, last);
    EXPECT_EQ(made->GetAlign(1), 3);
    EXPECT_EQ(made->GetAlign(0), 3);
    EXPECT_EQ(made->GetIndent(2), 2);
    EXPECT_EQ(made->GetSpacing(1), 5);
    EXPECT_EQ(made->GetBorder(), border);
    // The third reference belongs to the new line feed, so the pens are shared and not copied.
    EXPECT_EQ(border->GetRefCount(), 3);
    EXPECT_EQ(made->GetShading(), shading);
    EXPECT_EQ(made->GetTabWidth(), 30);
    EXPECT_EQ(made->GetTabMode(), 2);
    EXPECT_EQ(made->GetTabStyle(), 1);
    EXPECT_EQ(made->GetBulletType(), 4);
    EXPECT_TRUE(made->IsHangingBullet());
    EXPECT_TRUE(made->KeepsHeader());
    // The open state and the placed object stay with the earlier paragraph; they are not taken
    // over.
    EXPECT_EQ(made->GetOpenshut(), 0);
    EXPECT_EQ(made->GetPlacer(), nullptr);
    // Gives back the test's own references; the line feeds still hold theirs until the texter
    // goes.
    border->Release();
    shading->ReleaseShared();
}

// In single-line mode no paragraph header is found, so the line feed gets the alignment 1 of a new
// paragraph and not the 3 of the first row header. The multi-line texter below is the contrast:
// its line feed takes over the 2.
TEST(TexterBuildingTest, RichLineFeedWithoutModelIsANewParagraph)
{
    CExTexter single(true, true, 0);
    auto* first = dynamic_cast<CExTextSpliterRich*>(single.GetFirstRowHeader());
    ASSERT_NE(first, nullptr);
    first->SetAlign(1, 3);
    single.SetSingleLine(true);
    single.AppendText("a\nb", 0);
    auto* made = dynamic_cast<CExTextLfRich*>(BodyOf(single)[1]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAlign(1), 1);
    EXPECT_EQ(made->GetAlign(0), 3);
    EXPECT_TRUE(made->IsHangingBullet());
    EXPECT_TRUE(made->KeepsHeader());

    CExTexter multi(true, true, 0);
    dynamic_cast<CExTextSpliterRich*>(multi.GetFirstRowHeader())->SetAlign(1, 2);
    multi.AppendText("a\n", 0);
    EXPECT_EQ(dynamic_cast<CExTextLfRich*>(multi.GetTail())->GetAlign(1), 2);
}

TEST(TexterBuildingTest, TextGoesAfterTheInsertionPointOfTheTarget)
{
    CExTexter texter(true, false, 0);
    texter.AppendText("ad", 0);
    CSGPEntity* a = BodyOf(texter)[0];
    // Inserted after a, the text keeps its order, and the returned element is the last one made,
    // c, whose next element is d.
    CSGPEntity* last = texter.AppendTextElements(a, "bc", nullptr, nullptr, 0);
    EXPECT_EQ(BuiltPlainText(texter), "abcd");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetNext(), BodyOf(texter)[3]);

    // With a target list given, the elements go there and the texter's own text must stay as it
    // was.
    CSGPEntityList separate;
    texter.AppendTextElements(nullptr, "xy", &separate, nullptr, 0);
    CLQString text;
    for (CSGPEntity* at = separate.GetTerminator()->GetNext(); !separate.IsTerminator(at); at = at->GetNext())
        at->AppendText(text);
    EXPECT_STREQ(text.GetText(), "xy");
    EXPECT_EQ(BuiltPlainText(texter), "abcd");
}

// Refusal must stop text and documents alike, without a change notice. When input is accepted
// there is one notice per call, not per element: "abc" makes three elements but raises the count
// by one.
TEST(TexterBuildingTest, RefusedInputAddsNothing)
{
    ChangeCountingTexter refusing(true);
    refusing.AppendText("abc", 0);
    EXPECT_TRUE(refusing.IsEmpty());
    EXPECT_EQ(refusing.changes, 0);
    DocumentDouble document;
    document.AddText(kGPDocHighText, "xy");
    refusing.AddValueList(&document, 0);
    EXPECT_TRUE(refusing.IsEmpty());

    ChangeCountingTexter accepting(false);
    accepting.AppendText("abc", 0);
    EXPECT_EQ(accepting.changes, 1);
    accepting.AddValueList(&document, 0);
    EXPECT_EQ(accepting.changes, 2);
}

TEST(TexterBuildingTest, DocumentsBecomeElements)
{
    RefPtr<FakeBitmap> bitmap = MakeRef<FakeBitmap>("IGPBitmap");
    struct Item
    {
        int32_t type;
        // Holds a plain number or the address of a text or picture, depending on the type.
        uintptr_t value;
    };
    struct Case
    {
        const char* name;
        std::vector<Item> items;
        std::vector<int32_t> kinds;
        const char* plain;
    };
    const auto text = [](const char* t) { return reinterpret_cast<uintptr_t>(t); };
    // Types without an element, null pointers and empty high text are skipped without stopping the
    // reading. High text gives one element of kind 37 per byte and adds nothing to the plain text,
    // so only "\r\n" remains in the last row. The picture is cast to IGPBitmap before it becomes a
    // number, since a cast to a base class can change the address.
    const Case cases[] = {
        {"bold then text", {{kGPDocBold, 1}, {kGPDocText, text("ab")}}, {6, 36, 36}, "ab"},
        {"null picture", {{kGPDocPicture, 0}}, {}, ""},
        {"picture",
         {{kGPDocPicture, reinterpret_cast<uintptr_t>(static_cast<IGPBitmap*>(bitmap.Get()))}},
         {39},
         ""},
        {"types without a row",
         {{kGPDocFi, 1}, {kGPDocD, 7}, {kGPDocFp, 3}, {kGPDocNumber, 1}, {99, 5}, {-1, 0}},
         {},
         ""},
        {"null texts",
         {{kGPDocText, 0}, {kGPDocFontFace, 0}, {kGPDocHighText, 0}, {kGPDocHighText, text("")}},
         {},
         ""},
        {"every attribute",
         {{kGPDocFontFace, text("Arial,Symbol")},
          {kGPDocFontSize, 0x12c},
          {kGPDocBackColor, 0xff00ff00U},
          {kGPDocTextColor, 0xff0000ffU},
          {kGPDocFu, 0xff}},
         {1, 2, 3, 4, 9},
         ""},
        {"high characters",
         {{kGPDocHighText, text("\x81\x40")}, {kGPDocText, text("\r\n")}},
         {37, 37, 36, 36},
         "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentDouble document;
        for (const Item& item : c.items)
            document.AddNumber(item.type, item.value);
        CExTexter texter(true, false, 0);
        texter.AddValueList(&document, 0);
        std::vector<int32_t> kinds;
        for (CSGPEntity* element : BodyOf(texter))
            kinds.push_back(element->GetKind());
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(BuiltPlainText(texter), c.plain);
    }
}

TEST(TexterBuildingTest, DocumentAttributesKeepTheirValues)
{
    DocumentDouble document;
    document.AddText(kGPDocFontFace, ",Symbol");
    document.AddNumber(kGPDocFontSize, 300);
    document.AddNumber(kGPDocBackColor, 255);
    document.AddNumber(kGPDocFu, 0xfe);
    document.AddText(kGPDocHighText, "\xff");
    CExTexter texter(true, false, 0);
    texter.AddValueList(&document, 0);
    const std::vector<CSGPEntity*> body = BodyOf(texter);
    ASSERT_EQ(body.size(), 5U);
    auto* face = dynamic_cast<CExFontFace*>(body[0]);
    ASSERT_NE(face, nullptr);
    // The text is split at the comma. With nothing before it the first face stays null, and the
    // value, an address stored as a number, then leads to "Tahoma".
    EXPECT_EQ(face->GetFace(), nullptr);
    EXPECT_STREQ(face->GetFace2(), "Symbol");
    EXPECT_STREQ(reinterpret_cast<const char*>(static_cast<uintptr_t>(face->GetValue())), "Tahoma");
    // The size keeps its low eight bits: 300 - 256 = 44. In the same way 0xfe is read below as a
    // signed byte, -2, and the high character 0xff has the code 255 but the value -1.
    EXPECT_EQ(body[1]->GetValue(), 44);
    EXPECT_EQ(body[2]->GetValue(), 255);
    EXPECT_EQ(body[2]->GetValue2(), 0);
    EXPECT_EQ(body[3]->GetValue(), -2);
    EXPECT_EQ(body[4]->GetCharCode(), 0xff);
    EXPECT_EQ(body[4]->GetValue(), -1);
}

// Elements must follow one another from the given position. If they were all put directly after a,
// the document would come out reversed.
TEST(TexterBuildingTest, DocumentInsertedInTheMiddleKeepsItsOrder)
{
    CExTexter texter(true, false, 0);
    texter.AppendText("az", 0);
    DocumentDouble document;
    document.AddNumber(kGPDocBold, 1);
    document.AddText(kGPDocText, "bc");
    document.AddNumber(kGPDocBold, 0);
    document.AddText(kGPDocText, "d");
    texter.AppendValueList(BodyOf(texter)[0], &document, 0);
    std::vector<int32_t> kinds;
    for (CSGPEntity* element : BodyOf(texter))
        kinds.push_back(element->GetKind());
    EXPECT_EQ(kinds, (std::vector<int32_t>{36, 6, 36, 36, 6, 36, 36}));
    EXPECT_EQ(BuiltPlainText(texter), "abcdz");
}

TEST(TexterBuildingTest, RandomBytesComeBackWhole)
{
    std::mt19937 random(92);
    // Zero is left out because AppendText reads a zero-terminated string and would stop there. The
    // fixed seed repeats the same bytes with a given standard library.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text(1 << 20, '\0');
    for (char& c : text)
        c = static_cast<char>(byte(random));
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich" : "plain");
        // The prefix must be 0, or random prefix characters would vanish from the text read back.
        CExTexter texter(true, rich, 0);
        texter.AppendText(text.c_str(), 0);
        EXPECT_EQ(BuiltPlainText(texter), text);
        CountingSaver saver;
        texter.SaveTo(&saver);
        EXPECT_EQ(saver.begins, 1U);
        EXPECT_EQ(saver.closes, 1U);
        // Only a lower bound, so that whatever else the saver counts as text does not matter.
        EXPECT_GE(saver.textBytes, text.size());
        texter.ResetElements();
        EXPECT_TRUE(texter.IsEmpty());
    }
}
