#include "platform_win32/services/CQXVAssembler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_win32/support/SinglePrecision.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kColumnDivisors[8] = {0.7071f, 0.9808f, 0.9239f, 0.8315f, 0.7071f, 0.5556f, 0.3827f, 0.1951f};

struct Block
{
    int16_t coefficients[64] = {};
    float quantisation[64] = {};
    uint8_t samples[64] = {};

    Block() { std::fill(std::begin(quantisation), std::end(quantisation), 1.0f); }
    void Run()
    {
        CQXVAssembler assembler;
        assembler.InverseDct8x8(coefficients, samples, quantisation);
    }
};

// The same steps in double precision: dequantise, the orthonormal-scaled 2-D inverse
// transform, descale by 8 and level-shift.
void Reference(const Block& block, int out[64])
{
    double v[64];
    for (int i = 0; i < 64; ++i)
        v[i] = std::trunc(static_cast<float>(block.coefficients[i]) * block.quantisation[i] * 2.0f /
                          kColumnDivisors[i % 8]);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            double sum = 0;
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 8; ++column)
                    sum += (row == 0 ? 1 / std::sqrt(2.0) : 1.0) * (column == 0 ? 1 / std::sqrt(2.0) : 1.0) *
                           v[row * 8 + column] * std::cos((2 * x + 1) * column * kPi / 16) *
                           std::cos((2 * y + 1) * row * kPi / 16);
            double f = sum / 4;
            out[y * 8 + x] = std::clamp(static_cast<int>(std::lround(128 + f / 8)), 0, 255);
        }
    }
}

TEST(CQXVAssemblerTest, ZeroBlockGivesMidGrey)
{
    Block block;
    std::fill(std::begin(block.samples), std::end(block.samples), 7);
    block.Run();
    for (uint8_t sample : block.samples)
        EXPECT_EQ(sample, 128);
}

TEST(CQXVAssemblerTest, DcOnlyGivesAFlatBlock)
{
    const int16_t dcValues[] = {8, -8, 100, -100, 300, -300};
    for (int16_t dc : dcValues) {
        SCOPED_TRACE(dc);
        Block block;
        block.coefficients[0] = dc;
        block.Run();
        for (uint8_t sample : block.samples)
            EXPECT_EQ(sample, block.samples[0]);
    }
}

// The JPEG reader's tables make the dequantised values 8 times the transform's input; a
// flat block then reaches every level from black to white.
TEST(CQXVAssemblerTest, FlatBlocksReachTheWholeSampleRange)
{
    for (int level : {-128, -127, -100, -65, -64, -1, 0, 1, 63, 64, 100, 127}) {
        SCOPED_TRACE(level);
        Block block;
        // coefficient x factor x 2 / divisor = 64 x level: the DC of 8 x level, times 8.
        block.coefficients[0] = static_cast<int16_t>(level);
        std::fill(std::begin(block.quantisation), std::end(block.quantisation), 32 * kColumnDivisors[0]);
        block.Run();
        for (uint8_t sample : block.samples)
            ASSERT_LE(std::abs(sample - (128 + level)), 1);
    }
}

// Coefficients of a random block whose values stay inside the range the fixed-point
// passes are made for (the 9-bit range of level-shifted samples): the forward transform
// of random values, divided back by the dequantisation gain.
void RandomBlock(std::mt19937& random, Block& block)
{
    std::uniform_real_distribution<double> value(-255, 255);
    std::uniform_real_distribution<float> factor(0.5f, 1.5f);
    double pixels[64];
    for (double& pixel : pixels)
        pixel = value(random);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += pixels[y * 8 + x] * std::cos((2 * x + 1) * column * kPi / 16) *
                           std::cos((2 * y + 1) * row * kPi / 16);
            double v =
                sum / 4 * (row == 0 ? 1 / std::sqrt(2.0) : 1.0) * (column == 0 ? 1 / std::sqrt(2.0) : 1.0);
            int i = row * 8 + column;
            block.quantisation[i] = factor(random);
            block.coefficients[i] =
                static_cast<int16_t>(std::lround(v * kColumnDivisors[column] / 2 / block.quantisation[i]));
        }
    }
}

TEST(CQXVAssemblerTest, MatchesDoublePrecisionWithinOne)
{
    std::mt19937 random(1234);
    for (int trial = 0; trial < 500; ++trial) {
        SCOPED_TRACE(trial);
        Block block;
        RandomBlock(random, block);
        block.Run();
        int expected[64];
        Reference(block, expected);
        for (int i = 0; i < 64; ++i)
            ASSERT_LE(std::abs(block.samples[i] - expected[i]), 1) << "sample " << i;
    }
}

Block UniformBlock(int16_t value, float factor)
{
    Block block;
    std::fill(std::begin(block.coefficients), std::end(block.coefficients), value);
    std::fill(std::begin(block.quantisation), std::end(block.quantisation), factor);
    block.Run();
    return block;
}

// Dequantised values beyond the 16-bit range saturate before conversion, so any
// overflowing product gives the block of the saturated value, and NaN counts as 0.
TEST(CQXVAssemblerTest, HostileCoefficientsSaturate)
{
    const Block high = UniformBlock(32767, 1.0f);
    const Block low = UniformBlock(-32768, 1.0f);
    const Block zero = UniformBlock(0, 1.0f);
    struct Case
    {
        const char* name;
        int16_t value;
        float factor;
        const Block* expected;
    };
    const Case cases[] = {
        {"huge factor", 32767, 1e30f, &high},
        {"infinite factor", 1, INFINITY, &high},
        {"negative infinite factor", 1, -INFINITY, &low},
        {"huge negative product", -2, 1e30f, &low},
        {"not a number", 1, NAN, &zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block block = UniformBlock(c.value, c.factor);
        EXPECT_TRUE(
            std::equal(std::begin(block.samples), std::end(block.samples), std::begin(c.expected->samples)));
    }
    EXPECT_FALSE(std::equal(std::begin(high.samples), std::end(high.samples), std::begin(zero.samples)));
    EXPECT_FALSE(std::equal(std::begin(high.samples), std::end(high.samples), std::begin(low.samples)));
}

// coefficient x factor x 2 / divisor, each step rounded to single precision, truncated
// and saturated.
int ExpectedDequantised(int16_t coefficient, float factor, int column)
{
    float product = RoundToSingle(static_cast<double>(coefficient) * factor) * 2.0f;
    float quotient = RoundToSingle(static_cast<double>(product) / kColumnDivisors[column]);
    return std::clamp(static_cast<int>(std::trunc(quotient)), -32768, 32767);
}

// Extended precision (the x87 unit of 32-bit code) truncates some quotients that single
// precision rounds up to a whole number one lower.
TEST(CQXVAssemblerTest, DequantisesInSinglePrecision)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<float> factor(0.25f, 4.0f);
    int checked = 0;
    std::vector<std::string> off;
    for (int round = 0; round < 8; ++round) {
        float f = round == 0 ? 1.0f : factor(random);
        for (int column = 0; column < 8; ++column) {
            for (int coefficient = -2048; coefficient < 2048; ++coefficient) {
                int16_t got = DequantiseCoefficient(static_cast<int16_t>(coefficient), f, column);
                int expected = ExpectedDequantised(static_cast<int16_t>(coefficient), f, column);
                ++checked;
                if (got != expected)
                    off.push_back(std::to_string(coefficient) + " x " + std::to_string(f) + " in column " +
                                  std::to_string(column) + " gives " + std::to_string(got) + " for " +
                                  std::to_string(expected));
            }
        }
    }
    EXPECT_TRUE(off.empty()) << off.size() << " of " << checked << " off, the first " << off.front();
}

// The assembler's packed transform against the one-value-at-a-time form, byte for byte, on
// blocks from sparse photographs' to hostile ones: rows whose magnitudes straddle the limit
// of 32-bit pair sums, saturating products, and NaN, infinite and negative factors.
TEST(CQXVAssemblerTest, PackedTransformMatchesThePortableOne)
{
    struct Shape
    {
        const char* name;
        int largest;    // coefficients drawn from -largest..largest
        int nonZero;    // of every 64 positions, how many are drawn
        float factorLo; // factors drawn from factorLo..factorHi
        float factorHi;
    };
    const Shape shapes[] = {
        {"photograph", 64, 10, 0.5f, 40.0f},
        {"dense", 255, 64, 0.5f, 16.0f},
        {"near the row limit", 9000, 64, 1.0f, 1.0f},
        {"past the row limit", 32767, 64, 0.8f, 1.2f},
        {"saturating", 32767, 40, 1e3f, 1e6f},
        {"negative factors", 500, 30, -20.0f, -0.1f},
        {"dc only", 2000, 1, 0.5f, 40.0f},
    };
    const float specials[] = {NAN, INFINITY, -INFINITY, 0.0f, -0.0f, 1e30f};
    std::mt19937 random(2024);
    CQXVAssembler assembler;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        std::uniform_int_distribution<int> value(-shape.largest, shape.largest);
        std::uniform_int_distribution<int> position(0, 63);
        std::uniform_real_distribution<float> factor(shape.factorLo, shape.factorHi);
        for (int trial = 0; trial < 3000; ++trial) {
            Block block;
            for (float& f : block.quantisation)
                f = factor(random);
            if (trial % 7 == 0)
                block.quantisation[position(random)] = specials[trial % 6];
            for (int i = 0; i < shape.nonZero; ++i)
                block.coefficients[shape.nonZero == 64 ? i : position(random)] =
                    static_cast<int16_t>(value(random));
            if (trial % 11 == 0)
                block.coefficients[position(random)] = trial % 2 == 0 ? -32768 : 32767;
            uint8_t portable[64];
            InverseDct8x8Portable(block.coefficients, portable, block.quantisation);
            assembler.InverseDct8x8(block.coefficients, block.samples, block.quantisation);
            ASSERT_TRUE(std::equal(std::begin(portable), std::end(portable), std::begin(block.samples)))
                << "trial " << trial;
        }
    }
}

TEST(CQXVAssemblerTest, NullArgumentsDoNothing)
{
    Block block;
    CQXVAssembler assembler;
    assembler.InverseDct8x8(nullptr, block.samples, block.quantisation);
    assembler.InverseDct8x8(block.coefficients, nullptr, block.quantisation);
    assembler.InverseDct8x8(block.coefficients, block.samples, nullptr);
    EXPECT_EQ(block.samples[0], 0);
}

} // namespace
