#pragma once

#include <cstdint>

#include "CO/ForwardCO.h"
#include "LEX/ForwardLex.h"
#include "LEX/SyntaxTypes.h"

// A parser generator over a grammar built at run time: symbols and productions are made
// through it, Build computes the tables of its kind (LL, SLR, LALR, canonical LR, or the
// hand-filled loose table), and CreateRobot makes parsers over them. Symbols, productions
// and lookahead tables belong to the analysis and stay valid until it goes, except that
// Build deletes non-terminals the start symbol cannot reach and duplicate productions, and
// the LL kind rewrites productions. Texts handed back belong to the analysis and stay
// valid until the next change of what they describe, unless the operation writes into the
// caller's buffer (text, size: cut to fit, always terminated). Operations on null symbols,
// productions or tables answer 0, -1, "" or null. Not counted: the creator releases it
// (Release). One thread at a time.
class ISyntaxAnalysis
{
public:
    // The start non-terminal "S", made by the analysis.
    virtual CSymbolVBase* GetStartSymbol() = 0;
    // The following symbol of the symbol's list (terminals newest first, non-terminals in
    // creation order).
    virtual CSymbolVBase* GetNextSymbol(CSymbolVBase* symbol) = 0;
    // A terminal's token id; a non-terminal's number once built (LL: 1.. in list order; LR:
    // its LR index, 0 being the added start "S'").
    virtual int32_t GetSymbolId(CSymbolVBase* symbol) = 0;
    virtual const char* GetSymbolName(CSymbolVBase* symbol) = 0;
    // Terminal columns plus 2; the last column is the end marker.
    virtual int32_t GetColumnCount() = 0;
    // The newest production of a non-terminal; then the older ones.
    virtual CSyntaxFormular* GetFirstProduction(CSymbolVBase* nonTerminal) = 0;
    virtual CSyntaxFormular* GetNextProduction(CSyntaxFormular* production) = 0;
    // LL: the production of the non-terminal's row for the column; when the column leads into
    // a nested lookahead table, null with the table's number in *outNumber (else 0 there).
    // Other kinds: null.
    virtual CSyntaxFormular* GetLLCell(CSymbolVBase* nonTerminal, int32_t column, int32_t* outNumber) = 0;
    // LL: 1.. once built; 0 before; -1 for null.
    virtual int32_t GetProductionNumber(CSyntaxFormular* production) = 0;
    // "epslon" for an empty right side, else the symbols separated by blanks, non-terminals
    // inside "{" and "}", a symbol without a name as its id. Answers text.
    virtual const char* GetProductionText(CSyntaxFormular* production, char* text, uint32_t size) = 0;
    // LL: the nested lookahead tables, in list order. Other kinds: 0 and null.
    virtual int32_t GetLookaheadTableCount() = 0;
    virtual CSymbolLLData* GetFirstLookaheadTable() = 0;
    virtual CSymbolLLData* GetNextLookaheadTable(CSymbolLLData* table) = 0;
    // As GetLLCell, in a nested table.
    virtual CSyntaxFormular* GetLookaheadCell(CSymbolLLData* table, int32_t column, int32_t* outNumber) = 0;
    virtual int32_t GetLookaheadTableNumber(CSymbolLLData* table) = 0;
    // The production names of SetProductionName, in the order they were first given.
    virtual int32_t GetProductionNameCount() = 0;
    virtual const char* GetProductionName(int32_t index) = 0;
    // LR kinds once built: states, non-terminals (with "S'"), their names by LR index, the
    // text of an action cell ("S%d", "R%d", "Acc", "" for empty, "N" for a state without
    // actions) and of a goto cell ("%d", "" for none), and the reductions by index: the left
    // side's name and the right side as GetProductionText ("S'" and "{S}" for the added
    // start). The loose kind answers its row count for GetStateCount. Other kinds: 0, "".
    virtual int32_t GetStateCount() = 0;
    virtual int32_t GetNonTerminalCount() = 0;
    virtual const char* GetNonTerminalName(int32_t index) = 0;
    virtual const char* GetActionText(int32_t state, int32_t column, char* text, uint32_t size) = 0;
    virtual const char* GetGotoText(int32_t state, int32_t index, char* text, uint32_t size) = 0;
    virtual int32_t GetReductionCount() = 0;
    virtual const char* GetReductionName(int32_t index) = 0;
    virtual const char* GetReductionText(int32_t index, char* text, uint32_t size) = 0;
    // Makes 256 terminals "t@c%d" with token ids 0-255, the terminals of the bytes.
    virtual void DefineCharTerminals() = 0;
    // Adds the condition text (borrowed) to the condition scanner's partition. With Define
    // the partition's classes (1..) become the character classes: the column count becomes
    // classes + 2, and each class without a terminal gets one named "tk%d" with the class
    // number as token id; answers the column count - 1. With Collect answers the number of
    // classes. -1 for a malformed text, too many classes, or no condition scanner.
    virtual int32_t DefineConditionTerminals(const char* conditionText, SyntaxClasses classes) = 0;
    // A new terminal at the head of the terminal list; with Reuse an existing terminal of the
    // token id, unchanged. name: borrowed, copied whole; null is "". Null when memory runs out.
    virtual CSymbolVBase* NewTerminal(int32_t tokenId, const char* name, SyntaxReuse reuse) = 0;
    // A new non-terminal at the tail of the list; with Reuse and a non-empty name an existing
    // one of that name (compared without regard to ASCII case, the start symbol aside).
    virtual CSymbolVBase* NewNonTerminal(const char* name, SyntaxReuse reuse) = 0;
    // A new empty production at the head of the non-terminal's list; productionId is what
    // reductions report (-1: none), conflictValue goes to the conflicter. Null for a terminal.
    virtual CSyntaxFormular* NewProduction(CSymbolVBase* nonTerminal, int32_t productionId,
                                           int32_t conflictValue) = 0;
    // AddCharRangeProductions over the one character.
    virtual void AddCharProduction(CSymbolVBase* nonTerminal, uint8_t character, SyntaxChars chars,
                                   int32_t productionId) = 0;
    // One production per byte in low..high (Inverted: outside it), each holding the byte's
    // terminal with occurrence value -1; bytes without a terminal are skipped.
    virtual void AddCharRangeProductions(CSymbolVBase* nonTerminal, uint8_t low, uint8_t high,
                                         SyntaxChars chars, int32_t productionId) = 0;
    // LL and loose kinds: appends the terminals of a condition text's character classes to
    // the production (see the implementation). LR kinds: the text is "id,name", and the
    // production gets a new terminal of that id and name; the column count grows to id + 2.
    virtual void AppendConditionSymbols(CSymbolVBase* nonTerminal, CSyntaxFormular* production,
                                        const char* conditionText, int32_t value) = 0;
    // Appends the symbol with the occurrence value (kept as 16 bits, sign-extended).
    virtual void AppendSymbol(CSyntaxFormular* production, CSymbolVBase* symbol, int32_t value) = 0;
    // The production id becomes 1 + the name's index in the production-name list (the name is
    // added when absent; names compare without regard to case). An empty name does nothing.
    virtual void SetProductionName(CSyntaxFormular* production, const char* name) = 0;
    // Borrowed; null for none (every conflict then fails an LR build).
    virtual void SetConflicter(ISyntaxAnalysisConflicter* conflicter) = 0;
    // Loose kind: stores the cell and answers its index; -1 outside the table. Others: 0.
    virtual int32_t SetLooseCell(int32_t state, int32_t column, int32_t nextState, int32_t kind,
                                 int32_t production) = 0;
    // Loose kind: the extra reductions of a cell index. Others: nothing.
    virtual void SetLooseCellExtra(int32_t cellIndex, int16_t state1, int16_t production1, int16_t state2,
                                   int16_t production2) = 0;
    // Computes the tables once; true when they are built. A later call answers the first
    // call's outcome without computing again.
    virtual bool Build() = 0;
    // A new robot over the tables, owned by the caller; notifier borrowed (the LR and loose
    // robots need one). Null when memory runs out.
    virtual ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                                      uintptr_t value2) = 0;
    // Drops the computed sets and tables of every non-terminal; robots made before can no
    // longer parse.
    virtual void FreeSymbolData() = 0;
    // Writes the symbol's description to the debugger output.
    virtual void DumpSymbol(CSymbolVBase* symbol) = 0;
    // Writes the built tables to the stream (borrowed), little-endian; false when not built,
    // for the loose kind, or when the stream took less.
    virtual bool SaveTables(ICOByteStream* stream) = 0;
    // The condition scanner, made on first call; borrowed, owned by the analysis. Null when
    // memory runs out.
    virtual ILexScannerCondition* GetCondition() = 0;
    virtual SyntaxError GetError() = 0;
    // Destroys the analysis with every symbol, production and table.
    virtual void Release() = 0;

protected:
    virtual ~ISyntaxAnalysis() = default;
};
