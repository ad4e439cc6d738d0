#include "common/tables/LQTableStreams.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "CO/ICOByteStream.h"

namespace {

// Bytes of a binary cell are read in steps of this size, so that a count the stream does
// not hold costs no more memory than the stream does.
constexpr uint32_t kReadStep = 64 * 1024;

template <typename Integer> [[nodiscard]] bool ReadLittle(Integer& value, ICOByteStream* stream)
{
    uint8_t bytes[sizeof(Integer)];
    if (stream->Read(bytes, 1, sizeof bytes) != sizeof bytes)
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

[[nodiscard]] bool ReadBytes(std::string& text, uint32_t length, ICOByteStream* stream)
{
    text.assign(length, '\0');
    return length == 0 || stream->Read(text.data(), 1, length) == length;
}

[[nodiscard]] bool ReadDouble(double& value, ICOByteStream* stream)
{
    uint64_t bits = 0;
    if (!ReadLittle(bits, stream))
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

[[nodiscard]] bool ReadBinary(std::vector<uint8_t>& bytes, int32_t count, ICOByteStream* stream)
{
    bytes.clear();
    auto left = static_cast<uint32_t>(count > 0 ? count : 0);
    while (left > 0) {
        const uint32_t step = left < kReadStep ? left : kReadStep;
        const size_t start = bytes.size();
        bytes.resize(start + step);
        if (stream->Read(bytes.data() + start, 1, step) != step)
            return false;
        left -= step;
    }
    return true;
}

[[nodiscard]] bool ReadCell(IBDRecordData* record, int column, BDFieldKind kind, ICOByteStream* stream)
{
    switch (kind) {
    case BDFieldKind::Text: {
        std::string text;
        if (!ReadString16(text, stream))
            return false;
        record->SetText(column, text.c_str());
        return true;
    }
    case BDFieldKind::Int: {
        int32_t value = 0;
        if (!ReadLittle(value, stream))
            return false;
        record->SetInt(column, value);
        return true;
    }
    case BDFieldKind::Int64: {
        int64_t value = 0;
        if (!ReadLittle(value, stream))
            return false;
        record->SetInt64(column, value);
        return true;
    }
    case BDFieldKind::Double: {
        double value = 0;
        int32_t precision = 0;
        if (!ReadDouble(value, stream) || !ReadLittle(precision, stream))
            return false;
        record->SetDouble(column, value, precision);
        return true;
    }
    case BDFieldKind::Binary: {
        int32_t count = 0;
        std::vector<uint8_t> bytes;
        if (!ReadLittle(count, stream) || !ReadBinary(bytes, count, stream))
            return false;
        if (count > 0)
            record->SetBinary(column, bytes.data(), count);
        return true;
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
    uint16_t length = 0;
    if (stream == nullptr || !ReadLittle(length, stream) || length > kMaxString16Length)
        return false;
    if (ReadBytes(text, length, stream))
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
    uint8_t length = 0;
    if (stream == nullptr || !ReadLittle(length, stream) || length > kMaxString8Length)
        return false;
    if (ReadBytes(text, length, stream))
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
    if (fields == nullptr || stream == nullptr || !ReadLittle(count, stream) || count < 1)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string name;
        uint8_t kind = 0;
        if (!ReadString8(name, stream) || !ReadLittle(kind, stream))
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
    for (int column = 0; column < count; ++column) {
        if (!ReadCell(record, column, fields->GetKind(column), stream))
            return false;
    }
    return true;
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
