/*
 * Turns rows of strings into CSV bytes and back for tests, with CsvRows as the plain form that can
 * be compared. Writing goes from MakeTableOfRows through CLQSerializeCsv into a memory stream;
 * reading goes from a memory stream through ReadValueTable to RowsOfTable.
 */
#include "serializer/support/CsvTableText.h"

#include "BD/IBDValue.h"
#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQValue.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/plaintext/CLQSerializeCsv.h"
#include "serializer/plaintext/CLQValueTable.h"

CsvRows RowsOfTable(IBDValueTable* table)
{
    CsvRows rows;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        rows.emplace_back();
        // The count is asked for each row, so rows of different lengths keep their own widths.
        for (int column = 0; column < table->GetValueCount(row); ++column) {
            IBDValue* value = table->GetValue(row, column);
            const char* text = value != nullptr ? value->GetString() : nullptr;
            rows.back().push_back(text != nullptr ? text : "");
        }
    }
    return rows;
}

CsvRows ReadCsvRows(const std::string& text, uint8_t blankMode)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
    RefPtr<IBDValueTable> table =
        RefPtr<IBDValueTable>::Adopt(ReadValueTable(stream.Get(), blankMode, nullptr));
    // A read that gives no table answers no rows, the same as an empty table does.
    return table ? RowsOfTable(table.Get()) : CsvRows{};
}

IBDValueTable* MakeTableOfRows(const CsvRows& rows)
{
    RefPtr<CLQValueTable> table = MakeRef<CLQValueTable>();
    for (const std::vector<std::string>& row : rows) {
        table->AddRow();
        for (const std::string& text : row) {
            RefPtr<CLQValue> value = MakeRef<CLQValue>(text.c_str(), CLQValue::Flag::Clear);
            (void)table->AddValue(table->GetRowCount() - 1, value.Get());
        }
    }
    // Leak gives up the reference without releasing it, so the caller must adopt it, as
    // WriteCsvRows does.
    return table.Leak();
}

std::string WriteCsvRows(const CsvRows& rows)
{
    RefPtr<IBDValueTable> table = RefPtr<IBDValueTable>::Adopt(MakeTableOfRows(rows));
    RefPtr<CLQSerializeCsv> serializer = MakeRef<CLQSerializeCsv>(GetSharedCsvRobot());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    if (!serializer->Write(table.Get(), stream.Get(), nullptr))
        return "<refused>";
    return stream->GetBytes();
}
