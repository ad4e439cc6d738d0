#pragma once

#include <cstdint>
#include <string>

#include "parsing/lr/ISyntaxLRTracker.h"

// Writes the dumps to the debugger output, a line at a time:
//
//   | dump       | form                                                                   |
//   | state      | "\nI%d\n", the item lines, "\n"                                        |
//   | transition | "I%d {%s} I%d\n"                                                      |
//   | totals     | "Total: state_count=%d token_count=%d nonterminal_count=%d              |
//   |            | reduction_count=%d\n"                                                  |
//   | actions    | "s/t  ", each column's terminal name padded to 8, "#\n" for the last;  |
//   |            | per row "%03d: " and "s%d", "r%d", "acc" or "  -" padded to 8          |
//   | gotos      | "s/nt ", names padded to 16; per row "%03d: " and "%d" padded to 16    |
class CSyntaxLRTrackerDefault final : public ISyntaxLRTracker
{
public:
    void DumpState(int32_t state, const char* itemText) override;
    void DumpTransition(int32_t from, const char* symbolName, int32_t to) override;
    void DumpTotals(int32_t states, int32_t columns, int32_t nonTerminals, int32_t reductions) override;
    void DumpActionHeader(int32_t column, const char* name) override;
    void DumpActionCell(int32_t state, int32_t column, int32_t kind, int32_t operand) override;
    void DumpGotoHeader(int32_t index, const char* name) override;
    void DumpGotoCell(int32_t state, int32_t index, int32_t value) override;

private:
    void Add(const std::string& text);
    void EndLine();

    int32_t m_columns = 0;
    int32_t m_nonTerminals = 0;
    std::string m_line; // what is not yet written
};
