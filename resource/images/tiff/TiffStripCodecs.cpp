#include "resource/images/tiff/TiffStripCodecs.h"

#include <algorithm>
#include <cstring>
#include <vector>

// note [TIFF LZW]
// Codes are read most significant bit first, 9 bits wide at the start. 256 clears the
// table, 257 ends the data and the first free code is 258. Each code after the first
// since a clear adds the previous string plus the first byte of the current one (or of
// the previous string when the code is the one being added). The width grows one code
// early: to 10 bits once the next free code is 511, to 11 at 1023 and to 12 at 2047. A
// full table of 4096 entries takes no more entries until the next clear.
// The old bit-reversed variant of the code starts with the bytes 0x00 0x01 and not with a
// clear code; data that does not start with a clear is refused rather than guessed at.

namespace {

constexpr uint32_t kTiffLzwClear = 256;
constexpr uint32_t kTiffLzwEnd = 257;
constexpr uint32_t kTiffLzwFirstFree = 258;
constexpr uint32_t kTiffLzwTableSize = 4096;

// Reads codes most significant bit first.
class TiffLzwCodeReader
{
public:
    TiffLzwCodeReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // False when fewer than width bits are left.
    bool Next(uint32_t width, uint32_t* code)
    {
        while (m_bitCount < width) {
            if (m_next == m_size)
                return false;
            m_bits = m_bits << 8 | m_data[m_next++];
            m_bitCount += 8;
        }
        m_bitCount -= width;
        *code = static_cast<uint32_t>(m_bits >> m_bitCount) & ((1u << width) - 1);
        return true;
    }

private:
    const uint8_t* m_data; // borrowed for the decode
    size_t m_size;
    size_t m_next = 0;
    uint64_t m_bits = 0;
    uint32_t m_bitCount = 0;
};

// The string table: each entry is a prefix entry plus one byte, and its length.
struct TiffLzwTable
{
    uint16_t prefix[kTiffLzwTableSize];
    uint8_t suffix[kTiffLzwTableSize];
    uint8_t first[kTiffLzwTableSize];
    uint16_t length[kTiffLzwTableSize];
};

} // namespace

bool UnpackTiffPackBits(const uint8_t* data, size_t size, uint8_t* out, size_t wanted)
{
    size_t in = 0;
    size_t made = 0;
    while (made < wanted) {
        if (in == size)
            return false;
        auto header = static_cast<int8_t>(data[in++]);
        if (header >= 0) {
            size_t count = std::min(static_cast<size_t>(header) + 1, wanted - made);
            if (count > size - in)
                return false;
            std::memcpy(out + made, data + in, count);
            in += count;
            made += count;
        } else if (header != -128) {
            size_t count = std::min(static_cast<size_t>(1 - header), wanted - made);
            if (in == size)
                return false;
            std::memset(out + made, data[in++], count);
            made += count;
        }
    }
    return true;
}

bool DecodeTiffLzw(const uint8_t* data, size_t size, uint8_t* out, size_t wanted)
{
    std::vector<TiffLzwTable> storage(1);
    TiffLzwTable& table = storage[0];
    for (uint32_t i = 0; i < 256; ++i) {
        table.suffix[i] = static_cast<uint8_t>(i);
        table.first[i] = static_cast<uint8_t>(i);
        table.length[i] = 1;
    }
    TiffLzwCodeReader reader(data, size);
    uint32_t width = 9;
    uint32_t nextFree = kTiffLzwFirstFree;
    uint32_t previous = kTiffLzwClear;
    size_t made = 0;
    uint32_t code = 0;
    if (!reader.Next(width, &code) || code != kTiffLzwClear)
        return false;
    while (made < wanted) {
        if (!reader.Next(width, &code) || code == kTiffLzwEnd)
            return false;
        if (code == kTiffLzwClear) {
            width = 9;
            nextFree = kTiffLzwFirstFree;
            previous = kTiffLzwClear;
            continue;
        }
        if (previous == kTiffLzwClear) {
            if (code >= 256)
                return false;
            out[made++] = static_cast<uint8_t>(code);
            previous = code;
            continue;
        }
        if (code > nextFree || (code == nextFree && nextFree == kTiffLzwTableSize))
            return false;
        if (nextFree < kTiffLzwTableSize) {
            // The entry being added ends in the first byte of the code's own string, which
            // for the code being added is the previous string's first byte.
            uint8_t first = code == nextFree ? table.first[previous] : table.first[code];
            table.prefix[nextFree] = static_cast<uint16_t>(previous);
            table.suffix[nextFree] = first;
            table.first[nextFree] = table.first[previous];
            table.length[nextFree] = static_cast<uint16_t>(table.length[previous] + 1);
            ++nextFree;
            if (nextFree + 1 >= (1u << width) && width < 12)
                ++width;
        }
        // The string is written from its last byte back; a string longer than the room
        // left is cut at the end of the output.
        size_t length = table.length[code];
        size_t kept = length < wanted - made ? length : wanted - made;
        uint32_t entry = code;
        for (size_t k = length; k > 0; --k) {
            if (k <= kept)
                out[made + k - 1] = table.suffix[entry];
            entry = table.prefix[entry];
        }
        made += kept;
        previous = code;
    }
    return true;
}
