#pragma once

#include <cstdint>
#include <memory>

#include "parsing/grammar/ISyntaxAnalysisImpl.h"
#include "parsing/ll/CSymbolLLData.h"

// The LL kind: the grammar is rewritten for a predictive parser, each non-terminal gets a
// decision row, and columns two productions claim get nested lookahead tables. See note
// [LL tables] in the .cpp.
class CSyntaxLLAnalysis final : public ISyntaxAnalysisImpl
{
public:
    // Conflicts that nested tables cannot settle within this many tokens fail the build.
    static constexpr int kMaxNesting = 32;

    // Throws std::bad_alloc.
    CSyntaxLLAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter, SyntaxLeading leading)
        : ISyntaxAnalysisImpl(terminalCount, conflicter), m_leading(leading)
    {
    }

    CSyntaxFormular* GetLLCell(CSymbolVBase* nonTerminal, int32_t column, int32_t* outNumber) override;
    int32_t GetLookaheadTableCount() override { return m_tableCount; }
    CSymbolLLData* GetFirstLookaheadTable() override { return m_firstTable; }
    CSymbolLLData* GetNextLookaheadTable(CSymbolLLData* table) override;
    CSyntaxFormular* GetLookaheadCell(CSymbolLLData* table, int32_t column, int32_t* outNumber) override;
    int32_t GetLookaheadTableNumber(CSymbolLLData* table) override;
    // A CSyntaxLLRobot (the notifier may be null).
    ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2) override;
    bool SaveTables(ICOByteStream* stream) override;
    std::unique_ptr<CSymbolData> NewSymbolData() override { return std::make_unique<CSymbolLLData>(); }
    bool Compute() override;

    // For the first pair of productions of one non-terminal whose SELECT sets share a token
    // (or both hold the end marker) calls the conflicter's ResolveLLConflict, traces the pair
    // and answers false; true when there is no such pair.
    bool CheckAmbiguity();

    // The row of a non-terminal; null when it has none (not built, or data freed).
    static CSymbolLLData* GetRow(const CSymbolVBase* nonTerminal);

private:
    ~CSyntaxLLAnalysis() override = default;

    void ComputeSelectSets();
    [[nodiscard]] bool CheckTerminalIds();
    [[nodiscard]] bool BuildRows();
    // Enters the tokens into the table for the production; false when nesting runs too deep.
    [[nodiscard]] bool EnterTokens(CSymbolLLData& table, CSyntaxFormular* production,
                                   const CSymbolTokens& tokens, int depth);
    // The tokens that can follow a token by its origin; none when it ends its production.
    static CSymbolTokens Continuation(const SyntaxToken& token);
    void NumberTables();
    void NumberTable(CSymbolLLData& table, int32_t& next);
    std::unique_ptr<CSymbolLLData> NewTable();

    SyntaxLeading m_leading;
    int32_t m_tableCount = 0;
    CSymbolLLData* m_firstTable = nullptr; // not owned: the cells own their nested tables
    int32_t m_productionCount = 0;
    int32_t m_nonTerminalCount = 0;
};
