#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "BD/ForwardBD.h"
#include "common/object/RefPtr.h"
#include "parsing/grammar/CSymbolVDNonTerminal.h"
#include "parsing/grammar/CSymbolVDTerminal.h"
#include "parsing/grammar/CSyntaxAnalysisDefaults.h"

#include "parsing/grammar/CSymbolData.h"

// What every grammar-based analysis shares: the symbols and productions a caller builds,
// the character classes of the condition scanner, the production names, the error code and
// the build-once rule. Terminals are listed newest first, non-terminals in creation order
// from the start symbol "S", which the analysis makes. Kinds supply their symbol data and
// their Compute.
class ISyntaxAnalysisImpl : public CSyntaxAnalysisDefaults
{
public:
    // Terminal columns a factory accepts; more are clamped.
    static constexpr int32_t kMaxTerminals = 8196;

    // terminalCount is clamped to 0..kMaxTerminals; the conflicter is borrowed (may be null).
    ISyntaxAnalysisImpl(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter);

    CSymbolVBase* GetStartSymbol() override;
    CSymbolVBase* GetNextSymbol(CSymbolVBase* symbol) override;
    int32_t GetSymbolId(CSymbolVBase* symbol) override;
    const char* GetSymbolName(CSymbolVBase* symbol) override;
    int32_t GetColumnCount() override { return m_columnCount; }
    CSyntaxFormular* GetFirstProduction(CSymbolVBase* nonTerminal) override;
    CSyntaxFormular* GetNextProduction(CSyntaxFormular* production) override;
    int32_t GetProductionNumber(CSyntaxFormular* production) override;
    const char* GetProductionText(CSyntaxFormular* production, char* text, uint32_t size) override;
    int32_t GetProductionNameCount() override;
    const char* GetProductionName(int32_t index) override;
    void DefineCharTerminals() override;
    int32_t DefineConditionTerminals(const char* conditionText, SyntaxClasses classes) override;
    CSymbolVBase* NewTerminal(int32_t tokenId, const char* name, SyntaxReuse reuse) override;
    CSymbolVBase* NewNonTerminal(const char* name, SyntaxReuse reuse) override;
    CSyntaxFormular* NewProduction(CSymbolVBase* nonTerminal, int32_t productionId,
                                   int32_t conflictValue) override;
    void AddCharProduction(CSymbolVBase* nonTerminal, uint8_t character, SyntaxChars chars,
                           int32_t productionId) override;
    void AddCharRangeProductions(CSymbolVBase* nonTerminal, uint8_t low, uint8_t high, SyntaxChars chars,
                                 int32_t productionId) override;
    void AppendConditionSymbols(CSymbolVBase* nonTerminal, CSyntaxFormular* production,
                                const char* conditionText, int32_t value) override;
    void AppendSymbol(CSyntaxFormular* production, CSymbolVBase* symbol, int32_t value) override;
    void SetProductionName(CSyntaxFormular* production, const char* name) override;
    void SetConflicter(ISyntaxAnalysisConflicter* conflicter) override { m_conflicter = conflicter; }
    bool Build() override;
    void FreeSymbolData() override;
    void DumpSymbol(CSymbolVBase* symbol) override;
    ILexScannerCondition* GetCondition() override;
    SyntaxError GetError() override { return m_error; }

    // The symbol data of the kind; throws std::bad_alloc.
    virtual std::unique_ptr<CSymbolData> NewSymbolData();
    // Builds the kind's tables; false with the error code set when the grammar is refused.
    // May throw std::bad_alloc, which Build reports as SyntaxError::NotBuilt.
    virtual bool Compute() = 0;

    // What the passes work on.
    CSymbolVDNonTerminal* GetStart() const { return m_start; }
    static CSymbolVDNonTerminal* NextNonTerminal(const CSymbolVDNonTerminal* nonTerminal)
    {
        return static_cast<CSymbolVDNonTerminal*>(nonTerminal->GetNext());
    }
    CSymbolVBase* GetFirstTerminal() const { return m_terminals.get(); }
    // A new unnamed non-terminal right after the given one (at the tail for null); throws
    // std::bad_alloc.
    CSymbolVDNonTerminal* InsertNonTerminal(CSymbolVDNonTerminal* after);
    // Deletes every unmarked non-terminal but the start symbol, with its productions.
    void DeleteUnmarkedNonTerminals();
    int32_t GetEndColumn() const { return m_columnCount - 1; }
    ISyntaxAnalysisConflicter* GetConflicter() const { return m_conflicter; }
    const uint8_t* GetClassMap() const { return m_classMap; }
    void SetError(SyntaxError error) { m_error = error; }
    bool IsBuilt() const { return m_built; }
    void MarkBuilt() { m_built = true; }
    // The text of GetProductionText.
    std::string DescribeProduction(const CSyntaxFormular& production) const;
    // Raises the column count to count (at most kMaxTerminals + 2).
    void RaiseColumnCount(int32_t count);

protected:
    ~ISyntaxAnalysisImpl() override;

private:
    struct ConditionRelease
    {
        void operator()(ILexScannerCondition* scanner) const;
    };

    CSymbolVDNonTerminal* AppendNonTerminal(const char* name);
    void RebuildNameIndex();
    // The terminal of each class of a condition part, in ascending byte order, once each.
    void CollectClassTerminals(ILexCondition& part, std::vector<CSymbolVBase*>& terminals) const;

    int32_t m_columnCount;
    ISyntaxAnalysisConflicter* m_conflicter;                             // borrowed
    RefPtr<IBDStringArray> m_productionNames;                            // made on first use
    std::unique_ptr<ILexScannerCondition, ConditionRelease> m_condition; // made on first use
    std::unique_ptr<CSymbolVBase> m_terminals;                           // newest first
    std::unique_ptr<CSymbolVBase> m_nonTerminals; // creation order, the start symbol first
    CSymbolVDNonTerminal* m_start = nullptr;      // the head of m_nonTerminals
    CSymbolVDNonTerminal* m_tail = nullptr;
    std::unordered_map<int32_t, CSymbolVDTerminal*> m_terminalsById;      // the newest of each id
    std::unordered_map<std::string, CSymbolVDNonTerminal*> m_namedByName; // folded name -> the oldest
    uint8_t m_classMap[256] = {};
    CSymbolVBase* m_terminalTable[256] = {}; // the terminal of each byte or class
    SyntaxError m_error = SyntaxError::NotBuilt;
    bool m_attempted = false; // Build ran
    bool m_built = false;
};
