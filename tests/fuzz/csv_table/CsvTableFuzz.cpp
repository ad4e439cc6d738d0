// Any bytes read as CSV into a value table in every blank mode; each table is written by
// the CSV serializer and read back by it: the same rows and values. Rows that hold no value
// are the one thing the text cannot carry, and reading never makes one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueTable.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "serializer/plaintext/CLQCsv.h"
#include "serializer/plaintext/CLQSerializeCsv.h"
#include "support/FuzzCheck.h"

namespace {

using CsvFuzzRows = std::vector<std::vector<std::string>>;

CsvFuzzRows CsvFuzzRowsOf(IBDValueTable* table)
{
    CsvFuzzRows rows;
    for (int row = 0; row < table->GetRowCount(); ++row) {
        rows.emplace_back();
        for (int column = 0; column < table->GetValueCount(row); ++column) {
            IBDValue* value = table->GetValue(row, column);
            FuzzCheck(value != nullptr, "csv_table", "a counted value is missing");
            const char* text = value->GetString();
            rows.back().push_back(text != nullptr ? text : "");
        }
        FuzzCheck(!rows.back().empty(), "csv_table", "a row without values was read");
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    RefPtr<CLQSerializeCsv> serializer = MakeRef<CLQSerializeCsv>(GetSharedCsvRobot());
    for (uint8_t mode = 0; mode <= 4; ++mode) {
        RefPtr<TestMemoryStream> input = TestMemoryStream::Create(text);
        RefPtr<IBDValueTable> table =
            RefPtr<IBDValueTable>::Adopt(ReadValueTable(input.Get(), mode, nullptr));
        FuzzCheck(static_cast<bool>(table), "csv_table", "no table for a stream");
        const CsvFuzzRows rows = CsvFuzzRowsOf(table.Get());

        RefPtr<TestMemoryStream> written = TestMemoryStream::Create("", "w+b");
        FuzzCheck(serializer->Write(table.Get(), written.Get(), nullptr), "csv_table",
                  "a table was not written");
        RefPtr<TestMemoryStream> again = TestMemoryStream::Create(written->GetBytes());
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(again.Get(), nullptr));
        auto* readTable = dynamic_cast<IBDValueTable*>(read.Get());
        FuzzCheck(readTable != nullptr, "csv_table", "the written text read as no table");
        FuzzCheck(CsvFuzzRowsOf(readTable) == rows, "csv_table", "a written table reads back different");
    }
    return 0;
}
