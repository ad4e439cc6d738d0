/*
 * Runs a one-rule scanner over a text; m_robot stays null unless each step of the construction
 * worked, so it is all Parse has to test for readiness.
 */
#include "data/library/CQDataParseString.h"

#include "BD/IBDStringArray.h"
#include "LEX/ILexRobot.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"

CQDataParseString::CQDataParseString(IBDStringArray* array, const char* pattern) : m_array(array)
{
    if (pattern == nullptr)
        return;
    m_scanner = CreateLexScannerRegular(LexOptimize::Off);
    // Returning here leaves m_scanner set, and the destructor still hands it to ReleaseLexScanner.
    if (m_scanner == nullptr || !m_scanner->AddRule(pattern, 1) || !m_scanner->Build(0, LexBuildCheck::None))
        return;
    m_robot = m_scanner->CreateScanRobot(this, 0, 0);
}

CQDataParseString::~CQDataParseString()
{
    if (m_robot != nullptr)
        m_robot->Destroy();
    ReleaseLexScanner(m_scanner);
}

void CQDataParseString::Parse(const char* text)
{
    if (m_robot == nullptr || text == nullptr)
        return;
    // Scan failures are of no consequence: nothing is kept either way.
    (void)m_robot->ScanText(text, 0);
    (void)m_robot->ScanText(" ", 0);
}
