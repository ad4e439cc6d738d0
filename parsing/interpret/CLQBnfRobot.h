#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "parsing/interpret/CBnfSymbolTable.h"
#include "parsing/interpret/CLQInterpretRobot.h"

class ILexScannerGrammar;

// The base of the grammar notations' robots and of their output: a symbol table, an empty
// grammar scanner and an empty LALR analysis whose columns cover the token ids handed out
// so far.
class CLQBnfRobotBase : public CLQInterpretRobot
{
public:
    CBnfSymbolTable& GetSymbolTable() { return m_symbolTable; }

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;
    // The scanner as a grammar scanner, made empty when there is none; null when memory
    // runs out.
    ILexScannerGrammar* GetGrammarScanner();

private:
    CBnfSymbolTable m_symbolTable;
    ILexScannerGrammar* m_grammarScanner = nullptr; // the scanner, as its own interface
};

// The ABNF notation: its character sets, token rules and LALR grammar (see note [ABNF] in
// the .cpp).
class CLQBnfRobotAugmented final : public CLQBnfRobotBase
{
public:
    // Defines the sets ALPHA, BIT, DIGIT, HEXDIG, VCHAR, STR (printable but the double
    // quote) and PROSE (printable but ">").
    CLQBnfRobotAugmented();

    // The token ids, which are also the grammar's terminal ids.
    enum Token : int32_t
    {
        kSkipped = 1,
        kRulename = 2,
        kGroupBegin = 3,
        kGroupEnd = 4,
        kOptionBegin = 5,
        kOptionEnd = 6,
        kRepeat = 7,
        kDefinedAs = 8,
        kOr = 9,
        kBinVal = 10,
        kDecVal = 11,
        kHexVal = 12,
        kInsensitive = 13,
        kSensitive = 14,
        kNewline = 15,
        kProse = 16,
        kStr = 17,
    };
    // The production ids that the reader acts on.
    enum Rule : int32_t
    {
        kRule = 4,
        kElement = 5,
        kAlternation = 6,
        kConcatenation = 7,
        kSelectives = 8,
        kSelective = 9,
        kRepetition = 10,
        kGroup = 11,
        kOption = 12,
        kCharVal = 13,
        kCharInsensitive = 14,
        kCharSensitive = 15,
        kNumVal = 18,
    };

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;
};

// The grammar a reader built: its literal tokens go into the scanner as they are read, its
// symbols and productions are recorded, and the analysis is made from the record on first
// use, once the text has been read, so that its columns cover every token id. The start
// symbol leads to the first rule read. The recording operations may throw std::bad_alloc.
class CLQBnfRobotOutput final : public CLQBnfRobotBase
{
public:
    // A symbol of the record, by its index; -1 is none.
    using SymbolIndex = int32_t;

    // The terminal of a literal text: of the text's token when it has one, else of a new
    // token whose machine matches the text's characters in sequence. -1 for an empty text
    // or when the scanner refuses it.
    SymbolIndex GetLiteral(const char* text);
    // The non-terminal of the name, the same for names equal without regard to ASCII case;
    // an empty name gives a new unnamed one.
    SymbolIndex GetNonTerminal(const char* name);
    // Adds a production of the non-terminal with these symbols (at most two).
    void AddProduction(SymbolIndex left, SymbolIndex first, SymbolIndex second = -1);
    // The non-terminal of the first rule read becomes the start's only production.
    void SetFirstRule(SymbolIndex nonTerminal);

    int32_t GetProductionCount() const { return static_cast<int32_t>(m_productions.size()); }
    // The production as "left -> right" with unnamed non-terminals as N<index> and terminals
    // as their literal text in quotes, for those who inspect the output.
    std::string GetProductionText(int32_t index) const;

protected:
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    struct Symbol
    {
        std::string m_name;
        int32_t m_tokenId; // 0 for a non-terminal
    };
    struct Production
    {
        SymbolIndex m_left;
        std::vector<SymbolIndex> m_right;
    };

    std::string GetSymbolText(SymbolIndex symbol) const;
    // Makes the recorded symbols and productions in the analysis. May throw std::bad_alloc.
    void DefineRecordedGrammar();

    std::vector<Symbol> m_symbols;
    std::vector<Production> m_productions;
    std::map<std::string, SymbolIndex> m_named; // by the name folded to lower case
    std::map<int32_t, SymbolIndex> m_terminals; // by token id
    SymbolIndex m_firstRule = -1;
};
