/*
 * Exercises the bit buffer in both bit orders, first with fixed inputs whose bytes are known, then
 * with 20000 random steps per order checked against a simple list of bits. The remaining tests
 * cover overlapping copies, storage growth, window reads at the end, Rice codes and discarding
 * from the front. The tests share no buffer, so they can run in any order. Within a test the calls
 * depend on each other, because writes extend the end of the data while reads and skips move a
 * separate read position.
 */
#include "resource/compression/bits/CLQBitBuffer.h"

#include <cstring>
#include <random>
#include <vector>

#include "resource/compression/bits/BitCodes.h"

#include <gtest/gtest.h>

namespace {

const BitOrder kBothOrders[] = {BitOrder::MsbFirst, BitOrder::LsbFirst};

const char* OrderName(BitOrder order)
{
    return order == BitOrder::LsbFirst ? "lsb-first" : "msb-first";
}

TEST(CLQBitBufferTest, WritesFifteenBitsInEachOrderAndReadsThemBack)
{
    struct Case
    {
        BitOrder order;
        uint8_t first, second;
    };
    // 0x1234 in 15 bits is 001001000110100. Most significant first, the bytes are 00100100 (0x24)
    // and 0110100 plus one zero bit (0x68). Least significant first, the low eight bits 0x34 fill
    // the first byte and the remaining seven, 0x12, sit at the bottom of the second.
    const Case cases[] = {{BitOrder::MsbFirst, 0x24, 0x68}, {BitOrder::LsbFirst, 0x34, 0x12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(OrderName(c.order));
        CLQBitBuffer buffer;
        // ASSERT ends the test here on failure, so the checks of the two data bytes below run only
        // after a successful write.
        ASSERT_TRUE(buffer.WriteBits(0x1234, 15, c.order));
        EXPECT_EQ(buffer.GetBitLength(), 15);
        EXPECT_EQ(buffer.GetByteLength(), 2);
        EXPECT_EQ(buffer.GetData()[0], c.first);
        EXPECT_EQ(buffer.GetData()[1], c.second);
        if (c.order == BitOrder::MsbFirst)
            EXPECT_EQ(buffer.ReadBitsEx(15, c.order), 0x1234);
        else
            EXPECT_EQ(buffer.ReadBits(15, c.order), 0x1234u);
        EXPECT_EQ(buffer.GetBitsLeft(), 0);
    }
}

TEST(CLQBitBufferTest, ByteAppendedInsideAPartialByteReadsBackWhole)
{
    for (BitOrder order : kBothOrders) {
        for (int b : {0x00, 0x5A, 0xA5, 0xFF}) {
            SCOPED_TRACE(std::string(OrderName(order)) + " byte " + std::to_string(b));
            CLQBitBuffer buffer;
            // One leading bit shifts the appended byte off its boundary, so seven of its bits
            // finish the first byte and one spills into the second. The length of 9 shows that
            // AppendByte does not align first.
            ASSERT_TRUE(buffer.WriteBits(1, 1, order));
            ASSERT_TRUE(buffer.AppendByte(uint8_t(b), order));
            EXPECT_EQ(buffer.GetBitLength(), 9);
            EXPECT_EQ(buffer.ReadBits(1, order), 1u);
            EXPECT_EQ(buffer.ReadByte(order), b);
        }
    }
}

TEST(CLQBitBufferTest, EmptyAndOutOfRangeReadsAnswerTheirSentinels)
{
    CLQBitBuffer empty;
    // 255 can't be mistaken for a bit, whereas the multi-bit reads answer 0, which is also a legal
    // value. Callers of those have to check the remaining length themselves.
    EXPECT_EQ(empty.ReadBit(), 255);
    EXPECT_EQ(empty.ReadBits(8, BitOrder::LsbFirst), 0u);
    EXPECT_EQ(empty.ReadBitsLsbWindow(25), 0u);
    EXPECT_EQ(empty.PeekByte(0), 0);
    EXPECT_EQ(empty.GetReadPtr(), nullptr);

    CLQBitBuffer buffer;
    // With all bits set, a 0 from the reads below can't have come from the data.
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(buffer.InitFromBytes(bytes, 5));
    for (BitOrder order : kBothOrders) {
        EXPECT_EQ(buffer.ReadBits(0, order), 0u);
        EXPECT_EQ(buffer.ReadBits(33, order), 0u);
        EXPECT_EQ(buffer.ReadBits(-1, order), 0u);
    }
    EXPECT_EQ(buffer.GetReadBitPos(false), 0) << "refused counts consume nothing";
    EXPECT_EQ(buffer.PeekByte(5), 0);
    EXPECT_EQ(buffer.PeekByte(-1), 0);
    // Skips are clamped at both ends: 40 bits reach the end of the five bytes exactly, and going
    // back 100 from there stops at 0.
    buffer.SkipBits(40);
    EXPECT_EQ(buffer.ReadBit(), 255);
    buffer.SkipBits(-100);
    EXPECT_EQ(buffer.GetReadBitPos(false), 0);
}

// A plain bit list stands for the buffer: each operation is applied to both and every
// value read must agree.
class BitModel
{
public:
    void Write(uint32_t value, int count, BitOrder order)
    {
        // A request for 32 bits stores only the low 31, in the model as in the buffer. The random
        // test asks for 32 at times, so its length check fails if one side changes this limit
        // alone.
        if (count > 31)
            count = 31;
        for (int i = 0; i < count; ++i) {
            // The list holds bits in stream order. For a count of 3, most significant first pushes
            // bits 2, 1, 0 and least significant first pushes 0, 1, 2.
            int bit = order == BitOrder::LsbFirst ? i : count - 1 - i;
            Put((value >> bit) & 1u, order);
        }
    }
    void Put(bool bit, BitOrder) { m_bits.push_back(bit); }
    uint32_t Read(int count, BitOrder order)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            // Past the end this yields 0 bits but still advances m_read, so callers must check the
            // length first to keep the position meaningful.
            bool bit = m_read < m_bits.size() ? bool(m_bits[m_read]) : false;
            ++m_read;
            if (order == BitOrder::LsbFirst)
                value |= uint32_t(bit) << i;
            else
                value = (value << 1) | uint32_t(bit);
        }
        return value;
    }
    // Bits are never removed here, so indexes count from the very start of the stream. The random
    // test subtracts its discarded count to get positions in the buffer.
    std::vector<bool> m_bits;
    size_t m_read = 0;
};

TEST(CLQBitBufferTest, RandomOperationsInOneOrderAgreeWithABitListModel)
{
    // Within one bit order the buffer is a bit stream: byte placement only matters when
    // orders are mixed, which the codecs never do inside one stream.
    for (BitOrder order : kBothOrders) {
        SCOPED_TRACE(OrderName(order));
        // Fixed seeds make mt19937 repeat the same sequence in each run, so a reported step number
        // can be reproduced.
        std::mt19937 random(order == BitOrder::LsbFirst ? 7 : 11);
        CLQBitBuffer buffer;
        CLQBitBuffer other;
        BitModel model;
        size_t discarded = 0; // model bits dropped from the front, in bits
        for (int step = 0; step < 20000; ++step) {
            int op = int(random() % 10);
            // Both values are relative to the front of the buffer, which moves forward on each
            // discard while the model's indexes do not.
            size_t written = model.m_bits.size() - discarded;
            size_t readIndex = model.m_read - discarded;
            if (op <= 2) {
                int count = 1 + int(random() % 32);
                uint32_t value = random();
                ASSERT_TRUE(buffer.WriteBits(value, count, order));
                model.Write(value, count, order);
            } else if (op <= 4) {
                int count = 1 + int(random() % 32);
                // Reads beyond the data are left out, since the model's position would run past
                // its own end. The continue also skips the checks at the bottom of the loop, but
                // nothing has changed by then.
                if (readIndex + size_t(count) > written)
                    continue;
                uint32_t expected = model.Read(count, order);
                ASSERT_EQ(buffer.ReadBits(count, order), expected) << "step " << step << " count " << count;
            } else if (op == 5) {
                uint8_t bytes[5];
                int n = 1 + int(random() % 5);
                for (int i = 0; i < n; ++i)
                    bytes[i] = uint8_t(random());
                ASSERT_TRUE(buffer.AppendBytes(bytes, n, order));
                for (int i = 0; i < n; ++i)
                    model.Write(bytes[i], 8, order);
            } else if (op == 6) {
                // The model pads by its total length, which agrees with the buffer because
                // discards remove whole bytes and so leave the length modulo 8 unchanged.
                ASSERT_TRUE(buffer.PadToByte(0, order));
                while (model.m_bits.size() % 8 != 0)
                    model.Put(false, order);
            } else if (op == 7) {
                // The scratch buffer is emptied first so that only this step's bits are appended.
                // Its length of 9 to 28 bits is often not a whole number of bytes, and the target
                // may end inside a byte too.
                other.Free();
                int count = 1 + int(random() % 20);
                uint32_t value = random();
                ASSERT_TRUE(other.WriteBits(value, count, order));
                ASSERT_TRUE(other.AppendByte(0x3C, order));
                ASSERT_TRUE(buffer.AppendBuffer(other, order));
                model.Write(value, count, order);
                model.Write(0x3C, 8, order);
            } else if (op == 8) {
                // n runs from -20 to 19. The model clamps the target to the range from 0 to
                // written, which is what SkipBits has to do by itself.
                int n = int(random() % 40) - 20;
                int64_t target = int64_t(readIndex) + n;
                if (target < 0)
                    target = 0;
                if (target > int64_t(written))
                    target = int64_t(written);
                buffer.SkipBits(n);
                model.m_read = discarded + size_t(target);
            } else {
                // Discard the complete bytes wholly behind the reader, then move it back.
                int32_t n = int32_t(readIndex / 8);
                if (n == 0 || int64_t(n) * 8 > int64_t(written) - int64_t(written % 8))
                    continue;
                n = 1 + int32_t(random() % uint32_t(n));
                // DiscardFront leaves the read position alone, so RewindRead must follow with the
                // same count. With n = 2, the length and the read position each drop by 16 bits
                // and the next unread bit stays the same.
                buffer.DiscardFront(n);
                buffer.RewindRead(n);
                discarded += size_t(n) * 8;
            }
            ASSERT_EQ(buffer.GetBitLength(), int64_t(model.m_bits.size() - discarded)) << "step " << step;
            ASSERT_EQ(buffer.GetReadBitPos(false), int64_t(model.m_read - discarded)) << "step " << step;
        }
        // The rest of the stream reads back bit for bit.
        while (model.m_read < model.m_bits.size())
            ASSERT_EQ(buffer.ReadBits(1, order), model.Read(1, order));
    }
}

TEST(CLQBitBufferTest, CopyWithinRepeatsOverlapsAndRefusesPositionsOutsideTheData)
{
    for (BitOrder order : kBothOrders) {
        SCOPED_TRACE(OrderName(order));
        CLQBitBuffer buffer;
        ASSERT_TRUE(buffer.AppendByte(0x41, order));
        // One byte is present and five are requested, so the copy has to read bytes that it has
        // just written itself.
        ASSERT_TRUE(buffer.CopyWithin(buffer.GetByteLength(-1), 5, order));
        ASSERT_EQ(buffer.GetByteLength(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(buffer.PeekByte(i), 0x41);

        const uint8_t bytes[] = {1, 2, 3};
        ASSERT_TRUE(buffer.InitFromBytes(bytes, 3));
        ASSERT_TRUE(buffer.CopyWithin(1, 5, order));
        // Copying from position 1 finds only 2, 3 before the old end, and the five bytes continue
        // as 2, 3, 2, 3, 2.
        const uint8_t pattern[] = {1, 2, 3, 2, 3, 2, 3, 2};
        ASSERT_EQ(buffer.GetByteLength(), 8);
        EXPECT_EQ(std::memcmp(buffer.GetData(), pattern, 8), 0);

        // 8 equals the current length and is the first position outside the data. A refused copy
        // must leave the length alone, or the checks for the later values would start from a
        // different buffer.
        for (int32_t bad : {8, 9, 100000, -1, INT32_MIN}) {
            EXPECT_FALSE(buffer.CopyWithin(bad, 4, order)) << bad;
            EXPECT_EQ(buffer.GetByteLength(), 8) << "nothing appended for " << bad;
        }
    }
}

TEST(CLQBitBufferTest, StorageGrowsByWholeStepsAndKeepsAZeroTail)
{
    std::vector<uint8_t> bytes(1024);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + 1);
    CLQBitBuffer buffer;
    ASSERT_TRUE(buffer.InitFromBytes(bytes.data(), 1024));
    // Reserve takes the number of extra bytes. The data already fills 1024, so one more raises the
    // storage to 2048 without changing the length of the data.
    ASSERT_TRUE(buffer.Reserve(1));
    EXPECT_EQ(buffer.GetStorageSize(), 2048);
    EXPECT_EQ(std::memcmp(buffer.GetData(), bytes.data(), 1024), 0);
    for (int32_t i = 1024; i < 2048; ++i)
        ASSERT_EQ(buffer.GetData()[i], 0);
    // 1024 bytes held plus INT32_MAX would overflow a signed 32-bit count. Refusal must also keep
    // the existing storage, as the size check below shows.
    EXPECT_FALSE(buffer.Reserve(INT32_MAX)) << "the byte count is 32-bit";
    EXPECT_FALSE(buffer.Reserve(-1));
    EXPECT_EQ(buffer.GetStorageSize(), 2048);

    // A window read at the last byte of a buffer filling 1024 bytes stays in storage: the
    // sanitizers check the load, the value shows the zero tail.
    buffer.SkipBytes(1023);
    // Only 8 of the 25 requested bits exist. The byte is 1023 * 7 + 1 = 7162, which is 0xFA modulo
    // 256, and the 17 bits above it come out as 0.
    EXPECT_EQ(buffer.ReadBitsLsbWindow(25), bytes[1023]);
    EXPECT_TRUE(buffer.AtEnd());
    // Hostile positions are clamped before any load.
    buffer.SkipBytes(INT32_MAX);
    EXPECT_EQ(buffer.ReadBitsLsbWindow(25), 0u);
}

TEST(CLQBitBufferTest, LsbWindowReadsAcrossBytesAndStopsAtTheEnd)
{
    CLQBitBuffer buffer;
    ASSERT_TRUE(buffer.WriteBits(0x1ABCDEF, 25, BitOrder::LsbFirst));
    ASSERT_TRUE(buffer.WriteBits(0x5, 3, BitOrder::LsbFirst));
    // The low three bits of 0x1ABCDEF come first, 111. The next read takes the other 22 across
    // byte boundaries, and the last takes the separate 0x5, for 28 bits in all.
    EXPECT_EQ(buffer.ReadBitsLsbWindow(3), 0x7u);
    EXPECT_EQ(buffer.ReadBitsLsbWindow(22), 0x1ABCDEFu >> 3);
    EXPECT_EQ(buffer.ReadBitsLsbWindow(3), 0x5u);
    EXPECT_EQ(buffer.GetBitsLeft(), 0);
    EXPECT_EQ(buffer.ReadBitsLsbWindow(8), 0u);
    EXPECT_EQ(buffer.GetBitsLeft(), 0) << "the reader never passes the end";
}

TEST(CLQBitBufferTest, SignedAndRiceCodesReadBackWhatWasWritten)
{
    struct SignedCase
    {
        uint32_t bits;
        int expected;
    };
    // A set top bit means the value stands as it is, so 6 gives 6. With a clear top bit, 7 (2^3 -
    // 1) is subtracted, so 2 gives -5 and 0 gives -7.
    for (SignedCase c : {SignedCase{0x2, -5}, SignedCase{0x6, 6}, SignedCase{0x0, -7}, SignedCase{0x7, 7}}) {
        CLQBitBuffer buffer;
        ASSERT_TRUE(buffer.WriteBits(c.bits, 3, BitOrder::MsbFirst));
        EXPECT_EQ(buffer.ReadSigned(3), c.expected) << c.bits;
    }

    // The unary part always goes most-significant-first, so the codecs use Rice codes in
    // that order only.
    {
        CLQBitBuffer buffer;
        // 1 is the smallest value used. 8 and 9 lie on either side of a step in the unary part, (v
        // - 1) >> 3, which is 0 for 8 and 1 for 9, and 2^20 makes that part 131071 long.
        const uint32_t values[] = {1, 8, 9, 100, 1u << 20};
        for (uint32_t v : values)
            ASSERT_TRUE(WriteRice(buffer, v, 3, BitOrder::MsbFirst));
        for (uint32_t v : values)
            EXPECT_EQ(ReadRice(buffer, 3, BitOrder::MsbFirst), v);
        EXPECT_EQ(buffer.GetBitsLeft(), 0);
    }

    for (uint32_t v = 1; v < 200; ++v) {
        CLQBitBuffer buffer;
        ASSERT_TRUE(WriteRiceOrFixed(buffer, v, 15, 3, BitOrder::MsbFirst));
        // The first bit tells the two forms apart: 1 announces a fixed 15-bit value, 0 a Rice
        // code.
        bool fixed = (buffer.GetData()[0] & 0x80) != 0;
        // The shorter form wins and a tie goes to the fixed one. 88 takes 1 + 10 + 1 + 3 = 15 bits
        // as a Rice code, while 89 takes 16, the same as the flag plus 15 fixed bits.
        EXPECT_EQ(fixed, v >= 89) << v;
        EXPECT_EQ(buffer.GetBitLength(), fixed ? 16 : 1 + int64_t((v - 1) >> 3) + 1 + 3) << v;
        EXPECT_EQ(ReadRiceOrFixed(buffer, 15, 3, BitOrder::MsbFirst), v);
    }
}

TEST(CLQBitBufferTest, FreeFunctionsReverseCountAndPrintBits)
{
    EXPECT_EQ(ReverseBits(0x1, 3), 0x4u);
    EXPECT_EQ(ReverseBits(0x6, 4), 0x6u);
    EXPECT_EQ(ReverseBits(0x1, 32), 0x80000000u);
    EXPECT_EQ(ReverseBits(0x1, 0), 0u);

    CLQBitBuffer buffer;
    ASSERT_TRUE(buffer.WriteBits(0x3A, 6, BitOrder::MsbFirst)); // 111010
    // The first call also consumes the 0 that ends the run of three ones; otherwise the second
    // call would stop on it at once and return 0.
    EXPECT_EQ(buffer.CountOnes(), 3);
    EXPECT_EQ(buffer.CountOnes(), 1);
    EXPECT_EQ(buffer.CountOnes(), 0) << "a 0 bit then the end";

    // BitsToText keeps leading zeros and ends the string, so the caller needs room for the bit
    // count plus one.
    char text[8];
    BitsToText(0x5, 4, text);
    EXPECT_STREQ(text, "0101");
}

TEST(CLQBitBufferTest, DiscardFrontKeepsThePartialByteAndZeroesTheTail)
{
    CLQBitBuffer buffer;
    const uint8_t bytes[] = {1, 2, 3, 4};
    ASSERT_TRUE(buffer.AppendBytes(bytes, 4, BitOrder::MsbFirst));
    ASSERT_TRUE(buffer.WriteBits(0x5, 3, BitOrder::MsbFirst));
    buffer.SkipBytes(3);
    buffer.DiscardFront(3);
    buffer.RewindRead(3);
    EXPECT_EQ(buffer.GetReadPosition(), 0);
    EXPECT_EQ(buffer.GetBitLength(), 8 + 3);
    EXPECT_EQ(buffer.ReadByte(BitOrder::MsbFirst), 4);
    EXPECT_EQ(buffer.ReadBits(3, BitOrder::MsbFirst), 0x5u);
    // These two places held 3 and 4 before the move. The remaining 11 bits fill only two bytes, so
    // what lies behind them has to be cleared.
    EXPECT_EQ(buffer.GetData()[2], 0);
    EXPECT_EQ(buffer.GetData()[3], 0);
}

} // namespace
