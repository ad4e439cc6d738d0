/*
 * Scans with a ready-made state table: robots run directly on it without a build, while requests
 * to add transitions or write the table out are refused.
 */
#include "parsing/scanners/CLexScannerTable.h"

#include <cstdlib>

#include "parsing/scan/CLexScanRobot.h"

bool CLexScannerTable::Build(int32_t, LexBuildCheck)
{
    return true;
}

ILexRobot* CLexScannerTable::CreateScanRobot(ILexScanNotifier* notifier, uintptr_t value1, uintptr_t value2)
{
    return m_table ? CLexScanRobot::Create(m_table.Get(), notifier, value1, value2) : nullptr;
}

bool CLexScannerTable::WriteTable(ICOByteStream*, int32_t)
{
    return false; // a table has no machine to write
}

void CLexScannerTable::Clear()
{
    // Only the actions are cleared. The table itself stays held, so CreateScanRobot can still be
    // called on it afterwards.
    if (m_table)
        m_table->ClearActions();
}

void CLexScannerTable::FreeText(char* text)
{
    std::free(text);
}

bool CLexScannerTable::AddPatternTransition(const char*, const char*, const char*)
{
    return false; // a table takes no transitions
}

ILexCondition* CLexScannerTable::AddConditionTransition(CLQState*, CLQState*, const EVActionData*, int32_t)
{
    return nullptr;
}

bool CLexScannerTable::AddTransition(CLQState*, CLQState*, int32_t, LexTokenEnd)
{
    return false;
}
