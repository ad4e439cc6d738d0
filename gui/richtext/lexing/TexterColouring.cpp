// The texter's side of lexer-driven colouring.

#include <new>
#include <typeinfo>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExMarkPool.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/lexing/TokenMarks.h"

// note [colouring a text]
// The lexer marks each token of the texter: a token font before it and a font end after
// it, or plain begin and end marks when the token has no font. Only the texter's own list
// is ever lexed: a command's private list never is, and no command may cut or hold a mark.
// Typed text, Backspace and Delete without a selection reach no further than the
// characters next to the caret: the marks up to two characters on either side go first,
// the change is watched, and what it covers is lexed again once the command ran (see note
// [re-lexing a change]). Every other command (a selection replaced or cut, undo, redo) may
// reach anywhere: every mark goes first and the whole text is lexed again afterwards.
//
// note [re-lexing a change]
// The scan robot starts every token in its first state and reads at most kMaxLookAhead
// characters past a token before it ends it, and the readers hand token numbers on as the
// scan makes them; so a token start of the earlier run that lies that far before a change
// is a start a fresh run makes too, in the same state. The lexer
// restarts there on a fresh scan. Where it marks a token as the earlier run did (the same
// begin right before it, the same end right after it, no mark inside), those marks stay;
// other marks in its way go. Once past the change, the first character at which both the
// lexer and the earlier run start a token ends the walk: from there on the text and the
// state are those the earlier run saw, so its marks hold. Only a begin mark after the
// change tells where the earlier run started a token: one before it may have lost its
// token to the edit. A walk that reaches the end, or whose scan fails, takes out every mark
// after its last token, as a fresh run leaves none. Text appended at the end holds no mark:
// once a token of the walk has reached its first element, the walk looks for none after it.

namespace {

// The scan engine pushes back at most this many characters when it ends a token.
constexpr int kMaxLookAhead = 255;

} // namespace

bool CExTexter::IsColoured()
{
    CExTexterParsing* parsing = GetTextParsing();
    return parsing != nullptr && parsing->HasParser();
}

void CExTexter::DeleteTokenMark(CSGPEntity* mark)
{
    auto* element = dynamic_cast<CExTextElement*>(mark);
    if (element == nullptr)
        return;
    if (CExEditState* state = GetEditState(); state != nullptr)
        state->ForgetElement(this, element, dynamic_cast<CExTextElement*>(mark->GetPrevious()));
    Detach(mark); // noted, so that a layout and a watched change see it go
    delete mark;
}

namespace {

// A mark is of one of four classes, known by their exact class first: a font end answers
// no kind, and the class test that finds it a font element costs as much as the rest of
// the insertion.
bool IsFontMark(CSGPEntity* mark)
{
    const std::type_info& type = typeid(*mark);
    if (&type == &typeid(CExFontParsing) || &type == &typeid(CExFontEnd))
        return true;
    if (&type == &typeid(CExTextTokenBegin) || &type == &typeid(CExTextTokenEnd))
        return false;
    return CExTexter::IsFontElement(mark);
}

} // namespace

void CExTexter::InsertTokenMark(CSGPEntity* position, CSGPEntity* mark)
{
    CExTextElements::InsertAfter(position, mark);
    if (IsFontMark(mark))
        ++m_fontElements;
}

void CExTexter::InsertTokenMarks(CSGPEntity* first, CSGPEntity* begin, CSGPEntity* last, CSGPEntity* end,
                                 bool fontMarks)
{
    CExTextElements::InsertAfter(first->GetPrevious(), begin);
    CExTextElements::InsertAfter(last, end);
    if (fontMarks)
        m_fontElements += 2;
}

void CExTexter::NoteTokenMarks(CSGPEntity* first, CSGPEntity* last)
{
    m_changes.NoteRun(first->GetPrevious(), last->GetNext());
}

void CExTexter::StripTokenMarks()
{
    CSGPEntity* terminator = GetTerminator();
    for (CSGPEntity* at = terminator->GetNext(); at != terminator;) {
        CSGPEntity* next = at->GetNext();
        if (IsTokenMark(at))
            DeleteTokenMark(at);
        at = next;
    }
}

namespace {

// Deletes the token marks from the element on, one way, until two characters are passed.
void StripMarksNextTo(CExTexter* texter, CSGPEntity* from, bool forward)
{
    constexpr int kCharacters = 2;
    int passed = 0;
    for (CSGPEntity* e = from; !texter->IsTerminator(e) && passed < kCharacters;) {
        CSGPEntity* following = forward ? e->GetNext() : e->GetPrevious();
        if (IsTokenMark(e))
            texter->DeleteTokenMark(e);
        else if (IsLexCharacter(texter, e))
            ++passed;
        e = following;
    }
}

} // namespace

void CExTexter::StripTokenMarksAround(CSGPEntity* at)
{
    if (at == nullptr)
        return;
    CSGPEntity* after = IsTerminator(at) ? at : at->GetNext();
    // Backwards from the element itself (deleting a mark moves the caret to the one before).
    StripMarksNextTo(this, at, false);
    StripMarksNextTo(this, after, true);
}

void CExTexter::BeginCaretEdit(CSGPEntity* caret)
{
    m_changes.BeginWatch();
    StripTokenMarksAround(caret);
}

void CExTexter::EndCaretEdit()
{
    const CExTextChanges::State state = m_changes.GetWatchedState();
    CSGPEntity* before = m_changes.GetWatchedBefore();
    CSGPEntity* after = m_changes.GetWatchedAfter();
    m_changes.EndWatch();
    if (state == CExTextChanges::State::kOneRun)
        RecolourBetween(before, after);
    else if (state == CExTextChanges::State::kWhole)
        Recolour(nullptr);
}

void CExTexter::Recolour(CSGPEntity* changePoint)
{
    if (changePoint == nullptr || IsTerminator(changePoint))
        RecolourBetween(nullptr, GetTerminator());
    else
        RecolourBetween(changePoint->GetPrevious(), changePoint);
}

void CExTexter::RecolourBetween(CSGPEntity* before, CSGPEntity* after)
{
    RecolourWalk(before, after, nullptr);
}

// Text appended at the end leaves no mark after its first element; one put in before other
// elements has the earlier run's marks after it.
void CExTexter::RecolourAppended(CSGPEntity* first, CSGPEntity* last)
{
    if (first == nullptr || last == nullptr || IsTerminator(first)) {
        Recolour(first);
        return;
    }
    RecolourWalk(first->GetPrevious(), first, IsTerminator(last->GetNext()) ? first : nullptr);
}

// see note [re-lexing a change]
void CExTexter::RecolourWalk(CSGPEntity* before, CSGPEntity* after, CSGPEntity* unmarkedFrom)
{
    CExTexterParsing* parsing = GetTextParsing();
    if (parsing == nullptr || !parsing->HasParser() || after == nullptr)
        return;
    CSGPEntity* start = GetTerminator()->GetNext();
    int characters = 0;
    for (CSGPEntity* at = before; at != nullptr && !IsTerminator(at); at = at->GetPrevious()) {
        if (characters > kMaxLookAhead && IsTokenBegin(at)) {
            start = at;
            break;
        }
        if (IsLexCharacter(this, at))
            ++characters;
    }
    // The walk deletes token marks, so it watches for an element it keeps.
    CSGPEntity* resume = after;
    while (!IsTerminator(resume) && IsTokenMark(resume))
        resume = resume->GetNext();
    CExTexterParser receiver(parsing);
    CSGPEntityTokenProvider provider(this, start, resume, &receiver, unmarkedFrom);
    const CExMarkPool::Run marks; // the walk's two marks a token, without a lock each
    parsing->Reset();
    parsing->Parse(&provider);
    provider.Finish();
}
