#pragma once

#include <cstdint>
#include <string>

#include "parsing/grammar/CSymbolVBase.h"

// A terminal: the token id a robot is fed as its column.
class CSymbolVDTerminal final : public CSymbolVBase
{
public:
    CSymbolVDTerminal(ISyntaxAnalysisImpl* owner, int32_t tokenId, const char* name)
        : CSymbolVBase(owner, name), m_tokenId(tokenId)
    {
    }

    int32_t GetId() const override { return m_tokenId; }
    bool IsNonTerminal() const override { return false; }
    SymbolNullable GetNullable() const override { return SymbolNullable::No; }
    // "name = id".
    void Dump(std::string& text) const override;

private:
    int32_t m_tokenId;
};
