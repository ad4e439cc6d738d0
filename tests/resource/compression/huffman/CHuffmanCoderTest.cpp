/*
 * Checks Huffman code building, the coding of symbols to and from bits, and the code tree used
 * directly. Weights go through the coder to become code lengths, which are held against
 * hand-worked sets, a length limit, the sum that a complete code must reach and the cost of a
 * plain Huffman merge. Other tests start from lengths or single codes and look at the bits written
 * and the symbols read back. Random inputs come from fixed seeds, so a failing round can be
 * repeated. Each coder is built, written and read with one and the same bit order.
 */
#include "resource/compression/huffman/CHuffmanCoder.h"

#include <queue>
#include <random>
#include <string>
#include <vector>

#include "resource/compression/huffman/CHuffmanCodeTree.h"

#include <gtest/gtest.h>

namespace {

// Builds a code with no length above the limit, where 0 sets no limit beyond the coder's own 31,
// and copies out one length per symbol while the coder that lent the pointer still lives. A failed
// build is recorded without stopping the test, and a null length table gives an empty vector.
std::vector<uint16_t> LengthsFromWeights(const std::vector<uint32_t>& weights, int limit)
{
    CHuffmanCoder coder;
    coder.Init(limit);
    EXPECT_TRUE(coder.BuildFromWeights(weights.data(), int32_t(weights.size()), BitOrder::LsbFirst));
    int maxLength = 0;
    int32_t count = 0;
    const uint16_t* lengths = coder.GetLengths(&maxLength, &count);
    if (lengths == nullptr)
        return {};
    return std::vector<uint16_t>(lengths, lengths + count);
}

// The sum of 2^-length in units of 2^-31: 2^31 for a complete code.
uint64_t KraftUnits(const std::vector<uint16_t>& lengths)
{
    uint64_t units = 0;
    for (uint16_t length : lengths) {
        // Length 0 marks a symbol without a code, which takes no share. Lengths must not pass 31,
        // or the shift count would turn negative. Lengths 1, 2, 2 give 2^30 + 2^29 + 2^29 = 2^31,
        // a complete code.
        if (length > 0)
            units += uint64_t(1) << (31 - length);
    }
    return units;
}

// The code of a symbol as the bits that reach the stream, read back in stream order.
std::string CodeText(const CHuffmanCoder& coder, int32_t symbol)
{
    CLQBitBuffer buffer;
    coder.Encode(symbol, buffer, BitOrder::LsbFirst);
    std::string text;
    // Single-bit reads show the stream order directly, with no wider value to unpack. A symbol
    // without a code writes no bits and so gives an empty text.
    while (buffer.GetBitsLeft() > 0)
        text += buffer.ReadBits(1, BitOrder::LsbFirst) ? '1' : '0';
    return text;
}

TEST(CHuffmanCoderTest, LengthsFromWeightsAndCodesFromLengths)
{
    struct Case
    {
        std::vector<uint32_t> weights;
        std::vector<uint16_t> lengths;
    };
    // A lone used symbol still gets length 1, not 0, as 0 would mean that it has no code. For
    // weights 1, 1, 2, 4 the merges are 1+1=2, 2+2=4 and 4+4=8, which put the symbols at depths 3,
    // 3, 2 and 1.
    const Case cases[] = {
        {{5, 5}, {1, 1}},
        {{0, 0, 9, 0}, {0, 0, 1, 0}},
        {{1, 1, 2, 4}, {3, 3, 2, 1}},
        {{0, 3, 0, 3, 3, 3}, {0, 2, 0, 2, 2, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LengthsFromWeights(c.weights, 0), c.lengths) << c.weights.size();

    // Codes are handed out from the shortest length up, and by symbol number within a length:
    // symbol 1 takes 0, symbol 0 takes 10, then symbols 2 and 3 take 110 and 111.
    const uint16_t lengths[] = {2, 1, 3, 3};
    CHuffmanCoder coder;
    ASSERT_TRUE(coder.BuildFromLengths(lengths, 4, 0, 3, BitOrder::LsbFirst));
    EXPECT_EQ(CodeText(coder, 0), "10");
    EXPECT_EQ(CodeText(coder, 1), "0");
    EXPECT_EQ(CodeText(coder, 2), "110");
    EXPECT_EQ(CodeText(coder, 3), "111");

    // A first index numbers the symbols from it.
    const uint16_t shifted[] = {9, 9, 2, 1, 3, 3};
    // The two leading 9s must be skipped: they exceed the stated largest length of 3, so a build
    // that read them would fail. The entry at index 2 becomes symbol 0.
    CHuffmanCoder offset;
    ASSERT_TRUE(offset.BuildFromLengths(shifted, 4, 2, 3, BitOrder::LsbFirst));
    EXPECT_EQ(CodeText(offset, 0), "10");
    EXPECT_EQ(CodeText(offset, 3), "111");
}

TEST(CHuffmanCoderTest, LimitedLengthsStayUnderTheLimitAndFormACompleteCode)
{
    // A fatal assertion inside the lambda leaves only the lambda, so the checks after a failed one
    // still run.
    auto check = [](const std::vector<uint32_t>& weights, int limit, const std::string& what) {
        std::vector<uint16_t> lengths = LengthsFromWeights(weights, limit);
        ASSERT_EQ(lengths.size(), weights.size()) << what;
        int used = 0;
        for (size_t i = 0; i < lengths.size(); ++i) {
            ASSERT_LE(lengths[i], limit) << what << " symbol " << i;
            // Length 0 and weight 0 must go together: shortening codes to meet the limit may not
            // take a code from a used symbol or give one to an unused symbol.
            ASSERT_EQ(lengths[i] == 0, weights[i] == 0) << what << " symbol " << i;
            used += weights[i] != 0;
        }
        // A lone symbol has one code of length 1, which fills only half of the code space (2^30
        // units), so the sum is checked from two used symbols up.
        if (used >= 2) {
            ASSERT_EQ(KraftUnits(lengths), uint64_t(1) << 31) << what;
        }
    };
    // With Fibonacci weights each merged sum is soon merged again with the next weight, giving a
    // tree like a chain. Nineteen of them would need 18 bits, so a limit of 7 forces many codes to
    // be shortened.
    std::vector<uint32_t> fibonacci{1, 1};
    while (fibonacci.size() < 40)
        fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    check(std::vector<uint32_t>(fibonacci.begin(), fibonacci.begin() + 19), 7, "fibonacci 19");
    check(fibonacci, 15, "fibonacci 40");
    // Unlimited, 40 Fibonacci weights would need 39 bits: 31 is the limit of any code.
    check(fibonacci, 31, "fibonacci 40, longest codes");
    EXPECT_EQ(LengthsFromWeights(fibonacci, 0), LengthsFromWeights(fibonacci, 31));

    std::mt19937 random(5);
    for (int round = 0; round < 1000; ++round) {
        size_t count = 2 + random() % 300;
        std::vector<uint32_t> weights(count);
        // About a quarter of the symbols go unused. Odd rounds draw powers of two up to 2^19,
        // whose spread asks for long codes, and even rounds draw weights from 1 to 1000.
        for (uint32_t& w : weights)
            w = random() % 4 == 0 ? 0 : (round % 2 ? uint32_t(1) << (random() % 20) : 1 + random() % 1000);
        size_t used = 0;
        for (uint32_t w : weights)
            used += w != 0;
        // Finds the fewest bits that can tell the used symbols apart, since a limit below that
        // could not be met: 5 used symbols need 3 bits, as 4 < 5 <= 8. The limit is then 0 to 7
        // bits above this.
        int least = 1;
        while ((size_t(1) << least) < used)
            ++least;
        int limit = least + int(random() % 8);
        check(weights, limit, "round " + std::to_string(round));
    }
}

// Gives the total bit count of an optimal code without building a tree. Each merge puts one more
// bit on every symbol below it, so the merged sums add up to the sum of weight times length:
// weights 1, 1, 2, 4 cost 2 + 4 + 8 = 14, and lengths 3, 3, 2, 1 give 3 + 3 + 4 + 4 = 14.
uint64_t PlainHuffmanCost(const std::vector<uint32_t>& weights)
{
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<uint64_t>> queue;
    for (uint32_t w : weights) {
        if (w != 0)
            queue.push(w);
    }
    // A single weight is never merged, yet its symbol has a code of one bit, so the cost is the
    // weight itself and not 0.
    if (queue.size() == 1)
        return queue.top();
    uint64_t cost = 0;
    while (queue.size() > 1) {
        uint64_t a = queue.top();
        queue.pop();
        uint64_t b = queue.top();
        queue.pop();
        cost += a + b;
        queue.push(a + b);
    }
    return cost;
}

TEST(CHuffmanCoderTest, UnlimitedLengthsHaveTheOptimalCost)
{
    std::mt19937 random(17);
    for (int round = 0; round < 1000; ++round) {
        std::vector<uint32_t> weights(1 + random() % 286);
        for (uint32_t& w : weights)
            w = random() % 3 == 0 ? 0 : 1 + random() % 5000;
        // Makes sure that at least one symbol is used, as the draw above may leave all weights at
        // 0.
        weights[random() % weights.size()] = 1 + random() % 10;
        // The cap of 31 cannot spoil the optimum here: a 32-bit code needs a total weight of at
        // least 5702887, a Fibonacci number, while 286 weights of at most 5000 reach 1430000.
        // Costs are compared and not lengths, because equal weights allow different length sets of
        // the same cost.
        std::vector<uint16_t> lengths = LengthsFromWeights(weights, 0);
        uint64_t cost = 0;
        for (size_t i = 0; i < weights.size(); ++i)
            cost += uint64_t(weights[i]) * lengths[i];
        ASSERT_EQ(cost, PlainHuffmanCost(weights)) << "round " << round;
    }
}

TEST(CHuffmanCoderTest, SymbolsRoundTripInBothOrdersAndEndsOfDataBehave)
{
    const BitOrder orders[] = {BitOrder::MsbFirst, BitOrder::LsbFirst};
    std::mt19937 random(3);
    std::vector<uint32_t> weights(286);
    for (uint32_t& w : weights)
        w = 1 + random() % 100;
    // Symbol 7 gets no code, so the draw below skips it, and it later serves as the in-range
    // symbol that writes nothing.
    weights[7] = 0;
    for (BitOrder order : orders) {
        SCOPED_TRACE(order == BitOrder::LsbFirst ? "lsb-first" : "msb-first");
        CHuffmanCoder coder;
        coder.Init(15);
        ASSERT_TRUE(coder.BuildFromWeights(weights.data(), 286, order));
        std::vector<int32_t> symbols(5000);
        CLQBitBuffer buffer;
        for (int32_t& s : symbols) {
            do
                s = int32_t(random() % 286);
            while (s == 7);
            coder.Encode(s, buffer, order);
        }
        int64_t before = buffer.GetBitLength();
        coder.Encode(7, buffer, order);
        coder.Encode(286, buffer, order);
        coder.Encode(-1, buffer, order);
        EXPECT_EQ(buffer.GetBitLength(), before) << "a symbol without a code writes nothing";
        // Padding may add up to seven bits after the last code. The length taken before it is
        // therefore what the read position must equal at the end.
        buffer.PadToByte(0, order);
        for (size_t i = 0; i < symbols.size(); ++i) {
            int32_t symbol = -1;
            ASSERT_TRUE(coder.Decode(buffer, &symbol, order)) << i;
            ASSERT_EQ(symbol, symbols[i]) << i;
        }
        EXPECT_EQ(buffer.GetReadBitPos(false), before) << "exactly the codes' bits are consumed";
    }

    // Codes 0, 10, 110, 111 (lsb-first): 8 bits "0 0 0 0 0 10 0" end with a whole code.
    const uint16_t lengths[] = {1, 2, 3, 3};
    CHuffmanCoder coder;
    ASSERT_TRUE(coder.BuildFromLengths(lengths, 4, 0, 3, BitOrder::LsbFirst));
    CLQBitBuffer exact;
    for (int32_t s : {0, 0, 0, 0, 0, 1, 0})
        coder.Encode(s, exact, BitOrder::LsbFirst);
    ASSERT_EQ(exact.GetBitLength(), 8);
    int32_t symbol = -1;
    for (int32_t s : {0, 0, 0, 0, 0, 1, 0}) {
        ASSERT_TRUE(coder.Decode(exact, &symbol, BitOrder::LsbFirst));
        EXPECT_EQ(symbol, s);
    }
    EXPECT_EQ(exact.GetBitsLeft(), 0) << "the last code ends with the data, nothing stepped back";
    EXPECT_FALSE(coder.Decode(exact, &symbol, BitOrder::LsbFirst));
    EXPECT_EQ(symbol, 0);

    // Data that ends inside a code: six 0 codes then "11".
    CLQBitBuffer cut;
    for (int i = 0; i < 6; ++i)
        coder.Encode(0, cut, BitOrder::LsbFirst);
    // The two bits 11 begin both 110 and 111, so the decoder runs out of data with no symbol
    // settled.
    cut.WriteBits(3, 2, BitOrder::LsbFirst);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(coder.Decode(cut, &symbol, BitOrder::LsbFirst));
    // Set to -1 so that the 0 seen afterwards must have been stored by the failing call.
    symbol = -1;
    EXPECT_FALSE(coder.Decode(cut, &symbol, BitOrder::LsbFirst));
    EXPECT_EQ(symbol, 0);
}

TEST(CHuffmanCoderTest, BadLengthSetsBuildNoTree)
{
    struct Case
    {
        const char* what;
        std::vector<uint16_t> lengths;
        int maxLength;
        bool builds;
    };
    // The first three sets ask for more than the whole code space: 5/4, 3/2 and 1/2 + 3/4. The
    // length 32 stands under a stated largest of 40, so only the bound of 31 can turn it down.
    // Sets that leave space unused do build, such as 2, 2, 0, 3 with 1/4 + 1/4 + 1/8 = 5/8.
    const Case cases[] = {
        {"five codes of length 2", {2, 2, 2, 2, 2}, 2, false},
        {"three of length 1", {1, 1, 1}, 1, false},
        {"one of 1, three of 2", {1, 2, 2, 2}, 2, false},
        {"a length above the stated largest", {1, 2, 3, 3}, 2, false},
        {"a length above 31", {1, 32}, 40, false},
        {"a lone code of length 1", {0, 1}, 1, true},
        {"an incomplete set", {2, 2, 0, 3}, 3, true},
        {"a complete set", {2, 2, 2, 2}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHuffmanCoder coder;
        bool built = coder.BuildFromLengths(c.lengths.data(), int32_t(c.lengths.size()), 0, c.maxLength,
                                            BitOrder::LsbFirst);
        EXPECT_EQ(built, c.builds);
        EXPECT_EQ(coder.IsEmpty(), !c.builds);
        // The first code handed out is all zeros, so sixteen zero bits decode in every set that
        // builds. A coder whose build failed is empty, and its decode fails and stores 0.
        CLQBitBuffer zeros;
        zeros.WriteBits(0, 16, BitOrder::LsbFirst);
        int32_t symbol = -1;
        bool decoded = coder.Decode(zeros, &symbol, BitOrder::LsbFirst);
        EXPECT_EQ(decoded, c.builds);
        if (!decoded) {
            EXPECT_EQ(symbol, 0);
        }
    }

    // A refused code leaves the coder usable: value 6 is turned down twice and then accepted with
    // the code 10.
    CHuffmanCoder coder;
    EXPECT_TRUE(coder.AddCode(0x0, 1, 5, BitOrder::LsbFirst));
    EXPECT_FALSE(coder.AddCode(0x1, 2, 6, BitOrder::LsbFirst)) << "01 runs through the code 0";
    EXPECT_FALSE(coder.AddCode(0x0, 1, 6, BitOrder::LsbFirst)) << "0 exists";
    EXPECT_TRUE(coder.AddCode(0x2, 2, 6, BitOrder::LsbFirst));
    EXPECT_EQ(CodeText(coder, 6), "10");
}

TEST(CHuffmanCodeTreeTest, InsertedCodesDecodeFromTheHighestBitInBothReaders)
{
    CHuffmanCodeTree tree;
    int32_t value = -1;
    CLQBitBuffer empty;
    EXPECT_FALSE(tree.Decode(empty, &value, false)) << "an empty tree fails";
    ASSERT_TRUE(tree.Insert(0x0, 2, 100)); // 00
    ASSERT_TRUE(tree.Insert(0x2, 2, 101)); // 10
    ASSERT_TRUE(tree.Insert(0x6, 3, 102)); // 110
    EXPECT_FALSE(tree.Insert(0x1, 1, 103)) << "0 is the start of 00";
    EXPECT_FALSE(tree.Insert(0x0, 3, 104)) << "000 runs through 00";
    EXPECT_FALSE(tree.Insert(0x2, 2, 105)) << "10 exists";

    CLQBitBuffer msb;
    msb.WriteBits(0x6, 3, BitOrder::MsbFirst);
    msb.WriteBits(0x0, 2, BitOrder::MsbFirst);
    msb.WriteBits(0x2, 2, BitOrder::MsbFirst);
    msb.WriteBits(0x1, 1, BitOrder::MsbFirst); // the start of 01, which has no code
    for (int32_t expected : {102, 100, 101}) {
        ASSERT_TRUE(tree.Decode(msb, &value, false));
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(tree.Decode(msb, &value, false));
    EXPECT_EQ(value, 0);

    CLQBitBuffer lsb;
    // The bits go in one by one because codes are matched from their highest bit, while a wider
    // write in this order would put the lowest bit first. They spell 110 and then 10.
    for (int bit : {1, 1, 0, 1, 0})
        lsb.WriteBits(uint32_t(bit), 1, BitOrder::LsbFirst);
    for (int32_t expected : {102, 101}) {
        ASSERT_TRUE(tree.Decode(lsb, &value, true));
        EXPECT_EQ(value, expected);
    }
    EXPECT_FALSE(tree.Decode(lsb, &value, true)) << "the data ends";
    tree.Free();
    EXPECT_TRUE(tree.IsEmpty());
}

} // namespace
