/*
 * Writes and reads Rice codes on a CLQBitBuffer, with a fixed-width alternative for values whose
 * code would be too long, and offers two small helpers for bit patterns.
 */
#include "resource/compression/bits/BitCodes.h"

uint32_t ReverseBits(uint32_t value, int count)
{
    if (count <= 0)
        return 0;
    if (count > 32)
        count = 32;
    uint32_t reversed = 0;
    for (int i = 0; i < count; ++i) {
        reversed = (reversed << 1) | (value & 1u);
        value >>= 1;
    }
    return reversed;
}

// With k = 2, value 10 gives (10 - 1) >> 2 = 2, so two ones, a 0 and the remainder 1 as 01: 11001
// when written highest bit first.
bool WriteRice(CLQBitBuffer& buffer, uint32_t value, int k, BitOrder order)
{
    if (value < 1 || k < 0 || k > 31)
        return false;
    uint32_t quotient = (value - 1) >> k;
    // Runs go out in pieces of 31 ones, the widest single write.
    while (quotient > 0) {
        int run = quotient > 31 ? 31 : int(quotient);
        if (!buffer.WriteBits(0x7FFFFFFFu >> (31 - run), run, BitOrder::MsbFirst))
            return false;
        quotient -= uint32_t(run);
    }
    // The loop counted the quotient down to 0, and the remainder needs it again.
    quotient = (value - 1) >> k;
    if (!buffer.WriteBits(0, 1, BitOrder::MsbFirst))
        return false;
    return buffer.WriteBits(value - (quotient << k) - 1, k, order);
}

uint32_t ReadRice(CLQBitBuffer& buffer, int k, BitOrder order)
{
    if (k < 0 || k > 31)
        return 0;
    uint32_t quotient = uint32_t(buffer.CountOnes());
    uint32_t remainder = k == 0 ? 0 : buffer.ReadBits(k, order);
    return remainder + (quotient << k) + 1;
}

bool WriteRiceOrFixed(CLQBitBuffer& buffer, uint32_t value, int fixedBits, int k, BitOrder order)
{
    int64_t quotient = value >= 1 ? int64_t((value - 1) >> k) : 0;
    // With fixedBits 8 and k 2, value 10 needs 5 bits and goes out as Rice; value 40 would need 12
    // and goes out fixed.
    if (k + quotient + 1 < fixedBits)
        return buffer.WriteBits(0, 1, BitOrder::MsbFirst) && WriteRice(buffer, value, k, order);
    return buffer.WriteBits(1, 1, BitOrder::MsbFirst) && buffer.WriteBits(value, fixedBits, order);
}

uint32_t ReadRiceOrFixed(CLQBitBuffer& buffer, int fixedBits, int k, BitOrder order)
{
    if (buffer.ReadBit() == 1)
        return buffer.ReadBits(fixedBits, order);
    return ReadRice(buffer, k, order);
}

void BitsToText(uint32_t value, int count, char* text)
{
    int length = 0;
    // Positions from 32 up give "0" without shifting, as such a shift is undefined.
    for (int bit = count - 1; bit >= 0; --bit)
        text[length++] = bit < 32 && ((value >> bit) & 1u) ? '1' : '0';
    text[length] = '\0';
}
