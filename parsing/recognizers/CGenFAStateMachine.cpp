#include "parsing/recognizers/CGenFAStateMachine.h"

#include <cstring>

#include "common/object/MakeRef.h"
#include "parsing/lexer/LexValue.h"
#include "parsing/states/CLQState.h"
#include "parsing/states/CLQStateTransConditionSimple.h"

// note [recognisers]
//
// The texts of token rules (production texts, class texts, condition texts, expressions
// for conversion) are read by small machines. From the start state S, a transition either
// ends at once (E, with an action code) or enters a piece that collects characters. The
// pieces every recogniser holds:
//
//   | from | on          | to | action                | meaning                            |
//   | S    | {           | N  | 1                     | a name begins                      |
//   | N    | }           | E  | 4, trim 1             | the lexeme is the name             |
//   | N    | other       | N  |                       |                                    |
//   | S    | [           | C0 | 5                     | a class begins                     |
//   | C0   | ^           | C  | 6                     | negated                            |
//   | C0   | /           | E1 | 1                     | an escape in the first item        |
//   | C0   | ]           | E  | 11                    | the empty class: an error          |
//   | C0   | other       | C  | 7                     | a character                        |
//   | E1   | / ^ ]       | C  | 7                     | that character                     |
//   | E1   | other       | C  | 8                     | a slash and the character          |
//   | C    | -           | C  | 9                     | the next character ends a range    |
//   | C    | /           | E2 | 1                     | an escape                          |
//   | C    | ]           | E  | 10                    | the class ends                     |
//   | C    | other       | C  | 7                     | a character                        |
//   | E2   | / - ]       | C  | 7                     | that character                     |
//   | E2   | other       | C  | 8                     | a slash and the character          |
//
// After E the driver starts again at S. Each recogniser adds its own transitions from S
// (see its constructor). At the end of a text the reader ignores what the closing
// transition reports: an unfinished name, class or target is dropped.

CGenFAStateMachine::CGenFAStateMachine() : CLQStateMachine(States::Own)
{
    m_complete = GetStartState() != nullptr;
    AddNamePiece();
    AddClassPiece();
}

CLQState* CGenFAStateMachine::NewPieceState()
{
    CLQState* state = m_complete ? AddState(0) : nullptr;
    m_complete = state != nullptr;
    return state;
}

void CGenFAStateMachine::On(CLQState* from, const char* characters, CLQState* to, int16_t action,
                            uint8_t trim)
{
    for (const char* c = characters; *c != '\0' && m_complete && from != nullptr && to != nullptr; ++c) {
        RefPtr<CLQStateTransConditionSimple> condition = MakeRef<CLQStateTransConditionSimple>(*c);
        m_complete = condition && InsertConditionTransition(from, condition.Get(), to, nullptr, nullptr,
                                                            MakeLexValue(action, 0, trim), 0) != nullptr;
    }
}

void CGenFAStateMachine::Otherwise(CLQState* from, CLQState* to, int16_t action)
{
    if (!m_complete || from == nullptr || to == nullptr)
        return;
    AddTransition(from, to, nullptr, MakeLexValue(action, 0, 0), 0);
    m_complete = from->GetDefaultTransition() != nullptr;
}

void CGenFAStateMachine::AddNamePiece()
{
    CLQState* name = NewPieceState();
    On(Start(), "{", name, kRecognizeSkip);
    On(name, "}", End(), kRecognizeName, 1);
    Otherwise(name, name, 0);
}

void CGenFAStateMachine::AddClassPiece()
{
    CLQState* first = NewPieceState();
    CLQState* items = NewPieceState();
    CLQState* firstEscape = NewPieceState();
    CLQState* escape = NewPieceState();
    On(Start(), "[", first, kRecognizeClassOpen);
    On(first, "^", items, kRecognizeClassNegate);
    On(first, "/", firstEscape, kRecognizeSkip);
    On(first, "]", End(), kRecognizeClassEmpty);
    Otherwise(first, items, kRecognizeClassChar);
    On(firstEscape, "/^]", items, kRecognizeClassChar);
    Otherwise(firstEscape, items, kRecognizeClassEscape);
    On(items, "-", items, kRecognizeClassRange);
    On(items, "/", escape, kRecognizeSkip);
    On(items, "]", End(), kRecognizeClassClose);
    Otherwise(items, items, kRecognizeClassChar);
    On(escape, "/-]", items, kRecognizeClassChar);
    Otherwise(escape, items, kRecognizeClassEscape);
}
