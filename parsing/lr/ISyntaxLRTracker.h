#pragma once

#include <cstdint>

// Receives the dumps of an LR analysis's build: each state's item text and transitions,
// then the totals, the action table (reduce cells carry the production number) and the
// goto table, cell by cell in row order. Texts are borrowed for the call.
class ISyntaxLRTracker
{
public:
    virtual ~ISyntaxLRTracker() = default;

    virtual void DumpState(int32_t state, const char* itemText) = 0;
    virtual void DumpTransition(int32_t from, const char* symbolName, int32_t to) = 0;
    virtual void DumpTotals(int32_t states, int32_t columns, int32_t nonTerminals, int32_t reductions) = 0;
    virtual void DumpActionHeader(int32_t column, const char* name) = 0;
    virtual void DumpActionCell(int32_t state, int32_t column, int32_t kind, int32_t operand) = 0;
    virtual void DumpGotoHeader(int32_t index, const char* name) = 0;
    virtual void DumpGotoCell(int32_t state, int32_t index, int32_t value) = 0;
};
