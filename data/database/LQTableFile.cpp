/*
 * Converts between the bytes of a table file and the records of a table, all in memory; opening
 * and writing the file is left to the caller. ParseTableFile checks the header, then ReadRecords
 * moves one cursor through the rest and hands the records over in batches. BuildTableFile and
 * BuildRecordBytes go the other way, through WriteRecord into a buffer of their own, so a cell
 * that does not fit fails before the caller's string is touched. What parsing learns about the
 * file stays in TableFileState for the next write.
 */
#include "data/database/LQTableFile.h"

#include <cstring>
#include <vector>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"
#include "common/tables/LQTableStreams.h"
#include "data/database/CLQByteBuffer.h"

namespace {

constexpr size_t kHeaderSize = 4;
// Records read before the table files them together, which its indexes do faster.
constexpr int kRecordBatch = 16;

// Lowest byte first, whatever the machine's byte order; the caller has to make sure that four
// bytes are there. The bytes 5, 1, 0, 0 give 5 + 256 = 261.
int32_t ReadHeader(const std::string& bytes)
{
    uint32_t bits = 0;
    // The step through uint8_t keeps a byte of 0x80 or more from being sign-extended over the
    // higher bits.
    for (size_t i = 0; i < kHeaderSize; ++i)
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return static_cast<int32_t>(bits);
}

void AppendHeader(int32_t count, std::string& bytes)
{
    const auto bits = static_cast<uint32_t>(count);
    for (size_t i = 0; i < kHeaderSize; ++i)
        bytes.push_back(static_cast<char>(bits >> (8 * i)));
}

// Adds the records in order, several at a time where the table can; false when one of them
// cannot be added.
bool AddRecords(IBDTableData* table, CLQTableData* own, RefPtr<CLQRecordData>* records, int count)
{
    // The pointer array has kRecordBatch places, so count must not go above 16.
    if (own != nullptr) {
        IBDRecordData* added[kRecordBatch];
        for (int i = 0; i < count; ++i)
            added[i] = records[i].Get();
        return own->AddRecords(added, count) == count;
    }
    // Records added before a refused one stay in the table.
    for (int i = 0; i < count; ++i) {
        if (table->AddRecord(records[i].Get()) < 0)
            return false;
    }
    return true;
}

// Reads records from the cursor until the end; false when the last one is torn.
bool ReadRecords(TableByteCursor& cursor, IBDTableData* table, int32_t count)
{
    IBDFieldList* fields = table->GetFieldList();
    // Records are made as wide as the table even when the file has fewer columns: with 5 fields
    // and a header count of 3, cells 3 and 4 exist but are not read from the file.
    const int width = table->GetColumnCount();
    // The kinds are looked up once, not per cell; count is at most the field count.
    std::vector<BDFieldKind> kinds(static_cast<size_t>(count));
    for (int32_t column = 0; column < count; ++column)
        kinds[static_cast<size_t>(column)] = fields->GetKind(column);
    CLQTableData* own = dynamic_cast<CLQTableData*>(table);
    RefPtr<CLQRecordData> batch[kRecordBatch];
    int pending = 0;
    bool whole = true;
    while (cursor.next < cursor.end) {
        // Kept to notice a record that consumed nothing, which would otherwise leave this loop
        // running for ever.
        const uint8_t* start = cursor.next;
        // One block for the record and the values it is about to store.
        RefPtr<CLQRecordData> record =
            CLQRecordData::MakeWithRoom(width, MeasureRecordRoom(kinds.data(), count, cursor));
        // Cells of no bytes: the rest of the file cannot be records.
        if (!record || !ReadRecord(record.Get(), kinds.data(), count, cursor) || cursor.next == start) {
            whole = false;
            break;
        }
        batch[pending++] = std::move(record);
        if (pending == kRecordBatch) {
            if (!AddRecords(table, own, batch, pending))
                return false;
            pending = 0;
        }
    }
    // AddRecords stands first so that && cannot skip it: with 20 whole records and a torn one
    // after them, 16 went in above and the last 4 go in here before the answer is false.
    return AddRecords(table, own, batch, pending) && whole;
}

} // namespace

std::string TableFilePath(const std::string& databasePath, const char* tableName)
{
    // The path "data/main.db" and the table "orders" give "data/orders.tab".
    const size_t separator = databasePath.find_last_of("/\\");
    std::string path = separator == std::string::npos ? std::string() : databasePath.substr(0, separator + 1);
    path += tableName != nullptr ? tableName : "";
    path += ".tab";
    return path;
}

void ParseTableFile(const std::string& bytes, IBDTableData* table, TableFileState& state)
{
    // Only the count is reset; replaceNext and unreadable are raised below but not cleared, so a
    // flag the caller passes in raised stays raised.
    state.headerCount = 0;
    if (bytes.empty())
        return;
    if (bytes.size() < kHeaderSize) {
        state.replaceNext = true;
        return;
    }
    const int fieldCount = table->GetColumnCount();
    int32_t count = ReadHeader(bytes);
    if (count > fieldCount) {
        state.unreadable = true; // cells of fields this definition does not know
        return;
    }
    // Zero or a negative number is no usable width, so the records are read as if they had all the
    // present fields, and the next write puts a proper header in place.
    if (count < 1) {
        count = fieldCount;
        state.replaceNext = true;
    }
    state.headerCount = count;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    TableByteCursor cursor{data + kHeaderSize, data + bytes.size(), {}};
    if (!ReadRecords(cursor, table, count))
        state.replaceNext = true;
}

// When appending, columnCount must equal the count in the file's header, because ReadRecords
// splits the records by that number alone; one record of another width would shift all cells after
// it.
bool BuildRecordBytes(IBDRecordData* record, IBDFieldList* fields, int columnCount, bool withHeader,
                      std::string& bytes)
{
    RefPtr<CLQByteBuffer> output = MakeRef<CLQByteBuffer>();
    if (!output || !WriteRecord(record, fields, output.Get(), columnCount))
        return false;
    bytes.clear();
    if (withHeader)
        AppendHeader(columnCount, bytes);
    bytes += output->GetBytes();
    return true;
}

bool BuildTableFile(IBDTableData* table, const std::unordered_set<IBDRecordData*>* skip, std::string& bytes)
{
    RefPtr<CLQByteBuffer> output = MakeRef<CLQByteBuffer>();
    if (!output)
        return false;
    IBDFieldList* fields = table->GetFieldList();
    const int columnCount = table->GetColumnCount();
    bool anyRecord = false;
    for (int position = 0; position < table->GetRecordCount(); ++position) {
        IBDRecordData* record = table->GetRecord(position);
        if (skip != nullptr && skip->count(record) != 0)
            continue;
        if (!WriteRecord(record, fields, output.Get(), columnCount))
            return false;
        anyRecord = true;
    }
    // Without a record the result has no header either, which ParseTableFile takes for a table
    // without records and not for a torn file.
    bytes.clear();
    if (anyRecord)
        AppendHeader(columnCount, bytes);
    bytes += output->GetBytes();
    return true;
}

bool RecordTextsFit(IBDRecordData* record, IBDFieldList* fields)
{
    for (int column = 0; column < fields->GetCount(); ++column) {
        if (fields->GetKind(column) == BDFieldKind::Text &&
            std::strlen(record->GetText(column)) > static_cast<size_t>(kMaxString16Length))
            return false;
    }
    return true;
}
