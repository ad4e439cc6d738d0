#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "parsing/grammar/CSymbolData.h"
class CSymbolVBase;
class CSymbolVDNonTerminal;

// One occurrence of a symbol on a right side.
struct CSyntaxEntry
{
    enum : uint8_t
    {
        kExpanded = 0x01, // the empty-production removal made the copy without this entry
    };

    CSymbolVBase* m_symbol; // not owned: a symbol of the same analysis
    int32_t m_value;        // the occurrence value, 16 bits sign-extended; -1 for none
    uint8_t m_flags;
};

// A production: its right side in append order, the id reductions report (-1: none), the
// conflict value handed to the conflicter, and the number the tables give it. Owned by its
// left side's list.
class CSyntaxFormular
{
public:
    CSyntaxFormular(int32_t productionId, int32_t conflictValue)
        : m_id(productionId), m_conflictValue(conflictValue)
    {
    }
    ~CSyntaxFormular();

    CSyntaxFormular(const CSyntaxFormular&) = delete;
    CSyntaxFormular& operator=(const CSyntaxFormular&) = delete;

    const std::vector<CSyntaxEntry>& GetEntries() const { return m_entries; }
    std::vector<CSyntaxEntry>& GetEntries() { return m_entries; }
    int32_t GetLength() const { return static_cast<int32_t>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Throws std::bad_alloc.
    void Append(CSymbolVBase* symbol, int32_t value);

    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetConflictValue() const { return m_conflictValue; }
    int32_t GetNumber() const { return m_number; }
    void SetNumber(int32_t number) { m_number = number; }
    CSymbolVDNonTerminal* GetLeft() const { return m_left; }
    void SetLeft(CSymbolVDNonTerminal* left) { m_left = left; }

    // The computed sets of the production, made through the analysis on first use; throws
    // std::bad_alloc.
    CSymbolData* GetData();
    CSymbolData* FindData() const { return m_data.get(); }
    void DropData();

    // The list of the left side.
    CSyntaxFormular* GetNext() const { return m_next.get(); }
    std::unique_ptr<CSyntaxFormular>& NextLink() { return m_next; }
    std::unique_ptr<CSyntaxFormular> TakeNext() { return std::move(m_next); }
    void SetNext(std::unique_ptr<CSyntaxFormular> next) { m_next = std::move(next); }

private:
    std::vector<CSyntaxEntry> m_entries;
    int32_t m_id;
    int32_t m_conflictValue;
    int32_t m_number = 0;
    CSymbolVDNonTerminal* m_left = nullptr; // not owned: the list the production is in
    std::unique_ptr<CSymbolData> m_data;
    std::unique_ptr<CSyntaxFormular> m_next; // owned rest of the list
};
