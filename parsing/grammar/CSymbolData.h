#pragma once

#include "parsing/grammar/CSymbolTokens.h"

// The computed sets of a non-terminal or a production; kinds add their tables. FIRST may
// contain the empty text, FOLLOW the end marker: each has its flag beside the tokens.
class CSymbolData
{
public:
    CSymbolData() = default;
    virtual ~CSymbolData();

    CSymbolData(const CSymbolData&) = delete;
    CSymbolData& operator=(const CSymbolData&) = delete;

    CSymbolTokens m_first;
    bool m_firstHasEmpty = false;
    CSymbolTokens m_follow;
    bool m_followHasEnd = false;
};
