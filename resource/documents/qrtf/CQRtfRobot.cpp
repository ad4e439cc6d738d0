#include "resource/documents/qrtf/CQRtfRobot.h"

#include <string>

#include "GP/IGPDocument.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/interpret/GrammarTables.h"

QXV_DEBUG_CHANNEL("resource")

// note [QRtf strings]
//
// A string item is a character other than the backslash and the double quote, or a
// backslash followed by any one character. A backslash only "optionally followed by a
// quote" would let the scanner read the quote of «"C:\dir\\"» as escaped by the second
// backslash, run on through the elements that follow and stop the analysis; with the pair
// rule «\\» is one item and the quote closes the string. The reader then drops the escapes
// (StrCollapseChar). In this dialect the slash escapes and the backslash is ordinary.

namespace {

struct QRtfRule
{
    const char* m_expression;
    int32_t m_token;
};

const QRtfRule kQRtfRules[] = {
    {"[a-zA-Z]+", CQRtfRobot::kName},
    {"-?[0-9]+", CQRtfRobot::kNumber},
    {"\"([^\\\"]|\\.)*\"", CQRtfRobot::kString},
    {"#{c},{c},{c}", CQRtfRobot::kColour},
    {"[\r\n\t ]+", CQRtfRobot::kBlank},
};

const GrammarTerminal kQRtfTerminals[] = {
    {0, "none"},
    {CQRtfRobot::kName, "name"},
    {CQRtfRobot::kNumber, "number"},
    {CQRtfRobot::kString, "string"},
    {CQRtfRobot::kColour, "colour"},
};

const char* const kQRtfNonTerminals[] = {"list", "element", "value"};

const GrammarProduction kQRtfProductions[] = {
    {"S", "list", -1},
    {"list", "element", -1},
    {"list", "list element", -1},
    {"element", "name value", CQRtfRobot::kElement},
    {"value", "string", CQRtfRobot::kStringValue},
    {"value", "number", CQRtfRobot::kNumberValue},
    {"value", "colour", CQRtfRobot::kColourValue},
};

struct QRtfName
{
    const char* m_name;
    int32_t m_type;
};

const QRtfName kQRtfNames[] = {
    {"ff", kGPDocFontFace},   {"fs", kGPDocFontSize},   {"fb", kGPDocBold}, {"fi", kGPDocFi},
    {"fbc", kGPDocBackColor}, {"ftc", kGPDocTextColor}, {"fu", kGPDocFu},   {"fp", kGPDocFp},
    {"t", kGPDocText},        {"d", kGPDocD},
};

// The longest name in the table: longer names are not looked up.
constexpr int32_t kLongestQRtfName = 3;

} // namespace

void CQRtfRobot::BuildScanner()
{
    ILexScannerRegular* scanner = CreateLexScannerRegular(LexOptimize::On);
    m_scanner = scanner;
    if (scanner == nullptr)
        return;
    bool defined = scanner->DefineName("c", "[0-9][0-9]?[0-9]?");
    for (const QRtfRule& rule : kQRtfRules)
        defined = defined && scanner->AddRule(rule.m_expression, rule.m_token);
    if (!defined)
        QXV_WARN("the QRtf token rules were refused: error %d", scanner->GetError());
}

void CQRtfRobot::BuildAnalysis(ISyntaxAnalysisConflicter* conflicter)
{
    m_analysis = CreateSyntaxSLRAnalysis(6, conflicter, SyntaxDumps::Quiet);
    if (m_analysis != nullptr &&
        !DefineGrammar(*m_analysis, kQRtfTerminals, kQRtfNonTerminals, kQRtfProductions))
        QXV_WARN("the QRtf grammar could not be made");
}

int32_t CQRtfRobot::FindElementType(const char* name, int32_t length)
{
    if (name == nullptr || length <= 0 || length > kLongestQRtfName)
        return 0;
    if (!m_names) {
        m_names = MakeRef<CLQBDPropBag>(CaseFold::On);
        if (!m_names)
            return 0;
        for (const QRtfName& entry : kQRtfNames)
            m_names->SetInt(entry.m_name, &entry.m_type);
    }
    const std::string key(name, static_cast<size_t>(length));
    return m_names->GetInt(key.c_str());
}
