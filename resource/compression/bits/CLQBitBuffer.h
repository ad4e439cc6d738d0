#pragma once

#include <cstdint>

// How bits sit inside a byte and how a value's bits go out.
enum class BitOrder : uint8_t
{
    // A byte fills from bit 7 down; a value goes out from its highest bit (JPEG, MP3).
    MsbFirst,
    // A byte fills from bit 0 up; a value goes out from its bit 0 (DEFLATE, GIF).
    LsbFirst,
};

// The growable byte and bit container of the codecs: written at one end, read from a
// separate position, at byte or bit granularity, in either bit order per call.
//
// The storage holds the used bytes plus at least four zero bytes, in multiples of 1024 that
// at least double when it grows, and
// every byte past the used ones is zero: bit writes OR into it, and the 32-bit load of
// ReadBitsLsbWindow stays inside it. Every read is bounds-checked against the storage, so
// hostile positions read zero bits instead of memory outside it.
class CLQBitBuffer
{
public:
    static constexpr int32_t kGrowStep = 1024;
    // Zero bytes always kept behind the used ones.
    static constexpr int32_t kZeroTail = 4;

    CLQBitBuffer() = default;
    ~CLQBitBuffer();
    CLQBitBuffer(const CLQBitBuffer&) = delete;
    CLQBitBuffer& operator=(const CLQBitBuffer&) = delete;

    // Releases the storage and zeroes every field.
    void Free();
    // Replaces the content with a copy of n bytes; both positions 0. False when out of memory.
    [[nodiscard]] bool InitFromBytes(const void* bytes, int32_t n);
    // Makes room for n more bytes. False when the allocation fails or the size would pass
    // 2^31 - 1 bytes; the content is then unchanged.
    [[nodiscard]] bool Reserve(int32_t n);

    // Writing. Each returns false only when room could not be made (nothing is then written).
    bool AppendBytes(const void* bytes, int32_t n, BitOrder order);
    bool AppendByte(uint8_t byte, BitOrder order);
    // Appends the low count bits of value; count <= 0 writes nothing, above 31 is cut to 31.
    bool WriteBits(uint32_t value, int count, BitOrder order);
    bool WriteBitsRepeated(uint32_t value, int count, int times, BitOrder order);
    // Completes a partial byte with (8 - write offset) bits of value.
    bool PadToByte(uint32_t value, BitOrder order);
    // Appends every written bit of other (which may be this buffer).
    bool AppendBuffer(const CLQBitBuffer& other, BitOrder order);
    // Appends count bytes from the earlier byte position; an overlapping source repeats its
    // pattern. A position outside the written bytes appends nothing and answers false.
    [[nodiscard]] bool CopyWithin(int32_t position, int32_t count, BitOrder order);
    // Room for n bytes at the byte-aligned end, for a writer that fills them directly: null
    // when the end is not byte-aligned or room cannot be made. Bytes written there count
    // once committed; the writer keeps every byte past those it commits at zero.
    [[nodiscard]] uint8_t* PrepareAppend(int32_t n);
    // Counts n more bytes as written (at most what the last PrepareAppend made room for).
    void CommitAppend(int32_t n);

    // Reading.
    // One bit most-significant-first: 0 or 1, or 255 when no bit is left.
    uint8_t ReadBit();
    // count 1..32 (others give 0); bits past the written ones read as 0.
    uint32_t ReadBits(int count, BitOrder order);
    uint8_t ReadByte(BitOrder order);
    // count bits with ReadBit in 16-bit arithmetic (sign-extended from bit 15).
    int ReadBitsMsb(int count, bool* firstBitIsOne);
    // Most-significant-first: ReadBitsMsb; least-significant-first: ReadBits.
    int ReadBitsEx(int count, BitOrder order);
    // Least-significant-first read through a 32-bit load; count + read bit offset <= 32.
    uint32_t ReadBitsLsbWindow(int count);
    // The "receive and extend" of count 1..15 bits.
    int16_t ReadSigned(int count);
    // Reads 1 bits up to a 0 bit (consumed) or the end; answers how many.
    int CountOnes();
    // The byte at an absolute index; 0 outside the written bytes.
    uint8_t PeekByte(int32_t position) const;

    // Positions and sizes.
    bool AtEnd() const { return m_readPosition >= m_byteCount; }
    int64_t GetBitLength() const { return m_writeBitOffset + 8 * int64_t(m_byteCount); }
    int32_t GetByteLength(int32_t delta = 0) const
    {
        return m_byteCount + (m_writeBitOffset ? 1 : 0) + delta;
    }
    int64_t GetBitsLeft() const { return GetBitLength() - GetReadBitPos(false); }
    int32_t GetBytesLeft() const { return m_byteCount - m_readPosition; }
    int64_t GetReadBitPos(bool withinByte) const;
    // The byte at the read position (clamped to the written bytes); null without storage.
    const uint8_t* GetReadPtr() const;
    int32_t GetReadPosition() const { return m_readPosition; }
    // The first byte, null without storage; GetByteLength bytes are valid.
    const uint8_t* GetData() const { return m_data; }
    // Bytes of storage (for tests of growth).
    int32_t GetStorageSize() const { return m_capacity; }
    void AlignRead();
    void SkipBits(int64_t n);
    // Read position += n, kept within 0 .. byte count.
    void SkipBytes(int32_t n);
    // Removes the first n complete bytes (0 or more than there are: all of them).
    void DiscardFront(int32_t n);
    // Read position -= n (0: the byte count), not below 0.
    void RewindRead(int32_t n);

private:
    uint8_t ByteAt(int64_t index) const { return index >= 0 && index < m_capacity ? m_data[index] : 0; }
    int32_t UsedBytes() const { return m_byteCount + (m_writeBitOffset ? 1 : 0); }
    void AdvanceRead(int n);

    int32_t m_byteCount = 0;
    int32_t m_readPosition = 0;
    int8_t m_writeBitOffset = 0;
    int8_t m_readBitOffset = 0;
    int32_t m_capacity = 0;
    uint8_t* m_data = nullptr; // owned
};
