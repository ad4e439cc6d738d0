/*
 * Supplies the fixed data for DEFLATE coding: base values with extra-bit counts, the byte reversal
 * and the two fixed codes as lookup tables. A length or distance is its symbol's base plus the
 * extra bits read after it. The fixed tables are built from the lengths GetDeflateFixedLengths
 * fills in, at the first call of either getter, and are shared from then on.
 */
#include "resource/compression/deflate/DeflateTables.h"

#include "resource/compression/deflate/CInflateCodeTable.h"

// Indexed by symbol - 257. Symbol 266 is index 9: base 13 with 1 extra bit, so lengths 13 and 14.
const uint16_t kDeflateLengthBase[kDeflateLengthCodes] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
// The last entry is 0 because length 258 has a symbol of its own.
const uint8_t kDeflateLengthExtra[kDeflateLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Index 29 with its 13 extra bits reaches 24577 + 8191 = 32768, the farthest distance.
const uint16_t kDeflateDistanceBase[kDeflateDistanceCodes] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDeflateDistanceExtra[kDeflateDistanceCodes] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kDeflateCodeLengthOrder[kDeflateCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

namespace {

constexpr std::array<uint8_t, 256> MakeDeflateByteReversal()
{
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        int reversed = 0;
        // Bit 0 lands in bit 7 and so on: 0x06 becomes 0x60.
        for (int bit = 0; bit < 8; ++bit)
            reversed |= ((byte >> bit) & 1) << (7 - bit);
        table[size_t(byte)] = uint8_t(reversed);
    }
    return table;
}

} // namespace

// Initialised as a constant: no order of initialisation to mind.
const std::array<uint8_t, 256> kDeflateByteReversal = MakeDeflateByteReversal();

void GetDeflateFixedLengths(uint16_t* literalLengths, uint16_t* distanceLengths)
{
    // 256 (end of block) to 279 get the short 7-bit codes. Symbols 286 and 287 never stand for a
    // length, but must be counted for the code to be complete.
    for (int symbol = 0; symbol < kDeflateFixedLiteralSymbols; ++symbol)
        literalLengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    for (int symbol = 0; symbol < kDeflateDistanceCodes; ++symbol)
        distanceLengths[symbol] = 5;
}

namespace {

struct DeflateFixedTables
{
    CInflateCodeTable literals;
    CInflateCodeTable distances;

    DeflateFixedTables()
    {
        uint16_t literalLengths[kDeflateFixedLiteralSymbols];
        uint16_t distanceLengths[kDeflateDistanceCodes];
        GetDeflateFixedLengths(literalLengths, distanceLengths);
        (void)literals.Build(literalLengths, kDeflateFixedLiteralSymbols,
                             CInflateCodeTable::Alphabet::LiteralLength, 9, 9);
        (void)distances.Build(distanceLengths, kDeflateDistanceCodes, CInflateCodeTable::Alphabet::Distance,
                              5, 5);
    }
};

const DeflateFixedTables& GetDeflateFixedTables()
{
    static const DeflateFixedTables tables;
    return tables;
}

} // namespace

const CInflateCodeTable& GetDeflateFixedLiteralTable()
{
    return GetDeflateFixedTables().literals;
}

const CInflateCodeTable& GetDeflateFixedDistanceTable()
{
    return GetDeflateFixedTables().distances;
}
