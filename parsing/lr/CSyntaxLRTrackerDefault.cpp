/*
 * Turns the dump calls of an LR build into lines of text for the debugger output. Each call adds
 * its pieces to m_line through Add, and the call that completes a line has EndLine write and empty
 * it. DumpTotals has to come before the table dumps, because the column and non-terminal counts it
 * keeps tell the header and cell calls which of them ends a row.
 */
#include "parsing/lr/CSyntaxLRTrackerDefault.h"

#include <new>

#include "common/runtime/LQDebug.h"
#include "common/text/LQText.h"

namespace {

std::string Padded(const std::string& text, size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string Formatted(const char* format, int32_t a, int32_t b = 0)
{
    char text[64];
    (void)FormatString(text, sizeof text, format, a, b);
    return text;
}

// The kinds are the values of SyntaxAction as plain numbers; the empty cell, 3, takes the default.
std::string CellText(int32_t kind, int32_t operand)
{
    switch (kind) {
    case 0:
        return Formatted("s%d", operand);
    case 1:
        return Formatted("r%d", operand);
    case 2:
        return "acc";
    default:
        return "  -";
    }
}

} // namespace

void CSyntaxLRTrackerDefault::DumpState(int32_t state, const char* itemText)
{
    Add(Formatted("\nI%d\n", state) + itemText + "\n");
    EndLine();
}

void CSyntaxLRTrackerDefault::DumpTransition(int32_t from, const char* symbolName, int32_t to)
{
    Add(Formatted("I%d {", from) + symbolName + Formatted("} I%d\n", to));
    EndLine();
}

void CSyntaxLRTrackerDefault::DumpTotals(int32_t states, int32_t columns, int32_t nonTerminals,
                                         int32_t reductions)
{
    m_columns = columns;
    m_nonTerminals = nonTerminals;
    Add(Formatted("Total: state_count=%d token_count=%d", states, columns) +
        Formatted(" nonterminal_count=%d reduction_count=%d\n", nonTerminals, reductions));
    EndLine();
}

void CSyntaxLRTrackerDefault::DumpActionHeader(int32_t column, const char* name)
{
    if (column == 0)
        Add("s/t  ");
    // The last column shows # in place of its name: with m_columns 3, columns 0 and 1 print names
    // and column 2 ends the line.
    if (column + 1 < m_columns) {
        Add(Padded(name, 8));
        return;
    }
    Add("#\n");
    EndLine();
}

void CSyntaxLRTrackerDefault::DumpActionCell(int32_t state, int32_t column, int32_t kind, int32_t operand)
{
    if (column == 0)
        Add(Formatted("%03d: ", state));
    Add(Padded(CellText(kind, operand), 8));
    if (column + 1 == m_columns) {
        Add("\n");
        EndLine();
    }
}

void CSyntaxLRTrackerDefault::DumpGotoHeader(int32_t index, const char* name)
{
    if (index == 0)
        Add("s/nt ");
    Add(Padded(name, 16));
    if (index + 1 == m_nonTerminals) {
        Add("\n");
        EndLine();
    }
}

void CSyntaxLRTrackerDefault::DumpGotoCell(int32_t state, int32_t index, int32_t value)
{
    if (index == 0)
        Add(Formatted("%03d: ", state));
    Add(Padded(Formatted("%d", value), 16));
    if (index + 1 == m_nonTerminals) {
        Add("\n");
        EndLine();
    }
}

void CSyntaxLRTrackerDefault::Add(const std::string& text)
{
    try {
        m_line += text;
    } catch (const std::bad_alloc&) {
        // Running out of memory while appending drops the line gathered so far instead of passing
        // the exception on.
        m_line.clear();
    }
}

void CSyntaxLRTrackerDefault::EndLine()
{
    DebugOutput(m_line.c_str(), true);
    m_line.clear();
}
