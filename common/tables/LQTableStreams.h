#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "BD/ForwardBD.h"
#include "CO/ForwardCO.h"

enum class BDFieldKind : uint8_t; // IBDFieldList.h

// The stream forms of table definitions and records, shared by the file database and the
// table-data serializer. Every integer is little-endian. Readers treat the stream as
// hostile: they stop at the first short read and never allocate ahead of the bytes they
// have read. Writers answer whether every item was written.

// The longest text a 16-bit length holds (bit 15 set is refused) and an 8-bit one holds.
constexpr int kMaxString16Length = 32767;
constexpr int kMaxString8Length = 127;

// A text with an unsigned 16-bit length. False on a short read or a length with bit 15 set;
// text is then empty.
[[nodiscard]] bool ReadString16(std::string& text, ICOByteStream* stream);
// False, writing nothing, for a text longer than kMaxString16Length bytes.
[[nodiscard]] bool WriteString16(const char* text, ICOByteStream* stream);
// The same with an 8-bit length; the reader refuses a length above 127.
[[nodiscard]] bool ReadString8(std::string& text, ICOByteStream* stream);
[[nodiscard]] bool WriteString8(const char* text, ICOByteStream* stream);

// A signed 32-bit count, then per field its name (8-bit length) and kind byte. Each field
// is added with BDFieldNames::Unique. False on a short read, a count below 1 or a kind
// that is not a field kind; the fields read before it stay.
[[nodiscard]] bool ReadFieldList(IBDFieldList* fields, ICOByteStream* stream);
// count -1: the list's own count.
[[nodiscard]] bool WriteFieldList(IBDFieldList* fields, ICOByteStream* stream, int count);

// count cells (-1: the field count) in the forms of the fields' kinds, stored through the
// record's setters. False at the first cell that cannot be read whole; a binary cell's
// bytes are read in steps, so a count beyond the stream's end allocates no more than the
// stream holds.
[[nodiscard]] bool ReadRecord(IBDRecordData* record, IBDFieldList* fields, ICOByteStream* stream, int count);
[[nodiscard]] bool WriteRecord(IBDRecordData* record, IBDFieldList* fields, ICOByteStream* stream, int count);

// Bytes in memory read from the front, for a reader that holds a whole file.
struct TableByteCursor
{
    const uint8_t* next; // the first byte not read yet
    const uint8_t* end;  // just past the last byte
    std::string text;    // kept between records, so that a text cell needs no allocation of its own
};

// The same cells from the cursor, in the forms of kinds[0..count), which moves past them. A
// binary count beyond the bytes left fails before anything is allocated; where the cursor
// stands after a failure is unspecified.
[[nodiscard]] bool ReadRecord(IBDRecordData* record, const BDFieldKind* kinds, int count,
                              TableByteCursor& cursor);

// What the texts and byte cells of the record at the cursor take in memory as a record
// stores them (a text its bytes and terminator, a byte cell its 4-byte length and bytes),
// without moving the cursor; 0 when the record is not whole, so that the answer never
// exceeds the bytes left.
[[nodiscard]] size_t MeasureRecordRoom(const BDFieldKind* kinds, int count, const TableByteCursor& cursor);
