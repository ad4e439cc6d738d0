/*
 * Creates a symbol's data on demand through its owner's NewSymbolData; after DropData the next
 * GetData asks the owner for fresh data.
 */
#include "parsing/grammar/CSymbolVBase.h"

#include "parsing/grammar/CSymbolData.h"
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

CSymbolVBase::CSymbolVBase(ISyntaxAnalysisImpl* owner, const char* name)
    : m_name(name != nullptr ? name : ""), m_owner(owner)
{
}

CSymbolVBase::~CSymbolVBase() = default;

CSymbolData* CSymbolVBase::GetData()
{
    if (!m_data)
        m_data = m_owner->NewSymbolData();
    return m_data.get();
}

void CSymbolVBase::DropData()
{
    m_data.reset();
}
