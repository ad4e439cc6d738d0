#include "serializer/CLQSerializeTableData.h"

#include <string>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "CO/ICOByteStream.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQRecordData.h"
#include "common/tables/CLQTableData.h"
#include "common/tables/LQTableStreams.h"
#include "serializer/plaintext/LQSerializerTypeId.h"

// note [table-data stream]
//
// Integers are little-endian; texts, field lists and records have the forms of the table
// streams (LQTableStreams.h):
//
//   | item         | form                                                  |
//   | name         | 16-bit-length text                                    |
//   | title        | 16-bit-length text                                    |
//   | owner value  | signed 32-bit                                         |
//   | fields       | 32-bit count, per field an 8-bit-length name and kind |
//   | record count | signed 32-bit                                         |
//   | records      | each in table order, one cell per field               |
//
// Reading stops at the first of the leading items that cannot be read and returns the table
// as far as it got. Of the counted records, one that cannot be read whole is left out and
// the next is tried from where the stream stands; trying stops when the stream holds no
// more bytes or a try consumed none, so a count far beyond the stream's bytes costs no
// more than those bytes.

namespace {

bool ReadInt32(int32_t& value, ICOByteStream* stream)
{
    uint8_t bytes[4];
    if (stream->Read(bytes, 1, sizeof bytes) != sizeof bytes)
        return false;
    value =
        static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

void WriteInt32(int32_t value, ICOByteStream* stream)
{
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    (void)stream->Write(bytes, 1, sizeof bytes);
}

// The counted records, as note [table-data stream] says.
void ReadRecords(CLQTableData* table, int32_t count, ICOByteStream* stream)
{
    IBDFieldList* fields = table->GetFieldList();
    const int columns = fields != nullptr ? fields->GetCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const int64_t before = stream->Tell();
        if (before >= stream->GetSize())
            return;
        RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(columns);
        if (!record)
            return;
        if (ReadRecord(record.Get(), fields, stream, columns))
            (void)table->AddRecord(record.Get());
        if (stream->Tell() <= before)
            return;
    }
}

} // namespace

const char* CLQSerializeTableData::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatSerializerTypeId("IBDTableData", buffer, bufferSize);
}

IQXVObject* CLQSerializeTableData::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    std::string text;
    if (stream == nullptr || !ReadString16(text, stream))
        return nullptr;
    RefPtr<CLQTableData> table = MakeRef<CLQTableData>(text.c_str(), 0u);
    if (!table)
        return nullptr;
    int32_t owner = 0;
    int32_t count = 0;
    if (!ReadString16(text, stream))
        return table.Leak();
    table->SetTitle(text.c_str());
    if (!ReadInt32(owner, stream))
        return table.Leak();
    table->SetUserValue(static_cast<uintptr_t>(static_cast<intptr_t>(owner)));
    if (!ReadFieldList(table->GetFieldList(), stream) || !ReadInt32(count, stream))
        return table.Leak();
    ReadRecords(table.Get(), count, stream);
    return table.Leak();
}

bool CLQSerializeTableData::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*)
{
    // The type identifier cannot tell a table from its serializers, which answer it too.
    auto* table = dynamic_cast<IBDTableData*>(object);
    if (table == nullptr || stream == nullptr)
        return false;
    IBDFieldList* fields = table->GetFieldList();
    (void)WriteString16(table->GetName(), stream);
    (void)WriteString16(table->GetTitle(), stream);
    WriteInt32(static_cast<int32_t>(table->GetUserValue()), stream);
    (void)WriteFieldList(fields, stream, -1);
    const int records = table->GetRecordCount();
    WriteInt32(records, stream);
    for (int i = 0; i < records; ++i)
        (void)WriteRecord(table->GetRecord(i), fields, stream, -1);
    return true;
}
