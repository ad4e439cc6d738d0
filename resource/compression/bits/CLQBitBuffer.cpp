/*
 * Keeps bits in one zero-filled heap array with separate write and read positions, each a byte
 * index plus a bit offset. m_byteCount counts complete bytes only; a partly written byte sits
 * right behind them. Writers get their room through Reserve, which may move the storage, so
 * pointers from GetData, GetReadPtr or PrepareAppend are good only until the next growth. Because
 * WriteBits ORs into place, every operation has to leave the bytes behind the used ones at zero.
 */
#include "resource/compression/bits/CLQBitBuffer.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {

constexpr int64_t kLargestStorage = 0x7FFFFFFF;

uint32_t LowBitMask(int count)
{
    // Shifting a 32-bit value by 32 is undefined, so the full mask is a case of its own.
    return count >= 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
}

// Storage for used bytes plus the zero tail, rounded up to the grow step; -1 when too big.
int64_t StorageFor(int64_t used)
{
    // 1020 used bytes fit in 1024 with the tail; 1021 need 2048. The 64-bit sum cannot wrap for
    // 32-bit sizes.
    int64_t needed = used + CLQBitBuffer::kZeroTail;
    needed = (needed + CLQBitBuffer::kGrowStep - 1) / CLQBitBuffer::kGrowStep * CLQBitBuffer::kGrowStep;
    return needed > kLargestStorage ? -1 : needed;
}

} // namespace

CLQBitBuffer::~CLQBitBuffer()
{
    delete[] m_data;
}

void CLQBitBuffer::Free()
{
    delete[] m_data;
    m_data = nullptr;
    m_capacity = 0;
    m_byteCount = 0;
    m_readPosition = 0;
    m_writeBitOffset = 0;
    m_readBitOffset = 0;
}

bool CLQBitBuffer::InitFromBytes(const void* bytes, int32_t n)
{
    // The old storage goes first, so bytes must not point into this buffer.
    Free();
    if (n <= 0 || bytes == nullptr)
        return n <= 0;
    if (!Reserve(n))
        return false;
    std::memcpy(m_data, bytes, size_t(n));
    m_byteCount = n;
    return true;
}

bool CLQBitBuffer::Reserve(int32_t n)
{
    if (n < 0)
        return false;
    // A partly written byte counts as used here, so the room asked for lies behind it.
    int64_t needed = StorageFor(int64_t(UsedBytes()) + n);
    if (needed < 0)
        return false;
    if (needed <= m_capacity)
        return true;
    // Growth at least doubles, so a buffer filled a byte at a time costs linear copying;
    // the size stays a multiple of the step.
    if (needed < int64_t(m_capacity) * 2)
        needed = int64_t(m_capacity) * 2 > kLargestStorage ? kLargestStorage / kGrowStep * kGrowStep
                                                           : int64_t(m_capacity) * 2;
    uint8_t* grown = new (std::nothrow) uint8_t[size_t(needed)];
    if (grown == nullptr)
        return false;
    if (m_capacity > 0)
        std::memcpy(grown, m_data, size_t(m_capacity));
    // Only the new part needs zeroing; the copied part brings its own zero tail along.
    std::memset(grown + m_capacity, 0, size_t(needed - m_capacity));
    delete[] m_data;
    m_data = grown;
    m_capacity = int32_t(needed);
    return true;
}

bool CLQBitBuffer::AppendBytes(const void* bytes, int32_t n, BitOrder order)
{
    if (n <= 0)
        return true;
    if (!Reserve(n))
        return false;
    const auto* source = static_cast<const uint8_t*>(bytes);
    // At a byte boundary the order makes no difference and the bytes are copied whole. Otherwise
    // each byte is split over two, and the order decides which half goes first.
    if (m_writeBitOffset == 0) {
        std::memcpy(m_data + m_byteCount, source, size_t(n));
        m_byteCount += n;
        return true;
    }
    for (int32_t i = 0; i < n; ++i)
        WriteBits(source[i], 8, order);
    return true;
}

bool CLQBitBuffer::AppendByte(uint8_t byte, BitOrder order)
{
    return AppendBytes(&byte, 1, order);
}

bool CLQBitBuffer::WriteBits(uint32_t value, int count, BitOrder order)
{
    if (count <= 0)
        return true;
    if (count > 31)
        count = 31;
    // 31 bits behind an offset of up to 7 span 38 bits, so at most 5 bytes are touched and the
    // storage cannot move inside the loop.
    if (!Reserve(5))
        return false;
    // Each round fills the current byte as far as it can. Writing 10110 at offset 5 leaves room
    // for 3 bits: least significant first puts 110 here and 10 in the next byte, most significant
    // first puts 101 here and then 10.
    while (count > 0) {
        int free = 8 - m_writeBitOffset;
        int n = count < free ? count : free;
        uint8_t& target = m_data[m_byteCount];
        if (order == BitOrder::LsbFirst) {
            target = uint8_t(target | ((value & LowBitMask(n)) << m_writeBitOffset));
            value >>= n;
        } else {
            uint32_t bits = (value >> (count - n)) & LowBitMask(n);
            target = uint8_t(target | (bits << (free - n)));
        }
        count -= n;
        m_writeBitOffset = int8_t(m_writeBitOffset + n);
        if (m_writeBitOffset == 8) {
            m_writeBitOffset = 0;
            ++m_byteCount;
        }
    }
    return true;
}

bool CLQBitBuffer::WriteBitsRepeated(uint32_t value, int count, int times, BitOrder order)
{
    for (int i = 0; i < times; ++i) {
        if (!WriteBits(value, count, order))
            return false;
    }
    return true;
}

bool CLQBitBuffer::PadToByte(uint32_t value, BitOrder order)
{
    // At offset 3 the low 5 bits of value are written; at a byte boundary nothing is.
    return m_writeBitOffset == 0 || WriteBits(value, 8 - m_writeBitOffset, order);
}

bool CLQBitBuffer::AppendBuffer(const CLQBitBuffer& other, BitOrder order)
{
    // The counts and the partial byte are read before anything is appended, because they change
    // when other is this buffer.
    int32_t whole = other.m_byteCount;
    int partialBits = other.m_writeBitOffset;
    uint8_t partial = other.ByteAt(whole);
    if (whole > 0) {
        // Room first: appending a buffer to itself must not read from freed storage.
        if (!Reserve(whole + 1))
            return false;
        if (!AppendBytes(other.m_data, whole, order))
            return false;
    }
    if (partialBits == 0)
        return true;
    // The written bits sit at the bottom of the byte in one order and at the top in the other.
    // Most significant first, 3 bits in 0xA0 give 0xA0 >> 5 = 5.
    uint32_t bits =
        order == BitOrder::LsbFirst ? partial & LowBitMask(partialBits) : partial >> (8 - partialBits);
    return WriteBits(bits, partialBits, order);
}

bool CLQBitBuffer::CopyWithin(int32_t position, int32_t count, BitOrder order)
{
    if (position < 0 || position >= m_byteCount)
        return false;
    if (count <= 0)
        return true;
    if (!Reserve(count))
        return false;
    // The plain copy needs a source that ends before the write position. With "ab" stored, copying
    // 5 bytes from position 0 overlaps and takes the loop below, giving "abababa".
    if (m_writeBitOffset == 0 && int64_t(position) + count <= m_byteCount) {
        std::memcpy(m_data + m_byteCount, m_data + position, size_t(count));
        m_byteCount += count;
        return true;
    }
    // One byte at a time from the front: the source may overlap what is being written, and
    // each append moves the byte count one further, so every source byte is written already.
    for (int32_t i = 0; i < count; ++i)
        AppendByte(m_data[position + i], order);
    return true;
}

uint8_t CLQBitBuffer::ReadBit()
{
    if (GetBitsLeft() <= 0)
        return 255;
    return uint8_t(ReadBits(1, BitOrder::MsbFirst));
}

void CLQBitBuffer::AdvanceRead(int n)
{
    // From bit offset 6, 5 bits more make 11: one byte on, at offset 3.
    int total = m_readBitOffset + n;
    m_readPosition += total >> 3;
    m_readBitOffset = int8_t(total & 7);
}

uint32_t CLQBitBuffer::ReadBits(int count, BitOrder order)
{
    // A reader already past the written bytes gets 0 and does not move, so repeated reads cannot
    // drive the position up without limit.
    if (count < 1 || count > 32 || m_readPosition > m_byteCount)
        return 0;
    uint32_t result = 0;
    int got = 0;
    // Takes what each byte still offers. Least significant first, later bytes land above the bits
    // already read; most significant first, the earlier bits move up to make room. Reading 4 bits
    // at offset 6 takes 2 from each of two bytes.
    while (got < count) {
        int available = 8 - m_readBitOffset;
        int n = count - got < available ? count - got : available;
        uint32_t byte = ByteAt(m_readPosition);
        if (order == BitOrder::LsbFirst) {
            result |= ((byte >> m_readBitOffset) & LowBitMask(n)) << got;
        } else {
            uint32_t bits = (byte >> (available - n)) & LowBitMask(n);
            result = (result << n) | bits;
        }
        got += n;
        AdvanceRead(n);
    }
    return result;
}

uint8_t CLQBitBuffer::ReadByte(BitOrder order)
{
    return uint8_t(ReadBits(8, order));
}

// Missing bits count as 0. Above 16 bits only the last 16 remain, and 16 ones give -1.
int CLQBitBuffer::ReadBitsMsb(int count, bool* firstBitIsOne)
{
    int16_t value = 0;
    for (int i = 0; i < count; ++i) {
        uint8_t bit = ReadBit();
        if (bit == 255)
            bit = 0;
        if (i == 0 && firstBitIsOne != nullptr)
            *firstBitIsOne = bit == 1;
        value = int16_t(uint16_t(uint16_t(value) << 1) | bit);
    }
    return value;
}

int CLQBitBuffer::ReadBitsEx(int count, BitOrder order)
{
    if (count < 1 || count > 32)
        return 0;
    if (order == BitOrder::MsbFirst)
        return ReadBitsMsb(count, nullptr);
    return int(ReadBits(count, order));
}

uint32_t CLQBitBuffer::ReadBitsLsbWindow(int count)
{
    // The load covers 32 bits and the first m_readBitOffset of them are already used, which limits
    // count.
    if (count < 1 || count + m_readBitOffset > 32)
        return 0;
    uint32_t word = 0;
    if (m_readPosition >= 0 && int64_t(m_readPosition) + 4 <= m_capacity) {
        // The zero tail keeps this load inside the storage while the reader is in the data.
        word = uint32_t(m_data[m_readPosition]) | uint32_t(m_data[m_readPosition + 1]) << 8 |
               uint32_t(m_data[m_readPosition + 2]) << 16 | uint32_t(m_data[m_readPosition + 3]) << 24;
    }
    uint32_t value = (word >> m_readBitOffset) & LowBitMask(count);
    // SkipBits stops at the last written bit, whereas ReadBits may move a little past it.
    SkipBits(count);
    return value;
}

int16_t CLQBitBuffer::ReadSigned(int count)
{
    // With at most 15 bits, bit 15 of the 16-bit value stays clear, so ReadBitsMsb gives no
    // negative number.
    if (count < 1 || count > 15)
        return 0;
    bool firstIsOne = false;
    int value = ReadBitsMsb(count, &firstIsOne);
    // A leading 0 marks a negative value: for 3 bits, 101 gives 5 and 010 gives 2 - 7 = -5.
    return int16_t(firstIsOne ? value : value - ((1 << count) - 1));
}

int CLQBitBuffer::CountOnes()
{
    int ones = 0;
    for (;;) {
        uint8_t bit = ReadBit();
        // The 255 that ReadBit gives at the end also stops the count, so a run of ones cannot loop
        // forever.
        if (bit != 1)
            return ones;
        ++ones;
    }
}

uint8_t CLQBitBuffer::PeekByte(int32_t position) const
{
    return position >= 0 && position < m_byteCount ? m_data[position] : 0;
}

int64_t CLQBitBuffer::GetReadBitPos(bool withinByte) const
{
    return withinByte ? m_readBitOffset : m_readBitOffset + 8 * int64_t(m_readPosition);
}

const uint8_t* CLQBitBuffer::GetReadPtr() const
{
    if (m_data == nullptr)
        return nullptr;
    int32_t position = m_readPosition < 0 ? 0 : m_readPosition > m_byteCount ? m_byteCount : m_readPosition;
    return m_data + position;
}

void CLQBitBuffer::AlignRead()
{
    if (m_readBitOffset != 0) {
        m_readBitOffset = 0;
        ++m_readPosition;
    }
}

// Forward moves stop at the last written bit, and a reader already past it stays where it is;
// backward moves stop at 0. With 20 bits written, skipping 10 from bit 15 ends at byte 2, bit 4.
void CLQBitBuffer::SkipBits(int64_t n)
{
    int64_t position = GetReadBitPos(false);
    int64_t target = position + n;
    if (n > 0 && target > GetBitLength())
        target = position > GetBitLength() ? position : GetBitLength();
    if (n < 0 && target < 0)
        target = 0;
    m_readPosition = int32_t(target >> 3);
    m_readBitOffset = int8_t(target & 7);
}

// Moves whole bytes only; the bit offset is kept.
void CLQBitBuffer::SkipBytes(int32_t n)
{
    int64_t target = int64_t(m_readPosition) + n;
    m_readPosition = int32_t(target < 0 ? 0 : target > m_byteCount ? m_byteCount : target);
}

// The read position does not follow; RewindRead by the same amount keeps it on the same data. With
// 0, meaning everything, RewindRead has to come first, as it takes the byte count that is reduced
// here.
void CLQBitBuffer::DiscardFront(int32_t n)
{
    if (n <= 0 || n > m_byteCount)
        n = m_byteCount;
    if (n == 0)
        return;
    // A partly written byte moves along with the rest. With 5 complete bytes, a partial one and n
    // = 2, 4 bytes move down and the 2 freed ones are cleared, because later bit writes OR into
    // them.
    int32_t kept = UsedBytes() - n;
    std::memmove(m_data, m_data + n, size_t(kept));
    std::memset(m_data + kept, 0, size_t(n));
    m_byteCount -= n;
}

void CLQBitBuffer::RewindRead(int32_t n)
{
    if (n <= 0)
        n = m_byteCount;
    // A reader closer to the front than n goes to the very first bit, losing its bit offset;
    // otherwise the offset is kept.
    if (m_readPosition >= n) {
        m_readPosition -= n;
    } else {
        m_readPosition = 0;
        m_readBitOffset = 0;
    }
}

uint8_t* CLQBitBuffer::PrepareAppend(int32_t n)
{
    if (m_writeBitOffset != 0 || !Reserve(n))
        return nullptr;
    return m_data + m_byteCount;
}

void CLQBitBuffer::CommitAppend(int32_t n)
{
    // The storage keeps its zero tail behind whatever is committed.
    int32_t room = m_capacity - kZeroTail - m_byteCount;
    m_byteCount += n < 0 ? 0 : n > room ? room : n;
}
