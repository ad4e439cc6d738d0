#include "common/text/LQSerialString.h"

#include "CO/ICOByteStream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A length read from the stream is only a claim: the body is read in steps that start at
// this size and double, so a stream that ends early costs at most about twice what it held.
constexpr size_t kFirstStep = 64 * 1024;

} // namespace

char* ReadSerialBytes(ICOByteStream* stream, uint32_t length)
{
    if (stream == nullptr || length > INT32_MAX)
        return nullptr;
    size_t room = length < kFirstStep ? length : kFirstStep;
    auto* body = static_cast<char*>(std::malloc(room + 1));
    size_t have = 0;
    while (body != nullptr) {
        size_t wanted = room - have;
        if (stream->Read(body + have, 1, static_cast<uint32_t>(wanted)) != wanted)
            break;
        have = room;
        if (have == length) {
            body[length] = '\0';
            return body;
        }
        room = length - room < room ? length : 2 * room;
        auto* grown = static_cast<char*>(std::realloc(body, room + 1));
        if (grown == nullptr)
            break;
        body = grown;
    }
    std::free(body);
    return nullptr;
}

namespace {

// ReadSerialString, told how much of the buffer may hold old bytes: only the first dirty
// bytes are cleared behind a shorter text, the rest being zero already. A reused buffer
// then costs what its texts hold, not its capacity per text (see SerialStringBuffer).
// Answers the text's length in *textLength.
bool ReadIntoBuffer(char** buffer, int* capacity, size_t dirty, ICOByteStream* stream, int* textLength)
{
    uint8_t prefix[4];
    if (stream->Read(prefix, 1, sizeof prefix) != sizeof prefix)
        return false;
    uint32_t word = uint32_t{prefix[0]} | (uint32_t{prefix[1]} << 8) | (uint32_t{prefix[2]} << 16) |
                    (uint32_t{prefix[3]} << 24);
    if (word > INT32_MAX)
        return false;
    int length = static_cast<int>(word);
    char* body = ReadSerialBytes(stream, word);
    if (body == nullptr)
        return false;
    *textLength = length;
    if (*buffer != nullptr && length <= *capacity) {
        std::memcpy(*buffer, body, word);
        std::memset(*buffer + length, 0, std::max(dirty, size_t{word} + 1) - word);
        std::free(body);
        return true;
    }
    std::free(*buffer);
    *buffer = body;
    *capacity = length;
    return true;
}

} // namespace

bool ReadSerialString(char** buffer, int* capacity, ICOByteStream* stream)
{
    if (buffer == nullptr || capacity == nullptr || stream == nullptr)
        return false;
    int length = 0;
    return ReadIntoBuffer(buffer, capacity, static_cast<size_t>(*capacity) + 1, stream, &length);
}

bool WriteSerialString(const char* text, ICOByteStream* stream)
{
    if (stream == nullptr)
        return false;
    size_t length = text == nullptr ? 0 : std::strlen(text);
    uint32_t word = static_cast<uint32_t>(length);
    uint8_t prefix[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                         static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    if (stream->Write(prefix, 1, sizeof prefix) != sizeof prefix)
        return false;
    return length == 0 || stream->Write(text, 1, word) == word;
}

SerialStringBuffer::~SerialStringBuffer()
{
    std::free(m_text);
}

bool SerialStringBuffer::Read(ICOByteStream* stream)
{
    if (stream == nullptr)
        return false;
    return ReadIntoBuffer(&m_text, &m_capacity, static_cast<size_t>(m_length) + 1, stream, &m_length);
}
