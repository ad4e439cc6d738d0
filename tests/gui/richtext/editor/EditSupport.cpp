/*
 * Wraps a real texter so that tests can type, lay out, draw and select by character number. Carets
 * and selection ends are elements of the texter's list: StopAfter turns a number into an element
 * and CaretIndex turns the caret's element back into a number. Both count with IsCharacterElement,
 * so a change to that rule moves every index the tests use.
 */
#include "gui/richtext/editor/EditSupport.h"

#include <utility>

#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTextLiner.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

EditFixture::EditFixture(bool rich, bool singleLine)
    : EditFixture(std::make_unique<CExTexter>(true, rich, '\0'), singleLine)
{
}

EditFixture::EditFixture(std::unique_ptr<CExTexter> made, bool singleLine) : texter(std::move(made))
{
    RegisterFontElementsForTests();
    CExFontPacket::Values values = CExFontPacket::kTexterDefaults;
    values.size = 10;
    texter->GetFontPacket()->SetFont(values);
    if (singleLine)
        texter->SetSingleLine(true);
    // The request keeps the address of this object's own surface, so a fixture must stay where it
    // was built; moving it would leave the pointer behind.
    request.surface = &surface;
    request.minimumRowHeight = 1;
}

CExEditState& EditFixture::State()
{
    return *texter->GetEditState();
}

void EditFixture::Layout(int32_t width)
{
    request.availableWidth = width;
    texter->Layout(&surface, &request, width);
}

std::vector<std::string> EditFixture::Draw(int32_t width)
{
    // Pieces of an earlier draw are dropped, so counts taken from the answer belong to this draw
    // alone.
    painter.pieces.clear();
    CEtDrawInfo record(CGPRect(0, 0, width, 400), &painter, nullptr, nullptr, 0, 0);
    CGPFont4Edit font;
    record.m_font = &font;
    texter->GetEngine()->Draw(texter.get(), &surface, &record);
    return painter.pieces;
}

EditFixture::KeyOutcome EditFixture::Key(uint32_t code, uint32_t flags, ExKeyAccess access)
{
    KeyOutcome outcome{false, -7};
    outcome.handled = texter->HandleKey(code, flags, &outcome.result, access);
    return outcome;
}

std::string EditFixture::Text()
{
    CLQString text;
    const char* gathered = texter->GetTextOf(text);
    return gathered != nullptr ? gathered : "";
}

std::vector<CSGPEntity*> EditFixture::Elements()
{
    std::vector<CSGPEntity*> elements;
    for (CSGPEntity* e = texter->GetTerminator()->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
        elements.push_back(e);
    return elements;
}

namespace {

// A line feed element counts unless it is flagged generated, so rows that come from wrapping do
// not shift the numbers.
bool IsCharacterElement(CSGPEntity* entity)
{
    return entity->GetKind() == kExKindWord || entity->GetCharCode() == '\n' ||
           (entity->GetKind() != kExKindSpliter && dynamic_cast<CExTextElement*>(entity) != nullptr &&
            static_cast<CExTextElement*>(entity)->HasTrait(kExTraitLineFeed) &&
            !static_cast<CExTextElement*>(entity)->HasTrait(kExTraitGenerated));
}

} // namespace

// With fewer characters than asked for, the last one is the answer.
CExTextElement* EditFixture::StopAfter(int characters)
{
    CSGPEntity* at = texter->GetFirstRowHeader();
    int seen = 0;
    for (CSGPEntity* e = at->GetNext(); seen < characters && !texter->IsTerminator(e); e = e->GetNext()) {
        if (IsCharacterElement(e)) {
            at = e;
            ++seen;
        }
    }
    return dynamic_cast<CExTextElement*>(at);
}

// A caret on an element that is not a character gets the count of characters before it; -1 needs a
// caret the walk never meets.
int EditFixture::CaretIndex()
{
    CSGPEntity* caret = State().GetCaret().GetElement();
    if (caret == texter->GetFirstRowHeader())
        return 0;
    int seen = 0;
    for (CSGPEntity* e = texter->GetFirstRowHeader()->GetNext(); !texter->IsTerminator(e); e = e->GetNext()) {
        if (IsCharacterElement(e))
            ++seen;
        if (e == caret)
            return seen;
    }
    return -1;
}

void EditFixture::PlaceCaret(int characters)
{
    // The x of 0 is only a start value; the next Layout works out the real one.
    State().GetCaret().Set(0, StopAfter(characters));
}

void EditFixture::Select(int first, int last)
{
    State().GetSelection().Set(StopAfter(first), StopAfter(last));
}

std::string EditFixture::Selected()
{
    CExTextSelection& selection = State().GetSelection();
    if (selection.IsEmpty())
        return "";
    return TextOfRun(*texter, selection.GetFirst(), selection.ResolveLast(texter.get()));
}

std::string TextOfRun(CExTexter& texter, CSGPEntity* first, CSGPEntity* last)
{
    std::string text;
    if (first == nullptr || last == nullptr)
        return text;
    // The walk begins after first, so last has to come later in the list. Equal ends would miss
    // the break and read to the terminator; Selected answers an empty selection before it gets
    // here.
    for (CSGPEntity* e = first->GetNext(); !texter.IsTerminator(e); e = e->GetNext()) {
        CLQString piece;
        e->AppendText(piece);
        if (piece.GetText() != nullptr)
            text += piece.GetText();
        if (e == last)
            break;
    }
    return text;
}
