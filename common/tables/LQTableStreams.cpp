#include "common/tables/LQTableStreams.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "CO/ICOByteStream.h"

namespace {

// Bytes of a binary cell are read from a stream in steps of this size, so that a count the
// stream does not hold costs no more memory than the stream does.
constexpr uint32_t kReadStep = 64 * 1024;

// note [cell sources]
// The cell forms are read from a stream (the serializer, the record reader of the data
// library) or from bytes in memory (the file database holds a whole table file). Both
// sources offer the same three takes, so that the forms are written once in ReadCell:
//   Take(out, n)              n bytes into out; false on a short read
//   TakeText(text, n)         n bytes as the text; false on a short read
//   TakeBinary(r, column, n)  n bytes stored as the record's binary cell
// Memory knows how many bytes are left and refuses a count beyond them before anything is
// allocated; a stream does not, so its binary cells are read in steps of kReadStep.

class StreamSource
{
public:
    explicit StreamSource(ICOByteStream* stream) : m_stream(stream) {}

    [[nodiscard]] bool Take(void* out, uint32_t size) { return m_stream->Read(out, 1, size) == size; }

    [[nodiscard]] bool TakeText(std::string& text, uint32_t length)
    {
        text.assign(length, '\0');
        return length == 0 || Take(text.data(), length);
    }

    [[nodiscard]] bool TakeBinary(IBDRecordData* record, int column, uint32_t count)
    {
        m_bytes.clear();
        for (uint32_t left = count; left > 0;) {
            const uint32_t step = left < kReadStep ? left : kReadStep;
            const size_t start = m_bytes.size();
            m_bytes.resize(start + step);
            if (!Take(m_bytes.data() + start, step))
                return false;
            left -= step;
        }
        record->SetBinary(column, m_bytes.data(), static_cast<int>(count));
        return true;
    }

private:
    ICOByteStream* m_stream; // borrowed for the read
    std::vector<uint8_t> m_bytes;
};

class MemorySource
{
public:
    explicit MemorySource(TableByteCursor& cursor) : m_cursor(cursor) {}

    [[nodiscard]] bool Take(void* out, uint32_t size)
    {
        if (!Holds(size))
            return false;
        std::memcpy(out, m_cursor.next, size);
        m_cursor.next += size;
        return true;
    }

    [[nodiscard]] bool TakeText(std::string& text, uint32_t length)
    {
        if (!Holds(length))
            return false;
        text.assign(reinterpret_cast<const char*>(m_cursor.next), length);
        m_cursor.next += length;
        return true;
    }

    [[nodiscard]] bool TakeBinary(IBDRecordData* record, int column, uint32_t count)
    {
        if (!Holds(count))
            return false;
        record->SetBinary(column, m_cursor.next, static_cast<int>(count));
        m_cursor.next += count;
        return true;
    }

private:
    bool Holds(uint32_t size) const { return static_cast<size_t>(m_cursor.end - m_cursor.next) >= size; }

    TableByteCursor& m_cursor; // borrowed for the read; moved past what is taken
};

template <typename Integer, typename Source> [[nodiscard]] bool ReadLittle(Integer& value, Source& source)
{
    uint8_t bytes[sizeof(Integer)];
    if (!source.Take(bytes, sizeof bytes))
        return false;
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof bytes; ++i)
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    value = static_cast<Integer>(bits);
    return true;
}

template <typename Integer> [[nodiscard]] bool WriteLittle(Integer value, ICOByteStream* stream)
{
    uint8_t bytes[sizeof(Integer)];
    const auto bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    return stream->Write(bytes, 1, sizeof bytes) == sizeof bytes;
}

// A text whose length of the integer's size is no more than limit; text is left partly read
// on failure.
template <typename Length, typename Source>
[[nodiscard]] bool ReadSizedText(std::string& text, int limit, Source& source)
{
    Length length = 0;
    return ReadLittle(length, source) && length <= limit && source.TakeText(text, length);
}

template <typename Source> [[nodiscard]] bool ReadDouble(double& value, Source& source)
{
    uint64_t bits = 0;
    if (!ReadLittle(bits, source))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

[[nodiscard]] bool WriteDouble(double value, ICOByteStream* stream)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteLittle(bits, stream);
}

// One cell in the form of its kind, stored through the record's setters; text is scratch
// space for a text cell. See note [cell sources].
template <typename Source>
[[nodiscard]] bool ReadCell(IBDRecordData* record, int column, BDFieldKind kind, Source& source,
                            std::string& text)
{
    switch (kind) {
    case BDFieldKind::Text:
        if (!ReadSizedText<uint16_t>(text, kMaxString16Length, source))
            return false;
        record->SetText(column, text.c_str());
        return true;
    case BDFieldKind::Int: {
        int32_t value = 0;
        if (!ReadLittle(value, source))
            return false;
        record->SetInt(column, value);
        return true;
    }
    case BDFieldKind::Int64: {
        int64_t value = 0;
        if (!ReadLittle(value, source))
            return false;
        record->SetInt64(column, value);
        return true;
    }
    case BDFieldKind::Double: {
        double value = 0;
        int32_t precision = 0;
        if (!ReadDouble(value, source) || !ReadLittle(precision, source))
            return false;
        record->SetDouble(column, value, precision);
        return true;
    }
    case BDFieldKind::Binary: {
        int32_t count = 0;
        if (!ReadLittle(count, source))
            return false;
        return count <= 0 || source.TakeBinary(record, column, static_cast<uint32_t>(count));
    }
    default:
        return true; // a position without a known kind holds nothing
    }
}

[[nodiscard]] bool WriteCell(IBDRecordData* record, int column, BDFieldKind kind, ICOByteStream* stream)
{
    switch (kind) {
    case BDFieldKind::Text:
        return WriteString16(record->GetText(column), stream);
    case BDFieldKind::Int:
        return WriteLittle(record->GetInt(column), stream);
    case BDFieldKind::Int64:
        return WriteLittle(record->GetInt64(column), stream);
    case BDFieldKind::Double: {
        int precision = 0;
        const double value = record->GetDouble(column, &precision);
        return WriteDouble(value, stream) && WriteLittle(static_cast<int32_t>(precision), stream);
    }
    case BDFieldKind::Binary: {
        int length = 0;
        const uint8_t* bytes = record->GetBinary(column, &length);
        if (bytes == nullptr || length < 0)
            length = 0;
        if (!WriteLittle(static_cast<int32_t>(length), stream))
            return false;
        return length == 0 ||
               stream->Write(bytes, 1, static_cast<uint32_t>(length)) == static_cast<uint32_t>(length);
    }
    default:
        return true;
    }
}

[[nodiscard]] bool WriteText(const char* text, size_t limit, size_t lengthBytes, ICOByteStream* stream)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > limit)
        return false; // a longer text would be read back as another one
    const bool lengthWritten = lengthBytes == 2 ? WriteLittle(static_cast<uint16_t>(length), stream)
                                                : WriteLittle(static_cast<uint8_t>(length), stream);
    if (!lengthWritten)
        return false;
    return length == 0 || stream->Write(text, 1, static_cast<uint32_t>(length)) == length;
}

} // namespace

bool ReadString16(std::string& text, ICOByteStream* stream)
{
    text.clear();
    StreamSource source(stream);
    if (stream != nullptr && ReadSizedText<uint16_t>(text, kMaxString16Length, source))
        return true;
    text.clear();
    return false;
}

bool WriteString16(const char* text, ICOByteStream* stream)
{
    return stream != nullptr && WriteText(text, kMaxString16Length, 2, stream);
}

bool ReadString8(std::string& text, ICOByteStream* stream)
{
    text.clear();
    StreamSource source(stream);
    if (stream != nullptr && ReadSizedText<uint8_t>(text, kMaxString8Length, source))
        return true;
    text.clear();
    return false;
}

bool WriteString8(const char* text, ICOByteStream* stream)
{
    return stream != nullptr && WriteText(text, kMaxString8Length, 1, stream);
}

bool ReadFieldList(IBDFieldList* fields, ICOByteStream* stream)
{
    int32_t count = 0;
    if (fields == nullptr || stream == nullptr)
        return false;
    StreamSource source(stream);
    if (!ReadLittle(count, source) || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        uint8_t kind = 0;
        if (!ReadString8(name, stream) || !ReadLittle(kind, source))
            return false;
        if (kind > static_cast<uint8_t>(BDFieldKind::Binary))
            return false; // a record of such a field could not be read
        (void)fields->AddField(name.c_str(), static_cast<BDFieldKind>(kind), BDFieldNames::Unique);
    }
    return true;
}

bool WriteFieldList(IBDFieldList* fields, ICOByteStream* stream, int count)
{
    if (fields == nullptr || stream == nullptr)
        return false;
    if (count < 0)
        count = fields->GetCount();
    if (!WriteLittle(static_cast<int32_t>(count), stream))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!WriteString8(fields->GetName(i), stream) ||
            !WriteLittle(static_cast<uint8_t>(fields->GetKind(i)), stream))
            return false;
    }
    return true;
}

bool ReadRecord(IBDRecordData* record, IBDFieldList* fields, ICOByteStream* stream, int count)
{
    if (record == nullptr || fields == nullptr || stream == nullptr)
        return false;
    if (count < 0)
        count = fields->GetCount();
    StreamSource source(stream);
    std::string text;
    for (int column = 0; column < count; ++column) {
        if (!ReadCell(record, column, fields->GetKind(column), source, text))
            return false;
    }
    return true;
}

bool ReadRecord(IBDRecordData* record, const BDFieldKind* kinds, int count, TableByteCursor& cursor)
{
    if (record == nullptr || (kinds == nullptr && count > 0))
        return false;
    MemorySource source(cursor);
    for (int column = 0; column < count; ++column) {
        if (!ReadCell(record, column, kinds[column], source, cursor.text))
            return false;
    }
    return true;
}

size_t MeasureRecordRoom(const BDFieldKind* kinds, int count, const TableByteCursor& cursor)
{
    if (kinds == nullptr)
        return 0;
    TableByteCursor ahead{cursor.next, cursor.end, {}};
    MemorySource source(ahead);
    const auto skip = [&ahead](uint32_t size) {
        if (static_cast<size_t>(ahead.end - ahead.next) < size)
            return false;
        ahead.next += size;
        return true;
    };
    size_t room = 0;
    for (int column = 0; column < count; ++column) {
        switch (kinds[column]) {
        case BDFieldKind::Text: {
            uint16_t length = 0;
            if (!ReadLittle(length, source) || length > kMaxString16Length || !skip(length))
                return 0;
            room += length > 0 ? length + 1u : 0u;
            break;
        }
        case BDFieldKind::Int:
            if (!skip(4))
                return 0;
            break;
        case BDFieldKind::Int64:
            if (!skip(8))
                return 0;
            break;
        case BDFieldKind::Double:
            if (!skip(12))
                return 0;
            break;
        case BDFieldKind::Binary: {
            int32_t length = 0;
            if (!ReadLittle(length, source) || (length > 0 && !skip(static_cast<uint32_t>(length))))
                return 0;
            room += length > 0 ? sizeof length + static_cast<size_t>(length) : 0u;
            break;
        }
        default:
            break;
        }
    }
    return room;
}

bool WriteRecord(IBDRecordData* record, IBDFieldList* fields, ICOByteStream* stream, int count)
{
    if (record == nullptr || fields == nullptr || stream == nullptr)
        return false;
    if (count < 0)
        count = fields->GetCount();
    for (int column = 0; column < count; ++column) {
        if (!WriteCell(record, column, fields->GetKind(column), stream))
            return false;
    }
    return true;
}
