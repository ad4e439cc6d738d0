#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "parsing/grammar/CSymbolData.h"

class CSyntaxFormular;

// The LL data of a non-terminal (its decision row), of a production (its SELECT set), and
// of a nested lookahead table, which decides a column that two productions claim by the
// token after it. Rows and nested tables have one cell per column.
class CSymbolLLData final : public CSymbolData
{
public:
    struct Cell
    {
        CSyntaxFormular* m_production = nullptr; // not owned
        // The token that put the production here, kept until a second production claims the
        // column: its origin says where to look further ahead.
        SyntaxToken m_token{};
        bool m_hasToken = false;
        std::unique_ptr<CSymbolLLData> m_nested;
    };

    std::vector<Cell> m_cells;
    int32_t m_tableNumber = 0;            // nested tables 1..; 0 for a row
    CSymbolLLData* m_nextTable = nullptr; // the analysis's list of nested tables
    CSymbolTokens m_select;               // productions
    bool m_selectHasEnd = false;
};
