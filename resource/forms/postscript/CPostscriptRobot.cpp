#include "resource/forms/postscript/CPostscriptRobot.h"

#include "LEX/ILexScannerGrammar.h"
#include "LEX/LexScannerFactory.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/GrammarTables.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

// "l" starts a name and goes on in one: every character but signs, blanks, line breaks, the
// colon, the percent sign, the full stop, the delimiters and digits. The slash is a name
// character, so a literal name keeps its leading slash; but in a class text an escape adds
// the slash too, so the name machines take it by a production of its own, and the signs'
// class is written without an escape.
const GrammarClass kPostscriptClasses[] = {
    {"l", "[^+/- \t\r\n:%.<>()/[/]/{/}0-9]"},
    {"d", "[0-9]"},
    {"n", "[-.0-9]"},
    {"s", "[-+]"},
    {"hex", "[0-9A-Fa-f]"},
    {"sp", "[\t ]"},
    {"crlf", "[\r\n]"},
    {"ncrlf", "[^\r\n]"},
};

// A comment runs from a percent sign to the end of its line, a second percent sign
// included: the structuring comments ("%%BoundingBox: ...") that conforming files carry
// from their second line on are comments like any other. The line break is a token of its
// own, so a comment may end the text, with or without a line break after it.
const GrammarTokenRule kPostscriptTokens[] = {
    {CPostscriptRobot::kName, "N0", "{l}(N1)"},
    {CPostscriptRobot::kName, "N0", "//(N1)"},
    {CPostscriptRobot::kName, "N1", "{l}(N1)"},
    {CPostscriptRobot::kName, "N1", "{n}(N1)"},
    {CPostscriptRobot::kName, "N1", "//(N1)"},
    {CPostscriptRobot::kName, "N1", ""},
    {CPostscriptRobot::kInteger, "I0", "{s}(I1)"},
    {CPostscriptRobot::kInteger, "I0", "{d}(I2)"},
    {CPostscriptRobot::kInteger, "I1", "{d}(I2)"},
    {CPostscriptRobot::kInteger, "I2", "{d}(I2)"},
    {CPostscriptRobot::kInteger, "I2", ""},
    {CPostscriptRobot::kHexString, "SH0", "<(SH1)"},
    {CPostscriptRobot::kHexString, "SH1", "{hex}(SH1)"},
    {CPostscriptRobot::kHexString, "SH1", ">"},
    {CPostscriptRobot::kArrayOpen, "AB0", "/["},
    {CPostscriptRobot::kArrayClose, "AE0", "/]"},
    {CPostscriptRobot::kProcedureOpen, "PB0", "/{"},
    {CPostscriptRobot::kProcedureClose, "PE0", "/}"},
    {CPostscriptRobot::kComment, "C0", "%(C1)"},
    {CPostscriptRobot::kComment, "C1", "{ncrlf}(C2)"},
    {CPostscriptRobot::kComment, "C1", ""},
    {CPostscriptRobot::kComment, "C2", "{ncrlf}(C2)"},
    {CPostscriptRobot::kComment, "C2", ""},
    {CPostscriptRobot::kSpace, "SP0", "{sp}(SP1)"},
    {CPostscriptRobot::kSpace, "SP1", "{sp}(SP1)"},
    {CPostscriptRobot::kSpace, "SP1", ""},
    {CPostscriptRobot::kLineBreak, "CL0", "{crlf}(CL1)"},
    {CPostscriptRobot::kLineBreak, "CL1", "{crlf}(CL1)"},
    {CPostscriptRobot::kLineBreak, "CL1", ""},
};

} // namespace

CPostscriptRobot::CPostscriptRobot() : m_operators(MakeRef<CLQBDPropBag>(CaseFold::On)) {}

void CPostscriptRobot::RegisterOperator(const char* name, int32_t id)
{
    if (m_operators && name != nullptr && *name != '\0')
        m_operators->SetInt(name, &id);
}

bool CPostscriptRobot::FindOperator(const char* name, int32_t* id) const
{
    if (!m_operators || m_operators->GetString(name) == nullptr)
        return false;
    if (id != nullptr)
        *id = m_operators->GetInt(name);
    return true;
}

void CPostscriptRobot::BuildScanner()
{
    ILexScannerGrammar* scanner = CreateLexScannerGrammar(LexOptimize::Off);
    m_scanner = scanner;
    if (scanner != nullptr && !DefineGrammarTokens(*scanner, kPostscriptClasses, kPostscriptTokens))
        QXV_WARN("the PostScript token rules were refused: error %d", scanner->GetError());
}
