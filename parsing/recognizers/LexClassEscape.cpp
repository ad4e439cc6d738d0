/*
 * Maps the character after a slash to one or two additions to the condition.
 */
#include "parsing/recognizers/LexClassEscape.h"

#include "parsing/lexer/CLexTransCondition.h"

void AddEscapedCharacter(CLexTransCondition& condition, uint8_t c)
{
    switch (c) {
    case '/':
        condition.AddChar('/');
        break;
    case 'f':
        condition.AddChar(12);
        break;
    case 'n':
        condition.AddChar(10);
        break;
    case 'r':
        condition.AddChar(13);
        break;
    case 't':
        condition.AddChar(9);
        break;
    default:
        // Here the slash stands for itself, so "/x" adds '/' and then 'x'.
        condition.AddChar('/');
        condition.AddChar(c);
        break;
    }
}
