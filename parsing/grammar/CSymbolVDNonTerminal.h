#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "parsing/grammar/CSymbolVBase.h"
#include "parsing/grammar/CSyntaxFormular.h"

// A non-terminal with its productions, newest first, which it owns.
class CSymbolVDNonTerminal final : public CSymbolVBase
{
public:
    CSymbolVDNonTerminal(ISyntaxAnalysisImpl* owner, const char* name) : CSymbolVBase(owner, name) {}
    ~CSymbolVDNonTerminal() override;

    // The number the tables give it (LL: 1.. in list order; LR: its LR index).
    int32_t GetId() const override { return m_number; }
    bool IsNonTerminal() const override { return true; }
    SymbolNullable GetNullable() const override { return m_nullable; }
    // One "name -> production text" line per production, or "name -> null".
    void Dump(std::string& text) const override;

    CSyntaxFormular* GetFirstProduction() const { return m_productions.get(); }
    bool HasProductions() const { return m_productions != nullptr; }
    // A new empty production at the head of the list; throws std::bad_alloc.
    CSyntaxFormular* NewProduction(int32_t productionId, int32_t conflictValue);
    // Puts the production at the head of the list and makes this its left side.
    void PushProduction(std::unique_ptr<CSyntaxFormular> production);
    // Takes the production out of the list; null when it is not there.
    std::unique_ptr<CSyntaxFormular> UnlinkProduction(CSyntaxFormular* production);
    int32_t CountProductions() const;
    // The productions in list order, for passes that change the list while they walk it.
    std::vector<CSyntaxFormular*> ListProductions() const;

    void SetNumber(int32_t number) { m_number = number; }
    void SetNullable(SymbolNullable nullable) { m_nullable = nullable; }
    bool IsMarked() const { return m_mark != 0; }
    void SetMarked(bool marked) { m_mark = marked ? 1 : 0; }
    // How many occurrences the empty-production removal expanded.
    int32_t GetOptionalCount() const { return m_optionalCount; }
    void SetOptionalCount(int32_t count) { m_optionalCount = count; }

private:
    std::unique_ptr<CSyntaxFormular> m_productions; // newest first, a chain of owned links
    int32_t m_number = 0;
    SymbolNullable m_nullable = SymbolNullable::Undecided;
    uint8_t m_mark = 0; // reachability and factoring marks of the passes
    int32_t m_optionalCount = 0;
};
