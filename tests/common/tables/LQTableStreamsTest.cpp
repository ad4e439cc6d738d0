/*
 * Checks the byte form of texts, field lists and records: what the writers put out, the readers
 * must take back, and damaged or short input must be refused. Lengths and counts stand before
 * their data with the low byte first. Records are read in two ways, from a stream with a field
 * list and from memory with an array of kinds, and both must agree. The room for a record's texts
 * and bytes can be measured before it is read.
 */
#include "common/tables/LQTableStreams.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQFieldList.h"
#include "common/tables/CLQRecordData.h"

using namespace std::string_literals;

namespace {

// Both readers depend on this one order: the field list is built from it, and the memory reader
// takes the array itself. A record's cells must follow it.
constexpr BDFieldKind kAllKinds[] = {BDFieldKind::Text, BDFieldKind::Int, BDFieldKind::Int64,
                                     BDFieldKind::Double, BDFieldKind::Binary};

RefPtr<CLQFieldList> FieldsOfAllKinds()
{
    RefPtr<CLQFieldList> fields = MakeRef<CLQFieldList>();
    const char* names[] = {"t", "i", "l", "d", "b"};
    for (size_t i = 0; i < std::size(kAllKinds); ++i)
        (void)fields->AddField(names[i], kAllKinds[i], BDFieldNames::Unique);
    return fields;
}

// A value in every cell of a record over FieldsOfAllKinds.
RefPtr<CLQRecordData> RecordOfAllKinds()
{
    RefPtr<CLQRecordData> record = MakeRef<CLQRecordData>(5);
    record->SetText(0, "text");
    record->SetInt(1, -2);
    // Too large for 32 bits, so a reader that kept only the lower half would give 0.
    record->SetInt64(2, 1LL << 50);
    record->SetDouble(3, 2.25, 9);
    // The block begins with a zero byte, so its length is given and cannot be found as for a text.
    record->SetBinary(4, "\x00\x01\x02", 3);
    return record;
}

// Every cell with whether it holds a value, so that a reader storing an empty value where
// the other stores none shows.
std::string DumpCells(CLQRecordData* record)
{
    // The record above gives "+text|+-2|+1125899906842624|+2.250000/9|+" followed by its three raw
    // bytes. A cell without a value has "-" in place of "+".
    std::string dump;
    int precision = 0;
    int length = 0;
    dump += std::string(record->HasValue(0) ? "+" : "-") + record->GetText(0) + "|";
    dump += std::string(record->HasValue(1) ? "+" : "-") + std::to_string(record->GetInt(1)) + "|";
    dump += std::string(record->HasValue(2) ? "+" : "-") + std::to_string(record->GetInt64(2)) + "|";
    const double value = record->GetDouble(3, &precision);
    dump += std::string(record->HasValue(3) ? "+" : "-") + std::to_string(value) + "/" +
            std::to_string(precision) + "|";
    const uint8_t* bytes = record->GetBinary(4, &length);
    dump += std::string(record->HasValue(4) ? "+" : "-");
    // Appended by length, so zero bytes are kept and take part in the comparison.
    if (bytes != nullptr && length > 0)
        dump.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return dump;
}

// A text length must leave its top bit clear: up to 32767 in 16 bits and 127 in 8. A greater one
// is refused even when enough bytes follow, as the case of 128 shows.
TEST(LQTableStreams, TextReadersRefuseWhatTheirLengthCannotHold)
{
    const struct
    {
        const char* what;
        // The s suffix keeps zero bytes inside the literal. The length stands in a literal of its
        // own because in "\x00abc" the letters would be read as further hex digits.
        std::string bytes;
        bool sixteen; // ReadString16, else ReadString8
        bool read;
        // Null means the text is not compared.
        const char* text;
    } cases[] = {
        {"16-bit text",
         "\x03\x00"
         "abc"s,
         true, true, "abc"},
        {"16-bit empty", "\x00\x00"s, true, true, ""},
        {"16-bit length with bit 15",
         "\x00\x80"
         "abc"s,
         true, false, ""},
        {"16-bit short text",
         "\x05\x00"
         "abc"s,
         true, false, ""},
        {"16-bit short length", "\x05"s, true, false, ""},
        {"8-bit text",
         "\x02"
         "ab"s,
         false, true, "ab"},
        {"8-bit length 127", "\x7f"s + std::string(127, 'x'), false, true, nullptr},
        {"8-bit length 128", "\x80"s + std::string(128, 'x'), false, false, ""},
        {"8-bit short text",
         "\x03"
         "ab"s,
         false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        // Starts out filled, so a refused read that left the old text in place would show.
        std::string text = "stale";
        const bool read = c.sixteen ? ReadString16(text, stream.Get()) : ReadString8(text, stream.Get());
        EXPECT_EQ(read, c.read);
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
    }
}

// Each writer is tried at the longest text its length can hold and at one character more.
TEST(LQTableStreams, WritersRefuseTextsLongerThanTheirLength)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    EXPECT_TRUE(WriteString16(std::string(32767, 'a').c_str(), stream.Get()));
    EXPECT_FALSE(WriteString16(std::string(32768, 'a').c_str(), stream.Get()));
    EXPECT_TRUE(WriteString8(std::string(127, 'a').c_str(), stream.Get()));
    EXPECT_FALSE(WriteString8(std::string(128, 'a').c_str(), stream.Get()));
    // Only the two accepted texts are there, each with its length: 2 + 32767 and 1 + 127. A
    // refused text must not leave even its length behind.
    EXPECT_EQ(stream->GetBytes().size(), 2u + 32767 + 1 + 127);
}

TEST(LQTableStreams, FieldListsAndRecordsRoundTrip)
{
    RefPtr<CLQFieldList> fields = FieldsOfAllKinds();
    RefPtr<CLQRecordData> record = RecordOfAllKinds();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(WriteFieldList(fields.Get(), stream.Get(), -1));
    ASSERT_TRUE(WriteRecord(record.Get(), fields.Get(), stream.Get(), -1));

    // The writers left the stream at its end.
    stream->Seek(0);
    RefPtr<CLQFieldList> readFields = MakeRef<CLQFieldList>();
    RefPtr<CLQRecordData> readRecord = MakeRef<CLQRecordData>(5);
    // The fields come first because their kinds tell the record reader how many bytes each cell
    // takes.
    ASSERT_TRUE(ReadFieldList(readFields.Get(), stream.Get()));
    ASSERT_TRUE(ReadRecord(readRecord.Get(), readFields.Get(), stream.Get(), -1));
    EXPECT_EQ(readFields->GetCount(), 5);
    EXPECT_EQ(readFields->GetKind(3), BDFieldKind::Double);
    EXPECT_STREQ(readRecord->GetText(0), "text");
    EXPECT_EQ(readRecord->GetInt(1), -2);
    EXPECT_EQ(readRecord->GetInt64(2), 1LL << 50);
    int precision = 0;
    EXPECT_EQ(readRecord->GetDouble(3, &precision), 2.25);
    EXPECT_EQ(precision, 9);
    int length = 0;
    const uint8_t* bytes = readRecord->GetBinary(4, &length);
    // Stops the test before bytes[2] is read from a shorter block.
    ASSERT_EQ(length, 3);
    EXPECT_EQ(bytes[2], 2);
}

// The list is a 4-byte count followed by a name with an 8-bit length and a kind byte for each
// field.
TEST(LQTableStreams, FieldListReaderRefusesBadCountsAndKinds)
{
    const struct
    {
        const char* what;
        std::string bytes;
        // Fields read before the failure stay in the list. With the kind 5 case, x is kept and y
        // refused.
        int fieldsRead;
    } cases[] = {
        {"count 0", "\x00\x00\x00\x00"s, 0},
        {"negative count", "\xff\xff\xff\xff"s, 0},
        {"count beyond the fields", "\xff\xff\xff\x7f\x01x\x01"s, 1},
        {"kind 5", "\x02\x00\x00\x00\x01x\x01\x01y\x05"s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<CLQFieldList> fields = MakeRef<CLQFieldList>();
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        EXPECT_FALSE(ReadFieldList(fields.Get(), stream.Get()));
        EXPECT_EQ(fields->GetCount(), c.fieldsRead);
    }
}

// The reader over bytes in memory against the stream reader, on a record of every kind cut
// at every offset and damaged in its lengths: both read the same cells, fail alike, and
// stop at the same byte. The bytes sit in a block of their exact size, so that a read past
// them shows under the address sanitizer.
TEST(LQTableStreams, MemoryReaderReadsAsTheStreamReaderDoes)
{
    RefPtr<CLQFieldList> fields = FieldsOfAllKinds();
    RefPtr<CLQRecordData> record = RecordOfAllKinds();
    RefPtr<TestMemoryStream> written = TestMemoryStream::Create();
    ASSERT_TRUE(WriteRecord(record.Get(), fields.Get(), written.Get(), -1));
    const std::string whole = written->GetBytes();
    // The whole record takes 6 bytes for the text, 24 for the numbers, 4 for the count and 3 for
    // the block, 37 together, so the count begins at 30.
    const size_t binaryCount = whole.size() - 3 - 4; // the last cell's count, before its bytes

    std::vector<std::pair<std::string, std::string>> inputs;
    // Runs up to the full size, so the last input is the undamaged record.
    for (size_t cut = 0; cut <= whole.size(); ++cut)
        inputs.emplace_back("cut at " + std::to_string(cut), whole.substr(0, cut));
    // Overwrites bytes in place, so the size stays the same and the other cells keep their
    // offsets.
    const auto damaged = [&whole](size_t at, const std::string& bytes) {
        return whole.substr(0, at) + bytes + whole.substr(at + bytes.size());
    };
    inputs.emplace_back("text length with bit 15", damaged(0, "\x04\x80"s));
    // Offset 3 is the second letter, after the two length bytes and the first letter. The length
    // still says 4.
    inputs.emplace_back("text with a zero byte", damaged(3, "\x00"s));
    // These bytes are -5 as a signed count.
    inputs.emplace_back("negative binary count", damaged(binaryCount, "\xfb\xff\xff\xff"s));
    inputs.emplace_back("zero binary count", damaged(binaryCount, "\x00\x00\x00\x00"s));
    inputs.emplace_back("binary count one past the end", damaged(binaryCount, "\x04\x00\x00\x00"s));
    inputs.emplace_back("2 GB binary count", damaged(binaryCount, "\xff\xff\xff\x7f"s));

    for (const auto& [what, bytes] : inputs) {
        SCOPED_TRACE(what);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
        RefPtr<CLQRecordData> fromStream = MakeRef<CLQRecordData>(5);
        const bool streamRead = ReadRecord(fromStream.Get(), fields.Get(), stream.Get(), -1);

        const std::vector<uint8_t> block(bytes.begin(), bytes.end());
        TableByteCursor cursor{block.data(), block.data() + block.size(), {}};
        RefPtr<CLQRecordData> fromMemory = MakeRef<CLQRecordData>(5);
        const bool memoryRead = ReadRecord(fromMemory.Get(), kAllKinds, 5, cursor);

        // A record with the room measured ahead reads the same.
        TableByteCursor measured{block.data(), block.data() + block.size(), {}};
        // Measuring leaves the cursor where it is, so the read below starts at the first byte. For
        // a cut record the room is 0, and reading must still give the same cells.
        const size_t room = MeasureRecordRoom(kAllKinds, 5, measured);
        EXPECT_LE(room, bytes.size()) << "the room never exceeds the bytes";
        RefPtr<CLQRecordData> withRoom = CLQRecordData::MakeWithRoom(5, room);
        EXPECT_EQ(ReadRecord(withRoom.Get(), kAllKinds, 5, measured), streamRead);
        EXPECT_EQ(DumpCells(withRoom.Get()), DumpCells(fromStream.Get()));

        EXPECT_EQ(memoryRead, streamRead);
        EXPECT_EQ(DumpCells(fromMemory.Get()), DumpCells(fromStream.Get()));
        // The end positions are compared only when the record was read whole.
        if (streamRead) {
            EXPECT_EQ(cursor.next - block.data(), stream->Tell());
        }
    }
}

// The room a record's texts and byte cells take: a text its bytes and terminator, a byte
// cell its length and bytes, nothing for numbers, empty texts and counts below 1; 0 for a
// record that is not whole.
TEST(LQTableStreams, RecordRoomCountsWhatTheTextsAndBytesTake)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t room;
    };
    // 4 + 8 + 12 bytes for the int, the 64-bit and the double cell. Their values do not matter, as
    // numbers take no room.
    const std::string numbers = "\x01\x00\x00\x00"s + std::string(8, '\x02') + std::string(12, '\x03');
    // The first case adds up to 12: "text" with its terminator is 5, the length of the byte cell 4
    // and its bytes 3. With a negative count only "x" and its terminator remain, 2. Bytes after
    // the record do not count.
    const Case cases[] = {
        {"every kind", "\x04\x00text"s + numbers + "\x03\x00\x00\x00"s + "abc"s, 5 + 4 + 3},
        {"empty text, no bytes", "\x00\x00"s + numbers + "\x00\x00\x00\x00"s, 0},
        {"negative byte count", "\x01\x00x"s + numbers + "\xfb\xff\xff\xff"s, 2},
        {"text cut", "\x04\x00te"s, 0},
        {"numbers cut", "\x01\x00x"s + numbers.substr(0, 20), 0},
        {"byte count past the end", "\x01\x00x"s + numbers + "\xff\xff\xff\x7f"s + "abc"s, 0},
        {"text length with bit 15", "\x04\x80text"s + numbers + "\x00\x00\x00\x00"s, 0},
        {"bytes beyond the record", "\x01\x00x"s + numbers + "\x00\x00\x00\x00"s + "\x09\x00more"s, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> block(c.bytes.begin(), c.bytes.end());
        const TableByteCursor cursor{block.data(), block.data() + block.size(), {}};
        EXPECT_EQ(MeasureRecordRoom(kAllKinds, 5, cursor), c.room);
        EXPECT_EQ(cursor.next, block.data()) << "the cursor stays";
    }
    // Null kinds with an empty range give 0 and are not read through.
    EXPECT_EQ(MeasureRecordRoom(nullptr, 5, TableByteCursor{nullptr, nullptr, {}}), 0u);
}

} // namespace
