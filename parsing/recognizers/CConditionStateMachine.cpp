/*
 * Reads "." as any character, "^x" as all but x, and "x" or "/x" as x itself, so "/." means a
 * plain dot.
 */
#include "parsing/recognizers/CConditionStateMachine.h"

CConditionStateMachine::CConditionStateMachine()
{
    On(Start(), ".", End(), kRecognizeAny);
    CLQState* negated = NewPieceState();
    On(Start(), "^", negated, kRecognizeSkip);
    Otherwise(negated, End(), kNegatedCharacter);
    CLQState* escape = NewPieceState();
    On(Start(), "/", escape, kRecognizeSkip);
    Otherwise(escape, End(), kCharacter);
    Otherwise(Start(), End(), kCharacter);
}
