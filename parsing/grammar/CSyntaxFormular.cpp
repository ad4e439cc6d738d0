/*
 * Holds a production's right side and its computed sets, which are made through the left side's
 * owner, so SetLeft must come before the first GetData.
 */
#include "parsing/grammar/CSyntaxFormular.h"

#include "parsing/grammar/CSymbolData.h"
#include "parsing/grammar/CSymbolVDNonTerminal.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

CSyntaxFormular::~CSyntaxFormular() = default;

void CSyntaxFormular::Append(CSymbolVBase* symbol, int32_t value)
{
    // The cast keeps the low 16 bits, sign-extended: 65535 is stored as -1.
    m_entries.push_back(CSyntaxEntry{symbol, static_cast<int16_t>(value), 0});
}

CSymbolData* CSyntaxFormular::GetData()
{
    if (!m_data)
        m_data = m_left->GetOwner()->NewSymbolData();
    return m_data.get();
}

void CSyntaxFormular::DropData()
{
    m_data.reset();
}
