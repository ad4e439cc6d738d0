/*
 * Each fixed-width reader gets its bytes through ReadBytes, the one place that checks bounds and
 * advances m_at; ReadU64 is built from two ReadU32 calls.
 */
#include "parsing/scanners/CLexByteCursor.h"

bool CLexByteCursor::ReadBytes(size_t count, const uint8_t*& out)
{
    // Comparing with what remains, not m_at + count with m_size, keeps a huge count from
    // overflowing the sum.
    if (count > GetRemaining())
        return false;
    out = m_bytes + m_at;
    m_at += count;
    return true;
}

bool CLexByteCursor::ReadU8(uint8_t& out)
{
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(1, bytes))
        return false;
    out = bytes[0];
    return true;
}

bool CLexByteCursor::ReadU16(uint16_t& out)
{
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(2, bytes))
        return false;
    out = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool CLexByteCursor::ReadU32(uint32_t& out)
{
    const uint8_t* bytes = nullptr;
    if (!ReadBytes(4, bytes))
        return false;
    out = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
    return true;
}

bool CLexByteCursor::ReadU64(uint64_t& out)
{
    uint32_t low = 0;
    uint32_t high = 0;
    // Asking for all 8 bytes first keeps a short read from consuming the low half: with 5 left,
    // nothing moves.
    if (GetRemaining() < 8 || !ReadU32(low) || !ReadU32(high))
        return false;
    out = uint64_t{high} << 32 | low;
    return true;
}
