// Table data where it reads text: field names, text cells, doubles with hostile precision
// and index keys built from the input, through a table with unique and plain indexes. The
// input drives the steps; after each one, what a cell was given is what it answers, every
// double formats terminated within its buffer, a duplicate found is a record of the table,
// and the first unique index finds a record under the key of a record just added.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableIndex.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"
#include "common/text/LQText.h"
#include "support/FuzzCheck.h"

namespace {

void Check(bool condition, const char* what)
{
    FuzzCheck(condition, "table_data", what);
}

std::string Text(FuzzedDataProvider& input, size_t most)
{
    return input.ConsumeRandomLengthString(most).c_str();
}

void AddFields(FuzzedDataProvider& input, IBDTableData& table)
{
    IBDFieldList* fields = table.GetFieldList();
    Check(fields != nullptr, "the table has no field list");
    const int count = input.ConsumeIntegralInRange<int>(1, 6);
    for (int i = 0; i < count; ++i) {
        const std::string name = Text(input, 300);
        const auto kind = static_cast<BDFieldKind>(input.ConsumeIntegralInRange<int>(0, 4));
        const auto names = input.ConsumeBool() ? BDFieldNames::Unique : BDFieldNames::Any;
        const int position = fields->AddField(name.c_str(), kind, names);
        if (position < 0)
            continue; // out of memory
        // A unique name may answer a field of that name in other letter case.
        const char* kept = fields->GetName(position);
        const int most = IBDFieldList::kMaxFieldNameLength;
        Check(names == BDFieldNames::Unique ? StrNEqualNoCase(kept, name.c_str(), most)
                                            : std::strncmp(kept, name.c_str(), most) == 0,
              "a field name differs from what was given");
    }
    table.OnFieldsAdded(fields->GetCount());
}

void AddIndex(FuzzedDataProvider& input, IBDTableData& table)
{
    const std::string name = Text(input, 20);
    IBDTableIndex* index = table.AddIndex(name.c_str(), input.ConsumeIntegralInRange<int>(0, 3));
    if (index == nullptr)
        return;
    IBDFieldList* fields = table.GetFieldList();
    const int keys = input.ConsumeIntegralInRange<int>(1, 3);
    for (int i = 0; i < keys && fields->GetCount() > 0; ++i)
        index->AddKeyField(fields->GetName(input.ConsumeIntegralInRange<int>(0, fields->GetCount() - 1)));
    if (input.ConsumeBool())
        index->AddKeyField(Text(input, 20).c_str()); // perhaps no field of that name
}

void FillCell(FuzzedDataProvider& input, IBDRecordData& record, int column, BDFieldKind kind)
{
    switch (kind) {
    case BDFieldKind::Text: {
        const std::string text = Text(input, 200);
        record.SetText(column, text.c_str());
        Check(text == record.GetText(column), "a text cell answers another text");
        break;
    }
    case BDFieldKind::Int:
        record.SetInt(column, input.ConsumeIntegral<int32_t>());
        break;
    case BDFieldKind::Int64:
        record.SetInt64(column, input.ConsumeIntegral<int64_t>());
        break;
    case BDFieldKind::Double: {
        const double value = input.ConsumeFloatingPoint<double>();
        record.SetDouble(column, value, input.ConsumeIntegral<int>());
        char buffer[48];
        const uint32_t size = input.ConsumeIntegralInRange<uint32_t>(0, sizeof buffer);
        const char* text = record.FormatDouble(column, buffer, size);
        Check(size == 0 || (text == buffer && std::memchr(buffer, '\0', size) != nullptr),
              "a double was formatted outside its buffer or unterminated");
        break;
    }
    default: {
        const std::string bytes = input.ConsumeRandomLengthString(64);
        record.SetBinary(column, bytes.data(), static_cast<int>(bytes.size()));
        int length = -1;
        const uint8_t* stored = record.GetBinary(column, &length);
        Check(length == static_cast<int>(bytes.size()) &&
                  (length == 0 || std::memcmp(stored, bytes.data(), bytes.size()) == 0),
              "a byte cell answers other bytes");
        break;
    }
    }
}

void AddRecord(FuzzedDataProvider& input, IBDTableData& table)
{
    IBDFieldList* fields = table.GetFieldList();
    RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(fields->GetCount());
    for (int column = 0; column < fields->GetCount(); ++column) {
        if (input.ConsumeBool())
            FillCell(input, *record, column, fields->GetKind(column));
    }
    if (IBDRecordData* duplicate = table.FindDuplicate(record.Get(), nullptr))
        Check(duplicate->GetIndex() >= 0 && duplicate->GetIndex() < table.GetRecordCount(),
              "a duplicate was found outside the table");
    const int before = table.GetRecordCount();
    const int position = table.AddRecord(record.Get());
    Check(position == before && table.GetRecordCount() == before + 1, "a record was not appended");
    Check(table.FindDuplicate(record.Get(), nullptr) != nullptr || table.GetIndexCount() == 0 ||
              !table.GetIndex(0)->IsUnique() || table.GetIndex(0)->GetKeyFieldCount() == 0,
          "a unique index does not find the key of a record just filed");
}

// Indexes file a record under the key it has when filed, so a record in the table leaves
// them while its cell changes, as the table's users do; the statistics records (positions
// -3 to -1) are in no index.
void ChangeCell(FuzzedDataProvider& input, IBDTableData& table)
{
    const int position = input.ConsumeIntegralInRange<int>(-3, table.GetRecordCount());
    IBDRecordData* record = table.GetRecord(position);
    IBDFieldList* fields = table.GetFieldList();
    if (record == nullptr || fields->GetCount() == 0)
        return;
    const int column = input.ConsumeIntegralInRange<int>(0, fields->GetCount() - 1);
    for (int i = 0; position >= 0 && i < table.GetIndexCount(); ++i)
        (void)table.GetIndex(i)->RemoveRecord(record, fields);
    FillCell(input, *record, column, fields->GetKind(column));
    for (int i = 0; position >= 0 && i < table.GetIndexCount(); ++i)
        table.GetIndex(i)->AddRecord(record, fields);
}

void Step(FuzzedDataProvider& input, IBDTableData& table)
{
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        AddIndex(input, table);
        break;
    case 1:
        table.RemoveRecord(input.ConsumeIntegralInRange<int>(-4, table.GetRecordCount()));
        break;
    case 2:
        table.RemoveIndexByName(Text(input, 20).c_str());
        break;
    case 3:
        ChangeCell(input, table);
        break;
    default:
        AddRecord(input, table);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string name = Text(input, 40);
    RefPtr<CLQTableData> table = MakeRef<CLQTableData>(name.c_str(), input.ConsumeIntegral<uint8_t>());
    table->SetTitle(Text(input, 40).c_str());
    AddFields(input, *table);
    while (input.remaining_bytes() > 0)
        Step(input, *table);
    table->RemoveAllRecords();
    return 0;
}
