#include "parsing/recognizers/CRegularStateMachine.h"

CRegularStateMachine::CRegularStateMachine()
{
    On(Start(), ".", End(), kRecognizeAny);
    On(Start(), "|*+?", End(), kOperator);
    On(Start(), "()", End(), kGroup);
    // Quoted text keeps a slash with the character after it; the closing quote is trimmed.
    CLQState* quoted = NewPieceState();
    CLQState* quotedEscape = NewPieceState();
    On(Start(), "'", quoted, kRecognizeSkip);
    On(quoted, "/", quotedEscape, 0);
    On(quoted, "'", End(), kQuoted, 1);
    Otherwise(quoted, quoted, 0);
    Otherwise(quotedEscape, quoted, 0);
    CLQState* escape = NewPieceState();
    On(Start(), "/", escape, kRecognizeSkip);
    On(escape, "/.|*+?(){['", End(), kLiteral);
    Otherwise(escape, End(), kSlash);
    Otherwise(Start(), End(), kLiteral);
}
