// Serial strings and bytes over hostile bytes, checked against a plain reading of the
// format: a 32-bit little-endian length up to INT32_MAX, then that many bytes. Strings are
// read one after another into one reused buffer, as the serializers read them, and once
// into a caller's buffer; the first length is also read as a bare byte count.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/support/TestMemoryStream.h"
#include "common/text/LQSerialString.h"

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "serial string: %s\n", what);
        std::abort();
    }
}

uint32_t Le32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) |
           (uint32_t{bytes[3]} << 24);
}

// The length of the string at offset, or -1 when no string can be read there.
int64_t ExpectedLength(const uint8_t* data, size_t size, size_t offset)
{
    if (size - offset < 4)
        return -1;
    const uint32_t length = Le32(data + offset);
    return length <= INT32_MAX && length <= size - offset - 4 ? static_cast<int64_t>(length) : -1;
}

// The text is the string's bytes, terminated, with the rest of the buffer zero.
void CheckText(const char* text, int capacity, const uint8_t* body, int64_t length)
{
    Check(capacity >= length, "the buffer is smaller than the text");
    Check(std::memcmp(text, body, static_cast<size_t>(length)) == 0, "the text differs from the bytes");
    for (int64_t i = length; i <= capacity; ++i)
        Check(text[i] == '\0', "the buffer is not zero after the text");
}

void ReadOneAfterAnother(const uint8_t* data, size_t size)
{
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size));
    SerialStringBuffer buffer;
    size_t offset = 0;
    for (;;) {
        const int64_t length = ExpectedLength(data, size, offset);
        const bool read = buffer.Read(stream.Get());
        Check(read == (length >= 0), "a string was read where there is none, or the other way round");
        if (!read)
            return;
        CheckText(buffer.m_text, buffer.m_capacity, data + offset + 4, length);
        offset += 4 + static_cast<size_t>(length);
    }
}

void ReadIntoCallerBuffer(const uint8_t* data, size_t size)
{
    const int capacity = size > 0 ? data[0] : 0;
    auto* text = static_cast<char*>(std::malloc(static_cast<size_t>(capacity) + 1));
    std::memset(text, 'Z', static_cast<size_t>(capacity) + 1);
    char* before = text;
    int room = capacity;
    const size_t start = size > 0 ? 1 : 0;
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data) + start, size - start));
    const int64_t length = ExpectedLength(data, size, start);
    const bool read = ReadSerialString(&text, &room, stream.Get());
    Check(read == (length >= 0), "a string was read into a caller's buffer where there is none, or not");
    if (read) {
        CheckText(text, room, data + start + 4, length);
    } else {
        Check(text == before && room == capacity, "a failed read changed the caller's buffer");
        for (int i = 0; i <= capacity; ++i)
            Check(text[i] == 'Z', "a failed read wrote into the caller's buffer");
    }
    std::free(text);
}

void ReadBareBytes(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    const uint32_t length = Le32(data);
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data) + 4, size - 4));
    char* bytes = ReadSerialBytes(stream.Get(), length);
    const bool expected = length <= INT32_MAX && length <= size - 4;
    Check((bytes != nullptr) == expected, "bytes were read where there are none, or not");
    if (bytes != nullptr) {
        Check(std::memcmp(bytes, data + 4, length) == 0 && bytes[length] == '\0', "the bytes differ");
        std::free(bytes);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadOneAfterAnother(data, size);
    ReadIntoCallerBuffer(data, size);
    ReadBareBytes(data, size);
    return 0;
}
