// The texter's side of lexer-driven colouring.

#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/editor/CExEditState.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/lexing/CExTexterParsing.h"
#include "gui/richtext/lexing/TokenMarks.h"

// note [colouring a text]
// The lexer marks each token of the texter: a token font before it and a font end after
// it, or plain begin and end marks when the token has no font. Text that comes in at a
// change point is coloured by restarting the lexer on a fresh scan right after the last
// token start before the change point (that start goes): the walk takes out the stale
// marks it meets and stops between tokens at the first token start of the earlier run,
// whose marks still hold. Only the texter's own list is ever lexed: a command's private
// list never is. No command may cut or hold a mark. Typed text, Backspace and Delete
// without a selection reach no further than the characters next to the caret: the marks
// up to two characters on either side go first, and the lexer restarts at the last token
// start before the caret once the command ran, so a keystroke costs what lies between the
// token starts around it. Every other command (a selection replaced or cut, undo, redo)
// may reach anywhere: every mark goes first and the whole text is coloured again.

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
    Delete(mark);
}

void CExTexter::StripTokenMarks()
{
    CSGPEntity* terminator = GetTerminator();
    for (CSGPEntity* at = terminator->GetNext(); at != terminator;) {
        CSGPEntity* next = at->GetNext();
        if (at->GetCharCode() == 0 && (at->IsKindOf("token_begin") || at->IsKindOf("token_end")))
            DeleteTokenMark(at);
        at = next;
    }
}

namespace {

bool IsTokenMark(CSGPEntity* element)
{
    return element->GetCharCode() == 0 &&
           (element->IsKindOf("token_begin") || element->IsKindOf("token_end"));
}

} // namespace

void CExTexter::StripTokenMarksAround(CSGPEntity* at)
{
    if (at == nullptr)
        return;
    constexpr int kCharacters = 2;
    CSGPEntity* after = IsTerminator(at) ? at : at->GetNext();
    int passed = 0;
    // Backwards from the element itself (deleting a mark moves the caret to the one before).
    for (CSGPEntity* e = at; !IsTerminator(e) && passed < kCharacters;) {
        CSGPEntity* previous = e->GetPrevious();
        if (IsTokenMark(e))
            DeleteTokenMark(e);
        else if (e->GetCharCode() != 0)
            ++passed;
        e = previous;
    }
    passed = 0;
    for (CSGPEntity* e = after; !IsTerminator(e) && passed < kCharacters;) {
        CSGPEntity* next = e->GetNext();
        if (IsTokenMark(e))
            DeleteTokenMark(e);
        else if (e->GetCharCode() != 0)
            ++passed;
        e = next;
    }
}

void CExTexter::Recolour(CSGPEntity* changePoint)
{
    if (changePoint != nullptr && !IsTerminator(changePoint))
        RecolourFrom(changePoint->GetPrevious());
    else
        RecolourFrom(nullptr);
}

void CExTexter::RecolourFrom(CSGPEntity* last)
{
    CExTexterParsing* parsing = GetTextParsing();
    if (parsing == nullptr || !parsing->HasParser())
        return;
    CSGPEntity* start = GetTerminator()->GetNext();
    if (last != nullptr) {
        for (CSGPEntity* at = last; !IsTerminator(at); at = at->GetPrevious()) {
            if (at->GetCharCode() == 0 && at->IsKindOf("token_begin")) {
                start = at->GetNext();
                DeleteTokenMark(at);
                break;
            }
        }
    }
    CExTexterParser receiver(parsing);
    CSGPEntityTokenProvider provider(this, start, &receiver);
    parsing->Reset();
    parsing->Parse(&provider);
    if (provider.IsSynchronised())
        return;
    // The lexer ended before meeting the earlier run again (its scan failed, or the text
    // ended): a fresh run would mark nothing after this point either.
    CSGPEntity* at = provider.GetCurrent();
    while (at != nullptr && !IsTerminator(at)) {
        CSGPEntity* next = at->GetNext();
        if (IsTokenMark(at))
            DeleteTokenMark(at);
        at = next;
    }
}
