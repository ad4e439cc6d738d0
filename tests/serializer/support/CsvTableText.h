#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IBDValueTable;

using CsvRows = std::vector<std::vector<std::string>>;

// The texts of the table's values, row by row (a missing value or text reads as "").
CsvRows RowsOfTable(IBDValueTable* table);
// The rows read from the text with ReadValueTable in the blank mode, with the shared robot.
CsvRows ReadCsvRows(const std::string& text, uint8_t blankMode);
// A new table (one reference for the caller) holding the rows as text values.
IBDValueTable* MakeTableOfRows(const CsvRows& rows);
// What CLQSerializeCsv writes for the rows.
std::string WriteCsvRows(const CsvRows& rows);
