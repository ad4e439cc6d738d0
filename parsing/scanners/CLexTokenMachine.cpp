/*
 * Packs a token machine's accept value into 64 bits and copies its productions out in reverse
 * order of adding.
 */
#include "parsing/scanners/CLexTokenMachine.h"

#include "parsing/lexer/LexValue.h"

uint64_t CLexTokenMachine::GetAcceptValue() const
{
    const uint64_t low = MakeLexValue(m_token, m_pushBack, m_trim);
    return m_token < 0 ? low | 0xFFFFFFFF00000000u : low;
}

std::vector<CLexProduction> CLexTokenMachine::GetProductionList() const
{
    return std::vector<CLexProduction>(m_productions.rbegin(), m_productions.rend());
}
