#include "resource/images/gif/LzwCoder.h"

#include <cstring>
#include <memory>
#include <new>

// note [LZW coder]
// The dictionary holds codes clear + 2 .. 4095; each new code is (previous code, one byte).
// Both sides add one entry per code after the first that follows a clear, and the code width
// grows when the next free code reaches 2^width, so both sides change width at the same
// code. The decoder adds nothing while the dictionary is full and keeps reading 12-bit codes
// until a clear code comes (a writer may go on at 12 bits before clearing). The encoder
// sends a clear code when its next free code reaches 4095, before any side would need 13
// bits. Strings are written straight into the output from their last byte back: each entry
// keeps its length and first byte, so no chain is followed twice.

namespace {

constexpr int kLzwCodeCount = 4096;
constexpr int kLzwWidestCode = 12;
// Below 2 root bits the first free code would already need a wider code than the clear.
constexpr int kLzwNarrowestRoot = 2;
constexpr int kLzwWidestRoot = 11;

struct LzwDecodeTable
{
    uint16_t prefix[kLzwCodeCount];
    uint16_t length[kLzwCodeCount];
    uint8_t last[kLzwCodeCount];
    uint8_t first[kLzwCodeCount];
};

// Both directions pass a single byte through as it is and code nothing for root sizes
// outside 2..11; true when the input is to be coded.
bool IsLzwCodedLength(const uint8_t* data, int32_t length, CLQBitBuffer* output, int rootBits)
{
    if (length == 1) {
        (void)output->AppendByte(data[0], BitOrder::MsbFirst);
        return false;
    }
    return rootBits >= kLzwNarrowestRoot && rootBits <= kLzwWidestRoot;
}

// Writes the string of a defined code (roots included) into output; false when room could not
// be made.
bool WriteLzwString(const LzwDecodeTable& table, uint32_t code, CLQBitBuffer* output)
{
    int32_t n = table.length[code];
    uint8_t* end = output->PrepareAppend(n);
    if (end == nullptr)
        return false;
    uint8_t* p = end + n;
    while (p > end) {
        *--p = table.last[code];
        code = table.prefix[code];
    }
    output->CommitAppend(n);
    return true;
}

} // namespace

int64_t LzwDecode(const uint8_t* data, int32_t length, CLQBitBuffer* output, int rootBits, bool lsbFirst,
                  int64_t maxOutput)
{
    if (output == nullptr || data == nullptr || length <= 0)
        return 0;
    if (!IsLzwCodedLength(data, length, output, rootBits))
        return output->GetByteLength();
    CLQBitBuffer input;
    if (!input.InitFromBytes(data, length))
        return output->GetByteLength();
    std::unique_ptr<LzwDecodeTable> table(new (std::nothrow) LzwDecodeTable);
    if (table == nullptr)
        return output->GetByteLength();

    const uint32_t clear = 1u << rootBits;
    const uint32_t end = clear + 1;
    for (uint32_t root = 0; root < clear; ++root) {
        table->prefix[root] = 0;
        table->length[root] = 1;
        table->last[root] = static_cast<uint8_t>(root);
        table->first[root] = static_cast<uint8_t>(root);
    }
    const int64_t startLength = output->GetByteLength();
    uint32_t next = clear + 2;
    int width = rootBits + 1;
    int64_t previous = -1; // none right after a clear
    while (input.GetBitsLeft() >= width) {
        if (maxOutput >= 0 && output->GetByteLength() - startLength >= maxOutput)
            break;
        uint32_t code = lsbFirst ? input.ReadBitsLsbWindow(width) : input.ReadBits(width, BitOrder::MsbFirst);
        if (code == clear) {
            next = clear + 2;
            width = rootBits + 1;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        if (previous < 0) {
            // The first code after a clear must be a root; anything else is garbage.
            if (code > clear || !WriteLzwString(*table, code, output))
                break;
            previous = code;
            continue;
        }
        if (code > next || (code == next && next >= kLzwCodeCount))
            break; // not defined, and not the one being defined
        if (next < kLzwCodeCount) {
            // The new entry ends with the first byte of the code's string, which for the code
            // being defined is the previous string's first byte.
            uint32_t p = static_cast<uint32_t>(previous);
            uint8_t firstByte = code == next ? table->first[p] : table->first[code];
            table->prefix[next] = static_cast<uint16_t>(p);
            table->length[next] = static_cast<uint16_t>(table->length[p] + 1);
            table->last[next] = firstByte;
            table->first[next] = table->first[p];
            ++next;
            if (next == (1u << width) && width < kLzwWidestCode)
                ++width;
        }
        if (!WriteLzwString(*table, code, output))
            break;
        previous = code;
    }
    return output->GetByteLength();
}

namespace {

constexpr int kLzwBuckets = 8192;

// The encoder's dictionary: per code its key (prefix << 8 | byte) and the next code of its
// bucket; per bucket its first code. 0 ends a chain (no entry has code 0).
struct LzwEncodeTable
{
    uint32_t key[kLzwCodeCount];
    uint16_t chain[kLzwCodeCount];
    uint16_t bucket[kLzwBuckets];
};

void LzwClearTable(LzwEncodeTable& table)
{
    std::memset(table.bucket, 0, sizeof table.bucket);
}

uint32_t LzwBucketOf(uint32_t key)
{
    return (key ^ key >> 13) & (kLzwBuckets - 1);
}

} // namespace

int64_t LzwEncode(const uint8_t* data, int32_t length, CLQBitBuffer* output, int rootBits)
{
    if (output == nullptr || data == nullptr || length <= 0)
        return 0;
    if (!IsLzwCodedLength(data, length, output, rootBits))
        return output->GetByteLength();
    std::unique_ptr<LzwEncodeTable> table(new (std::nothrow) LzwEncodeTable);
    if (table == nullptr)
        return output->GetByteLength();
    LzwClearTable(*table);

    const uint32_t clear = 1u << rootBits;
    const uint32_t end = clear + 1;
    const uint32_t rootMask = clear - 1;
    uint32_t next = clear + 2;
    int width = rootBits + 1;
    // A code goes out, then the width follows the next free code.
    auto emit = [&](uint32_t code) {
        output->WriteBits(code, width, BitOrder::MsbFirst);
        if (next >= (1u << width) && width < kLzwWidestCode)
            ++width;
    };
    emit(clear);
    uint32_t prefix = data[0] & rootMask;
    for (int32_t i = 1; i < length; ++i) {
        uint32_t byte = data[i] & rootMask;
        uint32_t key = prefix << 8 | byte;
        uint32_t bucket = LzwBucketOf(key);
        uint32_t code = table->bucket[bucket];
        while (code != 0 && table->key[code] != key)
            code = table->chain[code];
        if (code != 0) {
            prefix = code;
            continue;
        }
        emit(prefix);
        prefix = byte;
        if (next >= kLzwCodeCount - 1) {
            emit(clear);
            LzwClearTable(*table);
            next = clear + 2;
            width = rootBits + 1;
            continue;
        }
        table->key[next] = key;
        table->chain[next] = table->bucket[bucket];
        table->bucket[bucket] = static_cast<uint16_t>(next);
        ++next;
    }
    emit(prefix);
    emit(end);
    return output->GetByteLength();
}
