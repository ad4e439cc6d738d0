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
// list never is. Around an edit command (Do, Undo, Redo) every mark goes first, so that
// no command cuts or holds a mark, and the whole text is coloured again afterwards.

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

void CExTexter::Recolour(CSGPEntity* changePoint)
{
    CExTexterParsing* parsing = GetTextParsing();
    if (parsing == nullptr || !parsing->HasParser())
        return;
    CSGPEntity* start = GetTerminator()->GetNext();
    if (changePoint != nullptr && !IsTerminator(changePoint)) {
        for (CSGPEntity* at = changePoint->GetPrevious(); !IsTerminator(at); at = at->GetPrevious()) {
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
}
