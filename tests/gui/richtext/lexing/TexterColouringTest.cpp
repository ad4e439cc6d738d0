#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"
#include "common/graphics/CGPFont.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/EditSupport.h"
#include "gui/richtext/elements/CExMarkPool.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/lexing/TokenMarks.h"
#include "gui/richtext/support/PassDoubles.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "parsing/interpret/CLQInterpretRobot.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"

namespace texter_colouring_test {

// Numbers (1), names (2), the keyword "let" (3) and blanks (4).
class TinyLanguage final : public CLQInterpretRobot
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

TinyLanguage& Tiny()
{
    static TinyLanguage* robot = new TinyLanguage();
    return *robot;
}

CBDXmlRobot& Xml()
{
    static CBDXmlRobot* robot = new CBDXmlRobot();
    return *robot;
}

RefPtr<CExTexterParsing> TinyColouring()
{
    return RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(new CLQInterpretBase(&Tiny()), 1));
}

RefPtr<CExTexterParsing> XmlColouring()
{
    return RefPtr<CExTexterParsing>::Adopt(
        new CExTexterParsing(new CBDXmlParser(nullptr, &Xml(), nullptr), 1));
}

// A texter whose host hands it a colouring object.
class ColouredTexter final : public CExTexter
{
public:
    ColouredTexter(bool editable, CExTexterParsing* parsing)
        : CExTexter(editable, false, '\0'), m_parsing(parsing)
    {
    }
    CExTexterParsing* GetTextParsing() override { return m_parsing.Get(); }
    void InsertAfter(CSGPEntity* position, CSGPEntity* entity) override
    {
        ++inserts;
        CExTexter::InsertAfter(position, entity);
    }

    int64_t inserts = 0; // calls of InsertAfter, each noting a change

private:
    RefPtr<CExTexterParsing> m_parsing;
};

// The text with its marks: a token font as "{", its end as "}", plain marks as "[" and "]".
std::string Marked(CExTexter& texter)
{
    std::string text;
    for (CSGPEntity* at = texter.GetFirstRowHeader()->GetNext(); !texter.IsTerminator(at);
         at = at->GetNext()) {
        if (dynamic_cast<CExFontParsing*>(at) != nullptr)
            text += '{';
        else if (auto* end = dynamic_cast<CExFontEnd*>(at);
                 end != nullptr && end->GetClosedKind() == kExKindFontParsing)
            text += '}';
        else if (dynamic_cast<CExTextTokenBegin*>(at) != nullptr)
            text += '[';
        else if (dynamic_cast<CExTextTokenEnd*>(at) != nullptr)
            text += ']';
        else if (auto* word = dynamic_cast<CExTextWord*>(at); word != nullptr)
            text += word->GetBytes();
        else if (at->GetCharCode() != 0)
            text += static_cast<char>(at->GetCharCode());
    }
    return text;
}

// The marks a fresh colouring of the same text makes.
std::string FreshlyMarked(CExTexterParsing* parsing, const std::string& text)
{
    ColouredTexter fresh(false, parsing);
    fresh.AppendText(text.c_str(), 0);
    return Marked(fresh);
}

TEST(TexterColouringTest, TokensGetTheirFontByNameThenByNumber)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    ASSERT_NE(parsing->GetTokenFont(3, true), nullptr);
    EXPECT_EQ(parsing->GetFont("3#", false), parsing->GetTokenFont(3, false)) << "the numbered key";
    EXPECT_EQ(parsing->GetTokenFont(-65533, false), parsing->GetTokenFont(3, false)) << "16 bits unsigned";
    EXPECT_EQ(parsing->GetFont("nothing", false), nullptr);
    EXPECT_EQ(parsing->GetFont(nullptr, true), nullptr);
    ColouredTexter texter(false, parsing.Get());
    texter.AppendText("let x 12 let", 0);
    EXPECT_EQ(Marked(texter), "{let}[ ][x][ ][12][ ]{let}");
}

TEST(TexterColouringTest, ANamedFontWinsOverTheNumberedOne)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    CGPFont* named = parsing->GetFont("kw", true);
    CGPFont* numbered = parsing->GetTokenFont(3, true);
    ColouredTexter texter(false, nullptr);
    texter.AppendText("ab", 0);
    CSGPEntity* a = texter.GetFirstRowHeader()->GetNext();
    CSGPEntity* b = a->GetNext();
    CExTexterParser receiver(parsing.Get());
    struct Case
    {
        const char* name;
        CGPFont* font;
    };
    for (const Case c : {Case{"kw", named}, Case{"", numbered}, Case{"other", numbered}}) {
        SCOPED_TRACE(c.name);
        CSGPEntity* end = receiver.OnToken(&texter, 3, c.name, a, b);
        ASSERT_NE(end, nullptr);
        auto* font = dynamic_cast<CExFontParsing*>(a->GetPrevious());
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetFont(), c.font);
        EXPECT_EQ(end, b->GetNext());
        texter.DeleteTokenMark(font);
        texter.DeleteTokenMark(end);
    }
    EXPECT_EQ(receiver.OnToken(&texter, 3, "kw", nullptr, b), nullptr) << "a token without elements";
    EXPECT_EQ(receiver.OnToken(&texter, 3, "kw", a, nullptr), nullptr);
    EXPECT_EQ(Marked(texter), "ab");
}

TEST(TexterColouringTest, AnAppendRestartsAtTheLastTokenStart)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true);
    ColouredTexter texter(false, parsing.Get());
    texter.AppendText("let ab", 0);
    EXPECT_EQ(Marked(texter), "[let][ ]{ab}");
    texter.AppendText("cd 1", 0);
    EXPECT_EQ(Marked(texter), "[let][ ]{abcd}[ ][1]") << "the name goes on, its stale end is gone";
    texter.AppendText("2", 0);
    EXPECT_EQ(Marked(texter), FreshlyMarked(parsing.Get(), "let abcd 12"));

    // An insertion in the middle stops at the next token start of the earlier run.
    CSGPEntity* b = texter.GetFirstRowHeader();
    while (!texter.IsTerminator(b) &&
           (dynamic_cast<CExTextWord*>(b) == nullptr || static_cast<CExTextWord*>(b)->GetCodePoint() != 'b'))
        b = b->GetNext();
    ASSERT_FALSE(texter.IsTerminator(b));
    texter.AppendTextElements(b, "9", nullptr, nullptr, 0);
    EXPECT_EQ(Marked(texter), "[let][ ]{ab}[9]{cd}[ ][12]");
    EXPECT_EQ(Marked(texter), FreshlyMarked(parsing.Get(), "let ab9cd 12"));
}

TEST(TexterColouringTest, ATokenFontChangesOnlyWhatItSets)
{
    CGPFont token;
    token.SetTextColor(0xff0000ff);
    CGPFont current;
    current.SetBold(true);
    current.SetSize(14);
    CExFontParsing mark(&token);
    CExAttributeStacks stacks;
    mark.ApplyToFont(nullptr, &current, &stacks);
    EXPECT_EQ(current.GetTextColor(), 0xff0000ffU);
    EXPECT_TRUE(current.IsBold());
    EXPECT_EQ(current.GetSize(), 14);
}

TEST(TexterColouringTest, WithoutALexerTheTextStaysPlain)
{
    for (CExTexterParsing* parsing : {new CExTexterParsing("no such language", 1),
                                      new CExTexterParsing(static_cast<CLQInterpretBase*>(nullptr), 1)}) {
        RefPtr<CExTexterParsing> held = RefPtr<CExTexterParsing>::Adopt(parsing);
        EXPECT_FALSE(held->HasParser());
        EXPECT_EQ(held->GetCount(), 1);
        ColouredTexter texter(false, held.Get());
        texter.AppendText("let x", 0);
        EXPECT_EQ(Marked(texter), "let x");
        held->Parse(nullptr);
        held->Reset();
    }
}

TEST(TexterColouringTest, XmlTokensAreMarked)
{
    RefPtr<CExTexterParsing> parsing = XmlColouring();
    parsing->GetTokenFont(CBDXmlRobot::kName, true);
    ColouredTexter texter(false, parsing.Get());
    texter.AppendText("<b>x</b>", 0);
    EXPECT_EQ(Marked(texter), "[<]{b}[>]{x}[</]{b}[>]");
}

TEST(TexterColouringTest, TypingBackspaceAndUndoKeepAFreshColouring)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true);
    parsing->GetTokenFont(3, true);
    EditFixture fixture;
    fixture.texter = std::make_unique<ColouredTexter>(true, parsing.Get());
    fixture.Append("let ab 12");
    fixture.Layout();
    fixture.PlaceCaret(5);
    const auto step = [&](const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing.Get(), fixture.Text()));
        fixture.Layout();
    };
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    step("typed inside the name");
    ASSERT_TRUE(fixture.Texter().HandleChar("1"));
    step("typed a digit");
    EXPECT_EQ(fixture.Text(), "let ax1b 12");
    EXPECT_TRUE(fixture.Key(edit_keys::kBack).handled);
    step("first backspace");
    EXPECT_TRUE(fixture.Key(edit_keys::kBack).handled);
    step("second backspace");
    EXPECT_EQ(fixture.Text(), "let ab 12");
    for (int undo = 0; undo < 3; ++undo) {
        EXPECT_TRUE(fixture.Key(edit_keys::kZ, edit_keys::kCtrl).handled);
        step("undo");
    }
    EXPECT_EQ(fixture.Text(), "let axb 12");
    EXPECT_FALSE(fixture.Texter().SetFontOfSelection(kExKindFontParsing, 0, 0))
        << "the lexer owns token fonts";
}

// Random keystrokes, each at a random place: Backspace, Delete or one of the typed texts
// (one in choices - 2 of them typed). After each one the marks equal a fresh colouring of
// the same text.
void KeystrokesKeepAFreshColouring(EditFixture& fixture, CExTexterParsing* parsing,
                                   const std::vector<const char*>& typed, unsigned seed, int steps,
                                   unsigned choices)
{
    std::mt19937 random(seed);
    for (int step = 0; step < steps; ++step) {
        const int length = static_cast<int>(fixture.Text().size());
        fixture.PlaceCaret(static_cast<int>(random() % static_cast<unsigned>(length + 1)));
        const unsigned action = random() % choices;
        std::string what;
        if (action == 0) {
            (void)fixture.Key(edit_keys::kBack);
            what = "backspace";
        } else if (action == 1) {
            (void)fixture.Key(edit_keys::kDelete);
            what = "delete";
        } else {
            const char* text = typed[random() % typed.size()];
            (void)fixture.Texter().HandleChar(text);
            what = std::string("typed ") + text;
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) + " " + what +
                     " after " + std::to_string(fixture.CaretIndex()));
        ASSERT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing, fixture.Text()));
        fixture.Layout();
    }
}

// Keystrokes anywhere in an XML text, also where they break its scan.
TEST(TexterColouringTest, KeystrokesAnywhereKeepAFreshColouring)
{
    RefPtr<CExTexterParsing> parsing = XmlColouring();
    parsing->GetTokenFont(CBDXmlRobot::kName, true)->SetBold(true);
    parsing->GetTokenFont(CBDXmlRobot::kComment, true)->SetItalic(true);
    EditFixture fixture;
    fixture.texter = std::make_unique<ColouredTexter>(true, parsing.Get());
    fixture.Append("<a x=\"1\">text <!-- note --> &amp; <b/></a>\n<?pi data?> more");
    fixture.Layout();
    KeystrokesKeepAFreshColouring(
        fixture, parsing.Get(), {"<", ">", "/", "!", "-", "a", "b", " ", "\"", "=", "?", "&", ";", "1", "\n"},
        7, 400, 6);
}

// An XML text of about the given size: elements with quoted values, text with references,
// comments, character data and instructions, some of them longer than the lexer's look back.
std::string LongXml(size_t size)
{
    std::string text = "<?xml version=\"1.0\"?>\n<doc>\n";
    for (int item = 0; text.size() < size; ++item) {
        const std::string n = std::to_string(item);
        text += "  <item id=\"" + n + "\" kind='a b'>text &amp; more " + n + "</item>\n";
        if (item % 5 == 0)
            text += "  <!-- " + std::string(300, 'c') + " -->\n";
        if (item % 7 == 0)
            text += "  <![CDATA[ raw <b> " + std::string(40, 'd') + " ]]>\n";
        if (item % 9 == 0)
            text += "  <?pi data " + n + "?>\n";
    }
    return text + "</doc>\n";
}

RefPtr<CExTexterParsing> XmlColouringWithFonts()
{
    RefPtr<CExTexterParsing> parsing = XmlColouring();
    parsing->GetTokenFont(CBDXmlRobot::kName, true)->SetBold(true);
    parsing->GetTokenFont(CBDXmlRobot::kComment, true)->SetItalic(true);
    parsing->GetTokenFont(CBDXmlRobot::kQuote, true)->SetUnderline(1);
    parsing->GetTokenFont(CBDXmlRobot::kCdata, true)->SetTextColor(0xff00ff00U);
    return parsing;
}

// Keystrokes in a text longer than the lexer looks back, also ones that open or close
// comments, character data, quotes and instructions far from where the lexer restarts:
// after each one the marks equal a fresh colouring of the same text.
TEST(TexterColouringTest, KeystrokesInALongTextKeepAFreshColouring)
{
    RefPtr<CExTexterParsing> parsing = XmlColouringWithFonts();
    const std::vector<const char*> typed = {"<!--", "-->", "-", "<![CDATA[", "]]>", "]",   "\"",
                                            "'",    "<",   ">", "/",         "?>",  "<?",  "&",
                                            ";",    "a",   " ", "\n",        "=",   "&#x", "\r\n"};
    for (const unsigned seed : {3U, 11U}) {
        EditFixture fixture;
        fixture.texter = std::make_unique<ColouredTexter>(true, parsing.Get());
        fixture.Append(LongXml(1500).c_str());
        fixture.Layout();
        KeystrokesKeepAFreshColouring(fixture, parsing.Get(), typed, seed, 150, 5);
    }
}

// Edits where the lexer restarts inside a long token, where a token swallows the rest of
// the text, and where a scan that failed goes on again.
TEST(TexterColouringTest, EditsAroundLongTokensAndFailedScansKeepAFreshColouring)
{
    const std::string comment = "<a>x</a><!-- " + std::string(400, 'c') + " --><b>y</b>";
    const std::string tiny = "let " + std::string(300, 'a') + " 12 bb 34 cc";
    const std::string crlf = "<b/>\r\nne\nten";
    struct Case
    {
        const char* name;
        bool xml;
        const std::string* text;
        size_t caret;      // characters before the caret
        const char* typed; // null: Backspace
    };
    const Case cases[] = {
        {"a letter typed near a long comment's end", true, &comment, comment.size() - 12, "z"},
        {"the comment's closing dash taken back", true, &comment, comment.size() - 10, nullptr},
        {"the comment's opener broken", true, &comment, 10, nullptr},
        {"a comment opened before the others", true, &comment, 3, "<!--"},
        {"a quote opened in an element", true, &comment, 2, "\""},
        {"a line break of two characters taken back", true, &crlf, 6, nullptr},
        {"a letter typed in a name past the look back", false, &tiny, 200, "b"},
        {"a scan failing in the middle", false, &tiny, 305, "#"},
        {"a digit typed at the end", false, &tiny, tiny.size(), "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CExTexterParsing> parsing = c.xml ? XmlColouringWithFonts() : TinyColouring();
        parsing->GetTokenFont(2, true)->SetBold(true);
        EditFixture fixture;
        fixture.texter = std::make_unique<ColouredTexter>(true, parsing.Get());
        fixture.Append(c.text->c_str());
        fixture.Layout();
        fixture.PlaceCaret(static_cast<int>(c.caret));
        if (c.typed != nullptr) {
            ASSERT_TRUE(fixture.Texter().HandleChar(c.typed));
        } else {
            ASSERT_TRUE(fixture.Key(edit_keys::kBack).handled);
        }
        EXPECT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing.Get(), fixture.Text()));
        fixture.Layout();
        ASSERT_TRUE(fixture.Key(edit_keys::kBack).handled) << "and taken back";
        if (c.typed == nullptr) {
            ASSERT_TRUE(fixture.Texter().HandleChar("-")) << "and typed again";
        }
        EXPECT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing.Get(), fixture.Text()));
    }
}

// Counts the tokens the lexer hands on.
class CountingInterpret final : public CLQInterpretBase
{
public:
    explicit CountingInterpret(CLQInterpretRobot* robot) : CLQInterpretBase(robot) {}
    bool PutToken(int32_t, const char*, int32_t) override
    {
        ++tokens;
        return true;
    }
    int tokens = 0;
};

// A keystroke lexes again what lies between the token starts around it, the look back
// before it included, not the whole text; the marks the tokens keep stay the same objects.
TEST(TexterColouringTest, AKeystrokeLexesOnlyAroundTheCaret)
{
    auto* counting = new CountingInterpret(&Tiny());
    RefPtr<CExTexterParsing> parsing = RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(counting, 1));
    parsing->GetTokenFont(2, true)->SetBold(true);
    std::string text;
    for (int line = 0; line < 2000; ++line)
        text += "let ab 12 cd\n";
    EditFixture fixture;
    fixture.texter = std::make_unique<ColouredTexter>(true, parsing.Get());
    fixture.Append(text.c_str());
    fixture.Layout();
    const int wholeText = counting->tokens;
    std::vector<CSGPEntity*> before = fixture.Elements();
    fixture.PlaceCaret(13 * 1000 + 5); // inside "ab" of the 1001st line
    counting->tokens = 0;
    ASSERT_TRUE(fixture.Texter().HandleChar("x"));
    EXPECT_GT(counting->tokens, 0);
    EXPECT_LT(counting->tokens, wholeText / 50) << "tokens lexed again of " << wholeText;
    const std::vector<CSGPEntity*> after = fixture.Elements();
    std::sort(before.begin(), before.end());
    std::string made;
    for (CSGPEntity* element : after)
        if (!std::binary_search(before.begin(), before.end(), element))
            made += std::to_string(element->GetKind()) + " ";
    // Only what the marks next to the caret lost: the blank's end before, the name's font
    // and its end around the letter, the next blank's begin.
    EXPECT_EQ(made, std::to_string(kExKindTokenEnd) + " " + std::to_string(kExKindFontParsing) + " " +
                        std::to_string(kExKindWord) + " 0 " + std::to_string(kExKindTokenBegin) + " ");
    EXPECT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing.Get(), fixture.Text()));
    auto* engine = dynamic_cast<CExTextMultiLine*>(fixture.Texter().GetEngine());
    ASSERT_NE(engine, nullptr);
    fixture.Layout();
    EXPECT_TRUE(engine->WasLastLayoutPartial()) << "the layout breaks again only the changed paragraphs";

    counting->tokens = 0;
    ASSERT_TRUE(fixture.Key(edit_keys::kBack).handled);
    EXPECT_LT(counting->tokens, wholeText / 50);
    EXPECT_EQ(Marked(fixture.Texter()), FreshlyMarked(parsing.Get(), fixture.Text()));
    fixture.Layout();
    EXPECT_TRUE(engine->WasLastLayoutPartial());
}

TEST(TexterColouringTest, RandomBytesWithEveryFontKeyStayBalanced)
{
    RefPtr<CExTexterParsing> parsing = XmlColouring();
    for (int token = 0; token <= 21; ++token)
        parsing->GetTokenFont(token, true)->SetBold(true);
    std::mt19937 random(97);
    std::string bytes(1 << 20, ' ');
    for (char& byte : bytes)
        byte = static_cast<char>(1 + random() % 255);
    ColouredTexter texter(false, parsing.Get());
    texter.AppendText(bytes.c_str(), 0);
    int open = 0;
    for (CSGPEntity* at = texter.GetFirstRowHeader(); !texter.IsTerminator(at); at = at->GetNext()) {
        if (at->IsKindOf("token_begin"))
            ++open;
        else if (at->IsKindOf("token_end"))
            --open;
        ASSERT_GE(open, 0);
        ASSERT_LE(open, 1);
    }
    EXPECT_EQ(open, 0);
}

// The lexer reads the text in runs. Past the resume element a run ends before a begin mark,
// and a character after one that starts a token is left to SkipToChar, which ends the walk
// there, even when a push-back moved the walk back past the mark.
TEST(TexterColouringTest, RunsStopWhereTheEarlierRunsTokensHold)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    ColouredTexter texter(false, parsing.Get());
    texter.AppendText("let ab 12\n", 0);
    ASSERT_EQ(Marked(texter), FreshlyMarked(parsing.Get(), "let ab 12\n"));
    ASSERT_NE(Marked(texter).find("let][ "), std::string::npos) << Marked(texter);
    CSGPEntity* start = texter.GetTerminator()->GetNext();
    CSGPEntity* first = start;
    while (!IsLexCharacter(&texter, first))
        first = first->GetNext();
    CExTexterParser receiver(parsing.Get());
    CLQString text;
    int32_t codes[64] = {};
    CSGPEntity* elements[64] = {};
    int32_t ends[64] = {};
    {
        // Resuming at the end, the walk reads the whole text in one run.
        CSGPEntityTokenProvider provider(&texter, start, texter.GetTerminator(), &receiver);
        EXPECT_EQ(provider.ReadRun(&text, codes, elements, ends, 64, false), 10);
        EXPECT_STREQ(text.GetText(), "let ab 12\n");
        EXPECT_EQ(elements[0], first);
        EXPECT_EQ(codes[4], 'a');
        EXPECT_EQ(ends[4], 5);
    }
    struct Case
    {
        const char* name;
        int32_t pushBack; // of the blank after "let", read alone
    };
    for (const Case& c : {Case{"the blank ends the token", 0}, Case{"the blank is read again", 1}}) {
        text.Empty();
        CSGPEntityTokenProvider provider(&texter, start, first, &receiver);
        ASSERT_EQ(provider.ReadRun(&text, codes, elements, ends, 64, false), 3) << c.name;
        EXPECT_STREQ(text.GetText(), "let") << c.name;
        provider.Back(0);
        // Inside "let" the blank's begin mark ends no walk: it is read alone.
        EXPECT_EQ(provider.ReadRun(&text, codes, elements, ends, 64, true), 0) << c.name;
        ASSERT_TRUE(provider.SkipToChar()) << c.name;
        EXPECT_EQ(provider.GetChar(), ' ') << c.name;
        CSGPEntity* tokenFirst = nullptr;
        CSGPEntity* element = nullptr;
        provider.ReadChar(&text, &tokenFirst, &element);
        provider.ClearTokenStarted(); // "let" ends
        provider.Back(c.pushBack);
        if (c.pushBack == 0)
            continue; // the blank's token goes on past the earlier run's begin mark
        EXPECT_EQ(provider.ReadRun(&text, codes, elements, ends, 64, false), 0) << c.name;
        EXPECT_FALSE(provider.SkipToChar()) << c.name;
        EXPECT_TRUE(provider.HasMetEarlierRun()) << c.name;
    }
}

} // namespace texter_colouring_test

namespace texter_colouring_test {

TEST(TexterColouringTest, WordsReadAsTheirCodePoints)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        int length;
        int32_t code;
    };
    constexpr Case kCases[] = {
        {"ascii", "a", 1, 'a'},
        {"two bytes", "\xC3\xA9", 2, 0xE9},
        {"three bytes", "\xE2\x82\xAC", 3, 0x20AC},
        {"four bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
        {"broken", "\xC3x", 2, 0xC3},
        {"cut short", "\xE2\x82", 2, 0xE2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CExTextWord word(c.bytes, c.length);
        EXPECT_EQ(word.GetCodePoint(), c.code);
        EXPECT_EQ(word.GetCharCode(), 0) << "the character code of a word stays 0";
    }
}

// The lexer's marks go in without a change noted for each: an append notes a fixed number
// of changes, however many tokens it colours, and the layout still sees every mark.
TEST(TexterColouringTest, MarksGoInWithoutAChangeNotedEach)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true)->SetBold(true);
    // The insertions of an append beyond those of the same append uncoloured.
    const auto extraInserts = [&parsing](int lines) {
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "let ab 12 cd\n";
        int64_t inserts[2] = {};
        for (const bool coloured : {false, true}) {
            EditFixture fixture;
            auto texter = std::make_unique<ColouredTexter>(true, coloured ? parsing.Get() : nullptr);
            ColouredTexter* counted = texter.get();
            fixture.texter = std::move(texter);
            fixture.Append(text.c_str());
            if (coloured) {
                EXPECT_EQ(Marked(*counted), FreshlyMarked(parsing.Get(), text));
                int32_t fonts = 0;
                for (CSGPEntity* at = counted->GetTerminator()->GetNext(); !counted->IsTerminator(at);
                     at = at->GetNext())
                    fonts += CExTexter::IsFontElement(at) ? 1 : 0;
                EXPECT_EQ(counted->GetFontElementCount(), fonts);
            }
            inserts[coloured ? 1 : 0] = counted->inserts;
        }
        return inserts[1] - inserts[0];
    };
    const int64_t small = extraInserts(100);
    const int64_t large = extraInserts(400);
    EXPECT_EQ(large, small) << small << " more insertions for 100 lines, " << large << " for 400";
}

} // namespace texter_colouring_test

namespace texter_colouring_test {

// An append searches the font table once for each kind of token it meets (by name, then
// by number), however many tokens of that kind it colours.
TEST(TexterColouringTest, AnAppendSearchesTheFontsOncePerTokenKind)
{
    struct Case
    {
        const char* name;
        RefPtr<CExTexterParsing> (*colouring)();
        const char* unit;
        int64_t searches; // for any number of units: the kinds, none of them named
    };
    const Case kCases[] = {
        {"tiny", TinyColouring, "let ab 12 cd\n", 4},
        // "<", ">", "</", names, quotes, "=", references, blanks and comments.
        {"xml", XmlColouring, "<a k='v'>x &amp; y<!-- c --></a>\n", 9},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RefPtr<CExTexterParsing> parsing = c.colouring();
        for (const int32_t token : {int32_t{2}, int32_t{CBDXmlRobot::kName}, int32_t{CBDXmlRobot::kComment}})
            parsing->GetTokenFont(token, true)->SetBold(true);
        const auto searches = [&parsing, &c](int units) {
            std::string text;
            for (int unit = 0; unit < units; ++unit)
                text += c.unit;
            ColouredTexter texter(false, parsing.Get());
            const int64_t before = parsing->GetFontSearches();
            texter.AppendText(text.c_str(), 0);
            const int64_t made = parsing->GetFontSearches() - before;
            EXPECT_EQ(Marked(texter), FreshlyMarked(parsing.Get(), text));
            return made;
        };
        EXPECT_EQ(searches(50), c.searches);
        EXPECT_EQ(searches(200), c.searches);
    }
}

// A font made while a receiver is in use is found by the token numbers that found none.
TEST(TexterColouringTest, AFontMadeLaterIsFound)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    CExTexterParser receiver(parsing.Get());
    EXPECT_EQ(receiver.FontOf(2, "name"), nullptr);
    CGPFont* numbered = parsing->GetTokenFont(2, true);
    EXPECT_EQ(receiver.FontOf(2, "name"), numbered);
    CGPFont* named = parsing->GetFont("name", true);
    EXPECT_EQ(receiver.FontOf(2, "name"), named);
    EXPECT_EQ(receiver.FontOf(2, ""), numbered);
    EXPECT_EQ(receiver.FontOf(2 + 32, "name"), named) << "a token sharing the slot";
    EXPECT_EQ(receiver.FontOf(2 + 32, ""), nullptr);
}

} // namespace texter_colouring_test

namespace texter_colouring_test {

// Past the start of text that holds no mark, the walk looks at no element for an earlier
// run's marks: an append looks at the same few elements for any length of text, where a
// walk that is not told so looks at every element of every token.
TEST(TexterColouringTest, AWalkLooksForNoMarksInUnmarkedText)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true)->SetBold(true);
    struct Result
    {
        int64_t checks;
        std::string marked;
    };
    const auto walk = [&parsing](int lines, bool told) {
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "let ab 12 cd\n";
        ColouredTexter texter(false, nullptr);
        texter.AppendText(text.c_str(), 0);
        CSGPEntity* start = texter.GetTerminator()->GetNext();
        CExTexterParser receiver(parsing.Get());
        CSGPEntityTokenProvider provider(&texter, start, start, &receiver, told ? start : nullptr);
        parsing->Reset();
        parsing->Parse(&provider);
        provider.Finish();
        EXPECT_EQ(Marked(texter), FreshlyMarked(parsing.Get(), text));
        return Result{provider.GetMarkChecks(), Marked(texter)};
    };
    constexpr int64_t kElementsALine = 13;
    const Result toldSmall = walk(50, true);
    const Result toldLarge = walk(200, true);
    EXPECT_EQ(toldSmall.checks, 5) << "the font packet, the row header and \"let\"";
    EXPECT_EQ(toldLarge.checks, toldSmall.checks);
    const Result small = walk(50, false);
    const Result large = walk(200, false);
    EXPECT_EQ(large.checks - small.checks, 150 * kElementsALine);
    EXPECT_EQ(toldLarge.marked, large.marked);
}

// Text appended at the end of a coloured text takes out the marks its first tokens make
// stale, as before, however long it is.
TEST(TexterColouringTest, AppendedTextMarksAsAFreshRun)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true)->SetBold(true);
    struct Case
    {
        const char* name;
        const char* text;
        const char* appended;
    };
    constexpr Case kCases[] = {
        {"a name goes on", "let ab", "cd 12 ef"},
        {"a blank ends a name", "let ab", " 12 ef"},
        {"a keyword becomes a name", "x le", "tter 1"},
        {"a number goes on", "ab 1", "2 cd\nlet"},
        {"blanks join", "ab ", " \n cd"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ColouredTexter texter(false, parsing.Get());
        texter.AppendText(c.text, 0);
        texter.AppendText(c.appended, 0);
        const std::string whole = std::string(c.text) + c.appended;
        ColouredTexter plain(false, nullptr);
        plain.AppendText(whole.c_str(), 0);
        CSGPEntity* start = plain.GetTerminator()->GetNext();
        CExTexterParser receiver(parsing.Get());
        CSGPEntityTokenProvider provider(&plain, start, plain.GetTerminator(), &receiver);
        parsing->Reset();
        parsing->Parse(&provider);
        provider.Finish();
        EXPECT_EQ(Marked(texter), Marked(plain));
    }
}

} // namespace texter_colouring_test

namespace texter_colouring_test {

// An append's marks come a chunk of blocks at a time, not a heap block each, and the walk
// takes the pool's lock once a chunk, not once a mark.
TEST(TexterColouringTest, AnAppendTakesItsMarksAChunkAtATime)
{
    RefPtr<CExTexterParsing> parsing = TinyColouring();
    parsing->GetTokenFont(2, true)->SetBold(true);
    constexpr int64_t kMarksALine = 16; // eight tokens
    for (const int lines : {100, 400}) {
        SCOPED_TRACE(lines);
        std::string text;
        for (int line = 0; line < lines; ++line)
            text += "let ab 12 cd\n";
        ColouredTexter texter(false, parsing.Get());
        const int64_t left = CExMarkPool::GetBlocksLeft();
        const int64_t made = CExMarkPool::GetChunksMade();
        const uint64_t locks = CExMarkPool::GetLocksTaken();
        texter.AppendText(text.c_str(), 0);
        // The current chunk's rest, each new chunk, and what the walk left of the last.
        EXPECT_LE(CExMarkPool::GetLocksTaken() - locks,
                  static_cast<uint64_t>(CExMarkPool::GetChunksMade() - made) + 2);
        int64_t marks = 0;
        for (CSGPEntity* at = texter.GetTerminator()->GetNext(); !texter.IsTerminator(at); at = at->GetNext())
            marks += IsTokenMark(at) ? 1 : 0;
        EXPECT_EQ(marks, kMarksALine * lines);
        const int64_t beyond = marks - left;
        EXPECT_EQ(CExMarkPool::GetChunksMade() - made,
                  (beyond + CExMarkPool::kBlocksPerChunk - 1) / CExMarkPool::kBlocksPerChunk);
    }
}

} // namespace texter_colouring_test

namespace texter_colouring_test {

// A run reads what GetChar and ReadChar read one character at a time: words of one to four
// bytes, broken sequences, blanks, tabs, returns and line feeds, in runs of any length.
TEST(TexterColouringTest, RunsReadWhatCharactersReadOneByOne)
{
    const std::string bytes = "a\xC3\xA9 \t\r\n\xE2\x82\xAC\xF0\x9F\x98\x80x\xC3 z  \xE2\x82 q\n";
    ColouredTexter texter(false, nullptr);
    texter.AppendText(bytes.c_str(), 0);
    CSGPEntity* start = texter.GetTerminator()->GetNext();
    CExTexterParser receiver(nullptr);
    std::vector<int32_t> codes;
    std::vector<int32_t> ends;
    CLQString single;
    {
        CSGPEntityTokenProvider provider(&texter, start, texter.GetTerminator(), &receiver);
        while (provider.SkipToChar()) {
            codes.push_back(provider.GetChar());
            CSGPEntity* first = nullptr;
            CSGPEntity* element = nullptr;
            provider.ReadChar(&single, &first, &element);
            ends.push_back(single.GetLength());
            provider.Back(0);
        }
    }
    EXPECT_STREQ(single.GetText(), bytes.c_str());
    ASSERT_EQ(codes.size(), 19U);
    EXPECT_EQ(codes[1], 0xE9);
    EXPECT_EQ(codes[6], 0x20AC);
    EXPECT_EQ(codes[7], 0x1F600);
    EXPECT_EQ(codes[15], 0x82) << "a stray continuation byte";
    for (const int32_t capacity : {1, 3, 64}) {
        SCOPED_TRACE(capacity);
        CSGPEntityTokenProvider provider(&texter, start, texter.GetTerminator(), &receiver);
        CLQString text;
        std::vector<int32_t> runCodes;
        std::vector<int32_t> runEnds;
        int32_t runCodesBuffer[64] = {};
        CSGPEntity* elements[64] = {};
        int32_t runEndsBuffer[64] = {};
        for (int32_t read = 0; (read = provider.ReadRun(&text, runCodesBuffer, elements, runEndsBuffer,
                                                        capacity, false)) > 0;) {
            runCodes.insert(runCodes.end(), runCodesBuffer, runCodesBuffer + read);
            runEnds.insert(runEnds.end(), runEndsBuffer, runEndsBuffer + read);
            provider.Back(0);
        }
        EXPECT_STREQ(text.GetText(), bytes.c_str());
        EXPECT_EQ(runCodes, codes);
        EXPECT_EQ(runEnds, ends);
    }
}

} // namespace texter_colouring_test
