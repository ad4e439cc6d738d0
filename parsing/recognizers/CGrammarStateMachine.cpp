/*
 * Adds bars, parenthesised targets and single characters to the pieces inherited from the base.
 */
#include "parsing/recognizers/CGrammarStateMachine.h"

CGrammarStateMachine::CGrammarStateMachine()
{
    On(Start(), ".", End(), kRecognizeAny);
    On(Start(), "|", End(), kAlternative);
    CLQState* target = NewPieceState();
    On(Start(), "(", target, kRecognizeSkip);
    // Trim 1 drops the closing parenthesis, so "(ab)" reports the lexeme "ab".
    On(target, ")", End(), kTarget, 1);
    Otherwise(target, target, 0);
    CLQState* escape = NewPieceState();
    On(Start(), "/", escape, kRecognizeSkip);
    Otherwise(escape, End(), kCharacter);
    Otherwise(Start(), End(), kCharacter);
}
