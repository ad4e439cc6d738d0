#include "resource/strings/CLQPropBagINIRobot.h"

#include <cstdlib>

#include "LEX/ILexCondition.h"
#include "LEX/ILexScannerManual.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"

QXV_DEBUG_CHANNEL("resource")

// note [string-file lexer]
// States: S start, E accept (the scan restarts in S), A comment, B key, C value; with
// quotes D inside quotes and F after a closing quote. "Line end" is any character of the
// line-end text.
//
//   | from | on                                      | to | token |
//   | S    | '#' (comments)                          | A  |       |
//   | A    | a line end                              | E  | 1001  |
//   | A    | anything else                           | A  |       |
//   | S    | not '#', continuation or a line end     | B  |       |
//   | B    | '='                                     | C  | 1003  |
//   | B    | anything else, line ends too            | B  |       |
//   | C    | a line end                              | E  | 1004  |
//   | C    | '"' (quotes)                            | D  |       |
//   | C    | anything else                           | C  |       |
//   | D    | '"'                                     | F  |       |
//   | D    | anything else, line ends too            | D  |       |
//   | F    | a line end                              | E  | 1004  |
//   | F    | anything else                           | D  |       |
//   | S    | the continuation character              | C  | 1005  |
//   | S    | a line end                              | E  | 1002  |
//
// So a key runs on over lines until its '=', and a quoted value over lines until the line
// end after a closing quote.

namespace {

constexpr char kDefaultLineEnds[] = "\r\n";

// A condition transition on the characters of the text (negated: on every other one).
bool AddIniTransition(ILexScannerManual& scanner, CLQState* from, CLQState* to, int32_t token,
                      const char* text, bool negated)
{
    ILexCondition* condition = scanner.AddConditionTransition(from, to, nullptr, token);
    if (condition == nullptr)
        return false;
    condition->AddString(text);
    condition->SetNegated(negated);
    return true;
}

bool AddIniDefault(ILexScannerManual& scanner, CLQState* from, CLQState* to)
{
    return scanner.AddTransition(from, to, 0, LexTokenEnd::Here);
}

} // namespace

CLQPropBagINIRobot::CLQPropBagINIRobot() = default;

CLQPropBagINIRobot::~CLQPropBagINIRobot()
{
    std::free(m_lineEnds);
}

void CLQPropBagINIRobot::Configure(bool comments, char continuation, bool quotes, const char* lineEnds)
{
    m_comments = comments;
    m_continuation = continuation;
    m_quotes = quotes;
    char* copy = nullptr;
    StrDup(lineEnds, &copy);
    std::free(m_lineEnds);
    m_lineEnds = copy;
}

void CLQPropBagINIRobot::BuildScanner()
{
    ILexScannerManual* scanner = CreateLexScanner(nullptr);
    m_scanner = scanner;
    if (scanner == nullptr)
        return;
    CLQState* s = scanner->GetStartState();
    CLQState* e = scanner->GetEndState();
    CLQState* b = scanner->NewState();
    CLQState* c = scanner->NewState();
    const char* lineEnds = GetLineEnds();
    const char quote[] = "\"";
    const char continuation[] = {m_continuation, '\0'};
    bool made = s != nullptr && e != nullptr && b != nullptr && c != nullptr;
    if (made && m_comments) {
        CLQState* a = scanner->NewState();
        made = a != nullptr && AddIniTransition(*scanner, s, a, 0, "#", false) &&
               AddIniTransition(*scanner, a, e, kIniTokenComment, lineEnds, false) &&
               AddIniDefault(*scanner, a, a);
    }
    if (made) {
        ILexCondition* first = scanner->AddConditionTransition(s, b, nullptr, 0);
        made = first != nullptr;
        if (made) {
            first->AddString(lineEnds);
            first->AddString(m_comments ? "#" : nullptr);
            first->AddString(continuation);
            first->SetNegated(true);
        }
    }
    made = made && AddIniTransition(*scanner, b, c, kIniTokenKey, "=", false) &&
           AddIniDefault(*scanner, b, b) && AddIniTransition(*scanner, c, e, kIniTokenValue, lineEnds, false);
    if (made && m_quotes) {
        CLQState* d = scanner->NewState();
        CLQState* f = scanner->NewState();
        made = d != nullptr && f != nullptr && AddIniTransition(*scanner, c, d, 0, quote, false) &&
               AddIniDefault(*scanner, c, c) && AddIniTransition(*scanner, d, f, 0, quote, false) &&
               AddIniDefault(*scanner, d, d) &&
               AddIniTransition(*scanner, f, e, kIniTokenValue, lineEnds, false) &&
               AddIniDefault(*scanner, f, d);
    } else if (made) {
        made = AddIniDefault(*scanner, c, c);
    }
    if (made && m_continuation != '\0')
        made = AddIniTransition(*scanner, s, c, kIniTokenContinuation, continuation, false);
    made = made && AddIniTransition(*scanner, s, e, kIniTokenEmptyLine, lineEnds, false);
    if (!made)
        QXV_WARN("the string-file lexer could not be made: error %d", scanner->GetError());
}

const char* CLQPropBagINIRobot::GetLineEnds() const
{
    return m_lineEnds != nullptr ? m_lineEnds : kDefaultLineEnds;
}
