/*
 * Turns class actions into edits of one condition: ApplyClassAction picks the edit by action code
 * and passes escapes on to AddEscaped, which resolves them by the caller's mode.
 */
#include "parsing/recognizers/LexClassActions.h"

#include "parsing/lexer/CLexTransCondition.h"
#include "parsing/recognizers/CGenFAStateMachine.h"

namespace {

void AddEscaped(CLexTransCondition& condition, uint8_t c, LexClassEscapes escapes)
{
    if (escapes == LexClassEscapes::ControlCharacters) {
        switch (c) {
        case '/':
            condition.AddChar('/');
            return;
        case 'f':
            condition.AddChar(12);
            return;
        case 'n':
            condition.AddChar(10);
            return;
        case 'r':
            condition.AddChar(13);
            return;
        case 't':
            condition.AddChar(9);
            return;
        default:
            break;
        }
    }
    // Reached in Both mode for every character, so "//" adds the slash twice there, and in
    // ControlCharacters mode for a character the switch does not name: "/x" adds '/' and then 'x'.
    condition.AddChar('/');
    condition.AddChar(c);
}

} // namespace

bool ApplyClassAction(CLexTransCondition& condition, int16_t action, uint8_t character,
                      LexClassEscapes escapes)
{
    switch (action) {
    case kRecognizeClassNegate:
        condition.SetNegated(true);
        return true;
    case kRecognizeClassChar:
        condition.AddChar(character);
        return true;
    case kRecognizeClassEscape:
        // The character is the one after the slash; the slash itself is implied by the action.
        AddEscaped(condition, character, escapes);
        return true;
    case kRecognizeClassRange:
        condition.OpenRange();
        return true;
    default:
        return false;
    }
}
