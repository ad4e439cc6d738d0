/*
 * Describes a terminal in one line, such as "id = 5".
 */
#include "parsing/grammar/CSymbolVDTerminal.h"

void CSymbolVDTerminal::Dump(std::string& text) const
{
    text += GetName() + " = " + std::to_string(m_tokenId) + "\r\n";
}
