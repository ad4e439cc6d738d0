#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "LEX/ISyntaxAnalysis.h"
#include "LEX/ISyntaxAnalysisConflicter.h"

// A grammar as data, for building it into an analysis, writing it for bison, and deriving
// sentences. Symbol names that are not left sides are terminals with the ids given; "start"
// stands for the analysis's start symbol.
struct BenchGrammar
{
    struct Terminal
    {
        std::string m_name;
        int32_t m_id;
    };
    struct Rule
    {
        std::string m_left;
        std::vector<std::string> m_right;
        int32_t m_id;
    };

    std::vector<Terminal> m_terminals;
    std::vector<Rule> m_rules;
    int32_t m_columns = 0; // the terminal count given to the factory

    // Makes every symbol and production in the analysis (production ids as given).
    void Build(ISyntaxAnalysis& analysis) const;
    // The grammar in bison's notation; canonical selects canonical LR tables.
    std::string ToBison(bool canonical) const;
    bool IsTerminal(const std::string& name) const;
    int32_t TokenId(const std::string& name) const;
    // A random sentence of the symbol: random productions until depth, then the shortest.
    void Derive(const std::string& symbol, std::mt19937& random, int depth,
                std::vector<int32_t>& tokens) const;
};

// The JavaScript subset's grammar: 68 productions over 28 non-terminals and 28 terminals.
BenchGrammar JavaScriptGrammar();
// A deterministic random grammar of the given number of productions.
BenchGrammar GeneratedGrammar(int productions);

// Lets a shift win over a reduce and keeps the reduction written first of two, as bison
// does by default, so that every grammar builds.
class BenchConflicter final : public ISyntaxAnalysisConflicter
{
public:
    int32_t ResolveLLConflict(int32_t, int32_t) override { return 0; }
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override;

    int32_t m_shiftReduce = 0;
    int32_t m_reduceReduce = 0;
};
