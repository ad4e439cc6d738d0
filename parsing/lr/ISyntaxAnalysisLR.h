#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "parsing/grammar/ISyntaxAnalysisImpl.h"
#include "parsing/lr/CSyntaxLRItem.h"

class CSyntaxLRClosure;
class CSyntaxLRMachine;
class ISyntaxLRTracker;

// The kinds of an LR action cell: kind in bits 24-31, operand in bits 0-23.
enum class SyntaxAction : uint8_t
{
    Shift = 0,  // operand: the target state
    Reduce = 1, // operand: the reduction index
    Accept = 2,
    Empty = 3,
};

// What the SLR, LALR and canonical LR analyses share: the preparation of the grammar, the
// state machine, the action and goto tables with their conflict rule, the table texts, the
// dumps and the stream form. The kinds differ in the four lookahead hooks. See note [LR
// tables] in the .cpp.
class ISyntaxAnalysisLR : public ISyntaxAnalysisImpl
{
public:
    static constexpr uint32_t kEmptyCell = 0x3000000;
    static constexpr int32_t kMaxOperand = 0xFFFFFF;

    struct Reduction
    {
        CSymbolVDNonTerminal* m_left = nullptr; // null for the added start's entry
        CSyntaxFormular* m_production = nullptr;
    };

    ISyntaxAnalysisLR(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter, SyntaxDumps dumps,
                      SyntaxEmpty empty = SyntaxEmpty::Expanded);

    int32_t GetStateCount() override { return static_cast<int32_t>(m_actions.size()); }
    int32_t GetNonTerminalCount() override { return static_cast<int32_t>(m_byIndex.size()); }
    const char* GetNonTerminalName(int32_t index) override;
    const char* GetActionText(int32_t state, int32_t column, char* text, uint32_t size) override;
    const char* GetGotoText(int32_t state, int32_t index, char* text, uint32_t size) override;
    int32_t GetReductionCount() override { return static_cast<int32_t>(m_reductions.size()); }
    const char* GetReductionName(int32_t index) override;
    const char* GetReductionText(int32_t index, char* text, uint32_t size) override;
    // The text is "id,name": the production gets a new terminal of that id and name.
    void AppendConditionSymbols(CSymbolVBase* nonTerminal, CSyntaxFormular* production, const char* text,
                                int32_t value) override;
    // A CSyntaxLRRobot; null without a notifier.
    ISyntaxRobot* CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2) override;
    bool SaveTables(ICOByteStream* stream) override;
    bool Compute() override;

    // The hooks of the kinds; the lookahead sets are bit sets of GetLookaheadWords() words.
    // By default items carry lookaheads (LALR and canonical LR), SLR overrides them.
    // Each of the first two answers whether the item's lookaheads grew.
    // The lookaheads of the item it was advanced from reach the advanced item.
    virtual bool AddGotoLookaheads(CSyntaxLRClosure& target, int32_t item, const uint64_t* source);
    // A closure item's lookaheads: what can follow the dot symbol of the item whose closure it
    // is (FIRST of the rest, and that item's own lookaheads when the rest is nullable), or
    // the end marker for the added start's item.
    virtual bool InitLookaheads(CSyntaxLRClosure& state, int32_t item, const uint64_t* following);
    // A new state equal to an existing one is dropped in its favour; nothing by default.
    virtual void MergeStates(CSyntaxLRClosure& added, CSyntaxLRClosure& existing);
    // The columns a completed item reduces on (ascending), and whether the end marker is one.
    virtual void GetReduceLookaheads(const CSyntaxLRClosure& state, int32_t item,
                                     std::vector<int32_t>& columns, bool& end);
    // The words of an item's lookahead set (0: items carry none), and whether states with
    // the same cores but other lookaheads stay apart.
    virtual int32_t GetLookaheadWords() const;
    virtual bool ComparesLookaheads() const { return false; }

    // What the machine and the robots read.
    // The action cell; kEmptyCell outside the table or for a state without actions.
    // The robots read one per token and reduction: inline.
    uint32_t GetAction(int32_t state, int32_t column) const
    {
        if (state < 0 || state >= static_cast<int32_t>(m_actions.size()))
            return kEmptyCell;
        const std::vector<uint32_t>& row = m_actions[static_cast<size_t>(state)];
        if (column < 0 || column >= static_cast<int32_t>(row.size()))
            return kEmptyCell;
        return row[static_cast<size_t>(column)];
    }
    // The goto cell of a state and a non-terminal's LR index; -1 when none.
    int32_t GetGoto(int32_t state, int32_t index) const
    {
        if (state < 0 || state >= static_cast<int32_t>(m_gotos.size()))
            return -1;
        const std::vector<int32_t>& row = m_gotos[static_cast<size_t>(state)];
        if (index < 0 || index >= static_cast<int32_t>(row.size()))
            return -1;
        return row[static_cast<size_t>(index)];
    }
    // Null outside the table.
    const Reduction* GetReductionEntry(int32_t index) const
    {
        if (index < 0 || index >= static_cast<int32_t>(m_reductions.size()))
            return nullptr;
        return &m_reductions[static_cast<size_t>(index)];
    }
    CSymbolVDNonTerminal* GetAddedStart() const { return m_addedStart.get(); }
    CSyntaxFormular* GetProductionByNumber(int32_t number) const { return m_productions[number]; }
    // The number of cores: every dot position of every production.
    size_t GetCoreCount() const { return m_coreProduction.size(); }
    // The number of the core of the production's dot position.
    uint32_t GetCore(const CSyntaxFormular& production, int32_t dot) const;
    // FIRST of the entries from the core's dot position on (a lookahead set), and whether
    // they are all nullable.
    const uint64_t* GetSuffixFirst(uint32_t core, bool& nullable);
    // The symbol after the core's dot as the goto step knows it (terminals of one token id
    // are one symbol: the first of the id met); null at the end.
    CSymbolVBase* GetGotoSymbol(uint32_t core) const { return m_coreSymbol[core]; }
    // The first time a production is complete in an item it gets the next reduction index.
    void RegisterReduction(const CSyntaxFormular& production);
    bool IsQuiet() const { return m_dumps == SyntaxDumps::Quiet; }
    // For a reader whose notifier takes nothing from the nodes of reductions without
    // production id: the robots over the tables let a reduction of one entry, without id
    // and without occurrence value, be that entry's node instead of a new node above it. See
    // note [LR robot].
    void SetFoldsUnitReductions() { m_foldsUnitReductions = true; }
    bool FoldsUnitReductions() const { return m_foldsUnitReductions; }
    // The same for reductions of any length above zero: one without id, none of whose
    // entries has an occurrence value, is its first entry's node, the entries after it
    // freed as the new node's completion would free them. See note [LR robot].
    void SetFoldsSilentReductions() { m_foldsSilentReductions = true; }
    bool FoldsSilentReductions() const { return m_foldsSilentReductions; }
    // The sorted cores of each built state, kept for comparing the kinds' states.
    const std::vector<uint32_t>& GetStateCores(int32_t state) const { return m_stateCores[state]; }

protected:
    ~ISyntaxAnalysisLR() override;

    // The machine of the build in progress.
    CSyntaxLRMachine& GetMachine() const { return *m_machine; }
    // Tables made by hand in place of the grammar's, for robots over tables that no grammar
    // need give (the robot's tests): the action and goto rows of each state, and the
    // reductions their cells name. Marks the analysis built.
    void InstallTables(std::vector<std::vector<uint32_t>> actions, std::vector<std::vector<int32_t>> gotos,
                       std::vector<Reduction> reductions);

private:
    [[nodiscard]] bool NumberGrammar();
    void FillTables(const CSyntaxLRMachine& machine);
    void FillState(const CSyntaxLRClosure& state);
    void FillReductions(const CSyntaxLRClosure& state, int32_t item);
    // Writes the action; false when a refused conflict stops the item's columns.
    bool WriteAction(int32_t state, int32_t column, uint32_t action);
    SyntaxConflictEntry DescribeAction(int32_t column, uint32_t action) const;
    void DumpStates(const CSyntaxLRMachine& machine);
    void DumpTables();
    ISyntaxLRTracker& GetTracker();

    SyntaxDumps m_dumps;
    SyntaxEmpty m_empty;
    bool m_foldsUnitReductions = false;
    bool m_foldsSilentReductions = false;
    CSyntaxLRMachine* m_machine = nullptr;       // during Compute: the machine being built
    std::unique_ptr<ISyntaxLRTracker> m_tracker; // made on the first dump
    std::unique_ptr<CSymbolVDNonTerminal> m_addedStart;
    std::vector<CSymbolVDNonTerminal*> m_byIndex; // by LR index, "S'" first
    std::vector<CSyntaxFormular*> m_productions;  // by production number, S' -> S first
    std::vector<uint32_t> m_coreBase;             // by production number: its first core
    std::vector<int32_t> m_coreProduction;        // by core: the production number
    std::vector<CSymbolVBase*> m_coreSymbol;      // by core: the goto symbol after the dot
    std::vector<uint64_t> m_suffixFirst;          // by core, GetLookaheadWords() each, made on first use
    std::vector<uint8_t> m_suffixState;           // by core: 0 not made, 1 made, 2 made and nullable
    std::vector<int32_t> m_reductionOf;           // by production number: the index, or -1
    std::vector<Reduction> m_reductions;
    std::vector<std::vector<uint32_t>> m_actions; // by state; empty: no row
    std::vector<std::vector<int32_t>> m_gotos;    // by state; empty: no row
    std::vector<std::vector<uint32_t>> m_stateCores;
};
