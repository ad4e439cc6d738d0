/*
 * Lets a kind of analysis implement just the operations it supports, since the rest answer as if
 * the grammar and its tables were empty. Loops over the counts or along the first and next links
 * therefore end at once. Operations that fill a buffer or an out number are defined in the .cpp,
 * because they must leave a result there too. The class adds no data of its own, and its objects
 * end through Release.
 */
#pragma once

#include <cstdint>

#include "LEX/ISyntaxAnalysis.h"

// The neutral answer of every ISyntaxAnalysis operation (0, -1, "", null, nothing), from
// which each kind of analysis overrides what it offers. Release deletes the analysis.
class CSyntaxAnalysisDefaults : public ISyntaxAnalysis
{
public:
    CSymbolVBase* GetStartSymbol() override { return nullptr; }
    CSymbolVBase* GetNextSymbol(CSymbolVBase*) override { return nullptr; }
    int32_t GetSymbolId(CSymbolVBase*) override { return 0; }
    // A literal rather than null, so the name can be printed without a test; the caller must not
    // free it.
    const char* GetSymbolName(CSymbolVBase*) override { return ""; }
    int32_t GetColumnCount() override { return 0; }
    CSyntaxFormular* GetFirstProduction(CSymbolVBase*) override { return nullptr; }
    CSyntaxFormular* GetNextProduction(CSyntaxFormular*) override { return nullptr; }
    CSyntaxFormular* GetLLCell(CSymbolVBase* nonTerminal, int32_t column, int32_t* outNumber) override;
    // A negative answer stands apart from 0, the number GetLLCell reports beside a null cell.
    int32_t GetProductionNumber(CSyntaxFormular*) override { return -1; }
    const char* GetProductionText(CSyntaxFormular* production, char* text, uint32_t size) override;
    int32_t GetLookaheadTableCount() override { return 0; }
    CSymbolLLData* GetFirstLookaheadTable() override { return nullptr; }
    CSymbolLLData* GetNextLookaheadTable(CSymbolLLData*) override { return nullptr; }
    CSyntaxFormular* GetLookaheadCell(CSymbolLLData* table, int32_t column, int32_t* outNumber) override;
    int32_t GetLookaheadTableNumber(CSymbolLLData*) override { return -1; }
    int32_t GetProductionNameCount() override { return 0; }
    const char* GetProductionName(int32_t) override { return ""; }
    int32_t GetStateCount() override { return 0; }
    int32_t GetNonTerminalCount() override { return 0; }
    const char* GetNonTerminalName(int32_t) override { return ""; }
    const char* GetActionText(int32_t state, int32_t column, char* text, uint32_t size) override;
    const char* GetGotoText(int32_t state, int32_t index, char* text, uint32_t size) override;
    int32_t GetReductionCount() override { return 0; }
    const char* GetReductionName(int32_t) override { return ""; }
    const char* GetReductionText(int32_t index, char* text, uint32_t size) override;
    void DefineCharTerminals() override {}
    int32_t DefineConditionTerminals(const char*, SyntaxClasses) override { return 0; }
    // Null means that no symbol was made, so the result needs a test before it is used.
    CSymbolVBase* NewTerminal(int32_t, const char*, SyntaxReuse) override { return nullptr; }
    CSymbolVBase* NewNonTerminal(const char*, SyntaxReuse) override { return nullptr; }
    CSyntaxFormular* NewProduction(CSymbolVBase*, int32_t, int32_t) override { return nullptr; }
    void AddCharProduction(CSymbolVBase*, uint8_t, SyntaxChars, int32_t) override {}
    void AddCharRangeProductions(CSymbolVBase*, uint8_t, uint8_t, SyntaxChars, int32_t) override {}
    void AppendConditionSymbols(CSymbolVBase*, CSyntaxFormular*, const char*, int32_t) override {}
    void AppendSymbol(CSyntaxFormular*, CSymbolVBase*, int32_t) override {}
    void SetProductionName(CSyntaxFormular*, const char*) override {}
    void SetConflicter(ISyntaxAnalysisConflicter*) override {}
    int32_t SetLooseCell(int32_t, int32_t, int32_t, int32_t, int32_t) override { return 0; }
    void SetLooseCellExtra(int32_t, int16_t, int16_t, int16_t, int16_t) override {}
    // A kind that leaves this as it is cannot be built. GetError still answers None then, so the
    // return value is what tells.
    bool Build() override { return false; }
    ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier*, uintptr_t, uintptr_t) override { return nullptr; }
    void FreeSymbolData() override {}
    void DumpSymbol(CSymbolVBase*) override {}
    // Reports failure without touching the stream.
    bool SaveTables(ICOByteStream*) override { return false; }
    ILexScannerCondition* GetCondition() override { return nullptr; }
    SyntaxError GetError() override { return SyntaxError::None; }
    // The virtual destructor makes this destroy the whole derived object. It must have been
    // created with new, and nothing may use it afterwards.
    void Release() override { delete this; }

protected:
    // Protected, so a pointer to this class cannot be deleted from outside the hierarchy and
    // Release is the way to end it.
    ~CSyntaxAnalysisDefaults() override = default;

    // Empties the caller's buffer and answers it.
    static const char* EmptyText(char* text, uint32_t size);
};
