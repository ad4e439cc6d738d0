#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "parsing/grammar/CSymbolData.h"
class ISyntaxAnalysisImpl;

// Whether a non-terminal derives the empty text.
enum class SymbolNullable : uint8_t
{
    No = 0,
    Yes = 1,
    Undecided = 2,
};

// A grammar symbol: a terminal or a non-terminal of one analysis, which owns it. Symbols of
// one kind form a list through their owned next links (see ISyntaxAnalysisImpl). The name is
// kept whole.
class CSymbolVBase
{
public:
    // name: copied; null is "".
    CSymbolVBase(ISyntaxAnalysisImpl* owner, const char* name);
    virtual ~CSymbolVBase();

    CSymbolVBase(const CSymbolVBase&) = delete;
    CSymbolVBase& operator=(const CSymbolVBase&) = delete;

    // A terminal's token id, a non-terminal's number.
    virtual int32_t GetId() const = 0;
    virtual bool IsNonTerminal() const = 0;
    virtual SymbolNullable GetNullable() const = 0;
    // Appends the symbol's description lines.
    virtual void Dump(std::string& text) const = 0;

    const std::string& GetName() const { return m_name; }
    CSymbolVBase* GetNext() const { return m_next.get(); }
    ISyntaxAnalysisImpl* GetOwner() const { return m_owner; }
    // The computed sets of the symbol, made by the analysis on first use; throws
    // std::bad_alloc.
    CSymbolData* GetData();
    // The data, or null when none was made.
    CSymbolData* FindData() const { return m_data.get(); }
    void DropData();

private:
    friend class ISyntaxAnalysisImpl; // links and unlinks its lists

    std::string m_name;
    std::unique_ptr<CSymbolData> m_data;
    std::unique_ptr<CSymbolVBase> m_next; // the rest of the list
    ISyntaxAnalysisImpl* m_owner;         // not owned
};
