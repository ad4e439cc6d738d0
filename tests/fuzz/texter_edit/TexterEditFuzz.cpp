// Editing a texter: the first byte chooses an editable rich or plain, single- or multi-line
// texter, coloured by the XML lexer or not; every following pair of bytes is one action (a
// key with modifiers, a typed text, a press, a drag, a double click, an undo, a redo, a
// switch of the line mode, an object or paired mark added, a paragraph property set, a block
// or a block's end added), each followed by a layout and a draw. The caret and both selection ends must
// always be elements of the list, the text valid UTF-8 whenever every typed text was, the token marks of a
// coloured text paired and those a fresh colouring makes, and undoing every command then redoing them all
// must step the text back and forth through the same texts. With bits 0x24 of the first byte the texter
// starts with an XML document, and typed texts open and close its tokens. A layout that broke again only the
// paragraphs around an edit must decide what a whole layout decides. A block's seat is placed over a
// normalised area.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "GP/IGPTextObjectPlacer.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "gui/richtext/blocks/IGPTextBlock.h"
#include "gui/richtext/blocks/IGPTextUnblock.h"
#include "gui/richtext/document/CExTextLayoutRequest.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/richtext/embedded/Sections.h"
#include "gui/richtext/engines/CExTextMultiLine.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/lexing/TokenMarks.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/rows/CExTextRow.h"
#include "gui/richtext/rows/CExTextRows.h"
#include "gui/richtext/setters/CEtParagraphSeter.h"
#include "gui/richtext/support/RecordingSurface.h"
#include "gui/richtext/support/TableSurface.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "support/FuzzCheck.h"

namespace {

constexpr char kTarget[] = "texter_edit";

constexpr uint32_t kKeys[] = {
    0x7f000008, 0x7f00000d, 0x7f000023, 0x7f000024, 0x7f000025, 0x7f000026,
    0x7f000027, 0x7f000028, 0x7f00002e, 0x7f00005a, 0x7f000059, 'z',
};
constexpr const char* kTexts[] = {"a", "bc d", "\r\n", "\t", "\xc3\xa9", "\xe4\xb8\xad\xe6\x96\x87",
                                  " ", "xyz"};
// Typed into the XML document: what opens and closes its long tokens.
constexpr const char* kXmlTexts[] = {"<!--", "-->", "-",  "<![CDATA[", "]]>", "\"", "'", "<",  ">",
                                     "/",    "?>",  "<?", "&",         ";",   "a",  " ", "\n", "="};

std::string TextOf(CExTexter& texter)
{
    CLQString text;
    texter.GetTextOf(text);
    return std::string(text.GetText(), static_cast<size_t>(text.GetLength()));
}

bool IsValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (lead >= 0xf0 && lead <= 0xf4)
            length = 4;
        else if (lead >= 0xe0)
            length = 3;
        else if (lead >= 0xc2 && lead < 0xe0)
            length = 2;
        else if (lead >= 0x80)
            return false;
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A texter coloured by the XML lexer, with fonts for four tokens, or by the colouring of
// another such texter.
class XmlColouredTexter final : public CExTexter
{
public:
    XmlColouredTexter(bool rich, CBDXmlRobot* robot)
        : CExTexter(true, rich, '\0'), m_parsing(RefPtr<CExTexterParsing>::Adopt(new CExTexterParsing(
                                           new CBDXmlParser(nullptr, robot, nullptr), 1)))
    {
        for (const int32_t token :
             {CBDXmlRobot::kName, CBDXmlRobot::kLtag, CBDXmlRobot::kComment, CBDXmlRobot::kEchar})
            m_parsing->GetTokenFont(token, true)->SetBold(true);
    }
    explicit XmlColouredTexter(CExTexterParsing* parsing) : CExTexter(false, false, '\0'), m_parsing(parsing)
    {
    }
    CExTexterParsing* GetTextParsing() override { return m_parsing.Get(); }

private:
    RefPtr<CExTexterParsing> m_parsing;
};

// What the lexer reads of a texter and the marks it made: each character's code, and for
// each mark its kind with the token font it sets.
std::vector<uintptr_t> LexedOf(CExTexter& texter, std::string* characters)
{
    constexpr uintptr_t kCharacter = ~uintptr_t{0}; // no mark's kind
    std::vector<uintptr_t> lexed;
    CLQString piece;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
        if (IsLexCharacter(&texter, e)) {
            piece.Empty();
            e->AppendText(piece);
            if (characters != nullptr && piece.GetText() != nullptr)
                characters->append(piece.GetText());
            lexed.push_back(kCharacter);
        } else if (IsTokenMark(e)) {
            auto* font = dynamic_cast<CExFontParsing*>(e);
            lexed.push_back(static_cast<uintptr_t>(e->GetKind()) << 1 | (IsTokenBegin(e) ? 1 : 0));
            lexed.push_back(reinterpret_cast<uintptr_t>(font != nullptr ? font->GetFont() : nullptr));
        }
    }
    return lexed;
}

// The marks equal those a fresh colouring of the same characters makes.
bool IsFreshlyColoured(CExTexter& texter)
{
    std::string characters;
    const std::vector<uintptr_t> lexed = LexedOf(texter, &characters);
    XmlColouredTexter fresh(texter.GetTextParsing());
    fresh.AppendText(characters.c_str(), 0);
    return LexedOf(fresh, nullptr) == lexed;
}

// An XML document longer than the lexer looks back, with a comment over several lines,
// character data, an instruction and quoted values.
std::string XmlDocument()
{
    return "<?xml version=\"1.0\"?>\n<doc a=\"1\" b='x y'>\n<!-- " + std::string(120, 'c') + "\n" +
           std::string(150, 'm') +
           " -->\n<![CDATA[ raw <b> ]]>\n<?pi data?>\n<i>text &amp; more</i>\n</doc>\n";
}

CBDXmlRobot& XmlRobot()
{
    static CBDXmlRobot* robot = new CBDXmlRobot();
    return *robot;
}

// Every token start is followed by its end before the next start.
bool MarksArePaired(CExTexter& texter)
{
    int open = 0;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
        if (e->IsKindOf("token_begin"))
            ++open;
        else if (e->IsKindOf("token_end"))
            --open;
        if (open < 0 || open > 1)
            return false;
    }
    return open == 0;
}

void AddMark(CExTexter& texter, uint8_t argument)
{
    switch (argument % 8) {
    case 0:
        texter.AddHyperLink("link", argument & 3, "http://x");
        break;
    case 1:
        texter.AddTabSetting(argument, argument % 4, argument % 8);
        break;
    case 2:
        texter.AddTabSettingEnd();
        break;
    case 3:
        texter.AddPasswordChar((argument & 0x10) != 0 ? "*" : "", (argument & 0x20) != 0);
        break;
    case 4:
        texter.AddPasswordEnd();
        break;
    case 5:
        if (CExTextOpenshutExpand* button =
                texter.AddOpenshut(nullptr, (argument & 1) != 0 ? -1 : argument, false, 0))
            button->StoreOpenState((argument & 2) != 0);
        break;
    case 6:
        texter.AddOpenshutEnd(0);
        break;
    default:
        texter.AddPauseDistribute((argument & 1) != 0, 0);
        texter.AddPauseInterval((argument & 2) != 0, 0);
        break;
    }
}

void SetParagraph(CExTexter& texter, uint8_t argument)
{
    IGPTextParaSeter* seter = CreateCurrentParagraphSeter(&texter);
    if (seter == nullptr)
        return;
    const int index = argument % 6;
    switch ((argument / 8) % 6) {
    case 0:
        seter->SetAlign(argument & 1, argument % 5);
        break;
    case 1:
        seter->SetIndents(index, static_cast<int8_t>(argument));
        break;
    case 2:
        seter->StepIndent(index, (argument & 1) != 0);
        break;
    case 3:
        seter->SetSpacing(index, argument);
        break;
    case 4:
        seter->SetTabWidth(argument);
        break;
    default:
        seter->NewBorder();
        seter->SetBorderSide(index, argument & 1);
        break;
    }
    seter->Destroy();
}

// The two highest action bytes add a block and a block's end; no seed or kept input used
// them for the mouse actions they stood for before.
constexpr uint8_t kActionBlock = 254;
constexpr uint8_t kActionUnblock = 255;

void AddBlockMark(CExTexter& texter, uint8_t action, uint8_t argument)
{
    const RefPtr<IGPWidgetSeatImpl> seat =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    const uint8_t margin = (argument & 0x80) != 0 ? 255 : argument % 4;
    if (action == kActionBlock) {
        if (IGPTextBlock* block = texter.AddBlock(seat.Get(), 0); block != nullptr) {
            block->SetPlacement(argument % 4);
            block->SetFixedRight((argument & 4) != 0);
            block->SetWidth(argument & 0xf0, (argument & 8) != 0);
            block->SetGap(argument);
            block->SetMargins(margin, margin / 2, margin, margin / 3);
        }
        return;
    }
    const RefPtr<IGPWidgetSeatImpl> object =
        RefPtr<IGPWidgetSeatImpl>::Adopt(new IGPWidgetSeatImpl(nullptr, 1));
    if (IGPTextUnblock* end = texter.AddUnblock((argument & 1) != 0 ? seat.Get() : nullptr,
                                                (argument & 2) != 0 ? object.Get() : nullptr, 0);
        end != nullptr) {
        end->SetPlacement((argument / 4) % 4);
        end->SetWidth(argument & 0xf0, (argument & 8) != 0);
        end->SetMargins2(margin, margin);
    }
}

// Places nothing; checks that every area handed over is normalised.
class CheckingPlacer final : public IGPTextObjectPlacer
{
public:
    void Notify(uintptr_t) override {}
    void OnLayoutStart() override {}
    uintptr_t NextPlaced(uintptr_t*) override { return 0; }
    uintptr_t Resolve(uintptr_t identifier) override { return identifier; }
    bool AcceptsNow(IQXVObject*) override { return true; }
    void GetRect(uintptr_t, CGPRect*) override {}
    void SetRect(uintptr_t, const CGPRect* rect) override
    {
        FuzzCheck(rect != nullptr && rect->left <= rect->right && rect->top <= rect->bottom, kTarget,
                  "a block's area is not normalised");
    }
    void MoveAll(int32_t, int32_t) override {}
    void Measure(IQXVObject*, IQXVObject*, const CGPPoint*, int32_t*, int32_t*, uint8_t*) override {}
    void Place(IQXVObject*, int32_t, int32_t, int32_t) override {}
};

bool IsInList(CExTexter& texter, CSGPEntity* element)
{
    if (element == nullptr)
        return true;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        if (e == element)
            return true;
    return false;
}

// The rows as a layout left them: the place of the first element in the list, top, height
// and width of each, then the extent. Places, since a layout makes its automatic line feeds
// anew.
std::vector<intptr_t> RowsOf(CExTexter& texter, CExTextMultiLine& engine)
{
    std::unordered_map<CSGPEntity*, intptr_t> places;
    intptr_t place = 0;
    for (CSGPEntity* e = texter.GetTerminator()->GetNext(); !texter.IsTerminator(e); e = e->GetNext())
        places[e] = ++place;
    std::vector<intptr_t> rows;
    CExTextRows* list = engine.GetRows();
    CSGPEntity* entry = list->GetTerminator();
    do {
        if (auto* row = dynamic_cast<CExTextRow*>(entry); row != nullptr) {
            const auto found = places.find(row->GetFirstElement());
            rows.push_back(found != places.end() ? found->second : -1);
            rows.push_back(row->GetTop());
            rows.push_back(row->GetRowHeight());
            rows.push_back(row->GetWidth());
        }
        entry = entry->GetNext();
    } while (entry != list->GetTerminator());
    int32_t width = 0;
    int32_t height = 0;
    engine.GetExtent(&width, &height);
    rows.push_back(width);
    rows.push_back(height);
    return rows;
}

void LayOutAndDraw(CExTexter& texter, int32_t width)
{
    TableSurface measuring;
    CheckingPlacer placer;
    CExTextLayoutRequest request;
    request.placer = &placer;
    request.availableWidth = width;
    request.minimumRowHeight = 1;
    request.surface = &measuring;
    texter.Layout(&measuring, &request, width);
    if (auto* engine = dynamic_cast<CExTextMultiLine*>(texter.GetEngine());
        engine != nullptr && engine->WasLastLayoutPartial()) {
        const std::vector<intptr_t> partial = RowsOf(texter, *engine);
        texter.GetChanges().NoteWhole();
        texter.Layout(&measuring, &request, width);
        FuzzCheck(RowsOf(texter, *engine) == partial, kTarget, "a partial layout differs from a whole one");
    }
    RecordingSurface recording;
    CGPFont4Edit font;
    CEtDrawInfo record(CGPRect(0, 0, width, 200), nullptr, nullptr, nullptr, 0, 0);
    record.m_font = &font;
    texter.GetEngine()->Draw(&texter, &recording, &record);
}

void CheckAnchors(CExTexter& texter)
{
    CExEditState* state = texter.GetEditState();
    if (state == nullptr)
        return;
    FuzzCheck(IsInList(texter, state->GetCaret().GetElement()), kTarget, "the caret left the list");
    FuzzCheck(IsInList(texter, state->GetSelection().GetFirst()), kTarget,
              "the selection's first left the list");
    FuzzCheck(IsInList(texter, state->GetSelection().GetLast()), kTarget,
              "the selection's last left the list");
}

// Undoing every command the history holds steps the text back through what it was before
// each of them; redoing them all then walks the same texts forwards to the text as it was.
void CheckUndoRedo(CExTexter& texter, int32_t width)
{
    CExEditState* state = texter.GetEditState();
    if (state == nullptr || !state->HasHistory())
        return;
    std::vector<std::string> texts{TextOf(texter)};
    int32_t result = 0;
    while (texter.HandleKey(0x7f00005a, 0x40, &result)) {
        LayOutAndDraw(texter, width);
        CheckAnchors(texter);
        texts.push_back(TextOf(texter));
    }
    texts.pop_back();
    while (!texts.empty()) {
        FuzzCheck(texter.HandleKey(0x7f000059, 0x40, &result), kTarget, "an undone command does not redo");
        LayOutAndDraw(texter, width);
        CheckAnchors(texter);
        FuzzCheck(TextOf(texter) == texts.back(), kTarget, "undo then redo changed the text");
        texts.pop_back();
    }
}

void Act(CExTexter& texter, uint8_t action, uint8_t argument, bool xml)
{
    int32_t result = 0;
    const CGPPoint point(static_cast<int32_t>(argument) - 20, static_cast<int32_t>(argument % 64) - 8);
    const CGPPoint start(static_cast<int32_t>(argument / 2), 5);
    if (action == kActionBlock || action == kActionUnblock) {
        AddBlockMark(texter, action, argument);
        if (CExEditState* state = texter.GetEditState(); state != nullptr)
            state->DropHistory();
        return;
    }
    switch (action % 10) {
    case 0:
    case 1:
        texter.HandleKey(kKeys[argument % std::size(kKeys)], (argument / 16U) * 0x10U & 0x70U, &result,
                         (argument & 0x80) != 0 ? ExKeyAccess::ReadOnly : ExKeyAccess::Editable);
        break;
    case 2:
        texter.HandleChar(xml ? kXmlTexts[argument % std::size(kXmlTexts)]
                              : kTexts[argument % std::size(kTexts)]);
        break;
    case 3:
        texter.MouseDown(nullptr, &point, &result);
        break;
    case 4:
        texter.MouseDrag(nullptr, &start, &point, &result);
        break;
    case 5:
        texter.MouseDownSelect(nullptr, &point, &result);
        break;
    case 6:
        texter.HandleKey((argument & 1) != 0 ? 0x7f00005a : 0x7f000059, 0x40, &result);
        break;
    case 7:
        texter.SetSingleLine((argument & 1) != 0);
        break;
    case 8:
        // A host that builds text outside the editor drops what the history remembers.
        AddMark(texter, argument);
        if (CExEditState* state = texter.GetEditState(); state != nullptr)
            state->DropHistory();
        break;
    default:
        SetParagraph(texter, argument);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t choice = data[0];
    const int32_t width = static_cast<int32_t>(data[1]) + 8;
    std::unique_ptr<CExTexter> made;
    if ((choice & 4) != 0)
        made = std::make_unique<XmlColouredTexter>((choice & 1) != 0, &XmlRobot());
    else
        made = std::make_unique<CExTexter>(true, (choice & 1) != 0, '\0');
    CExTexter& texter = *made;
    texter.SetSingleLine((choice & 2) != 0);
    const bool xml = (choice & 0x24) == 0x24;
    if (xml)
        texter.AppendText(XmlDocument().c_str(), 0);
    else
        texter.AppendText("one two\nthree", 0);
    if ((choice & 4) != 0 && !xml) {
        // Wrapped paragraphs, so that edits between the first and the last lay out partly.
        if (auto* header = dynamic_cast<CExTextRowHeader*>(texter.GetFirstRowHeader()); header != nullptr)
            header->SetScanMode(7);
        texter.AppendText(" four five\nsix seven eight nine\nten", 0);
    }
    LayOutAndDraw(texter, width);
    for (size_t i = 2; i + 1 < size; i += 2) {
        Act(texter, data[i], data[i + 1], xml);
        LayOutAndDraw(texter, width);
        CheckAnchors(texter);
        FuzzCheck(IsValidUtf8(TextOf(texter)), kTarget, "the text is no longer UTF-8");
        FuzzCheck(MarksArePaired(texter), kTarget, "the token marks are not paired");
        FuzzCheck(!texter.IsColoured() || IsFreshlyColoured(texter), kTarget,
                  "the token marks differ from a fresh colouring");
    }
    CheckUndoRedo(texter, width);
    CheckAnchors(texter);
    return 0;
}
