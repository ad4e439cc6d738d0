#include "resource/compression/deflate/DeflateTables.h"

#include "resource/compression/huffman/CHuffmanDecodeTable.h"

const uint16_t kDeflateLengthBase[kDeflateLengthCodes] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kDeflateLengthExtra[kDeflateLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDeflateDistanceBase[kDeflateDistanceCodes] = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const uint8_t kDeflateDistanceExtra[kDeflateDistanceCodes] = {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const uint8_t kDeflateCodeLengthOrder[kDeflateCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};

void GetDeflateFixedLengths(uint16_t* literalLengths, uint16_t* distanceLengths)
{
    for (int symbol = 0; symbol < kDeflateFixedLiteralSymbols; ++symbol)
        literalLengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    for (int symbol = 0; symbol < kDeflateDistanceCodes; ++symbol)
        distanceLengths[symbol] = 5;
}

namespace {

struct DeflateFixedTables
{
    CHuffmanDecodeTable literals;
    CHuffmanDecodeTable distances;

    DeflateFixedTables()
    {
        uint16_t literalLengths[kDeflateFixedLiteralSymbols];
        uint16_t distanceLengths[kDeflateDistanceCodes];
        GetDeflateFixedLengths(literalLengths, distanceLengths);
        (void)literals.BuildFromLengths(literalLengths, kDeflateFixedLiteralSymbols, 9, 9);
        (void)distances.BuildFromLengths(distanceLengths, kDeflateDistanceCodes, 5, 5);
    }
};

const DeflateFixedTables& GetDeflateFixedTables()
{
    static const DeflateFixedTables tables;
    return tables;
}

} // namespace

const CHuffmanDecodeTable& GetDeflateFixedLiteralTable()
{
    return GetDeflateFixedTables().literals;
}

const CHuffmanDecodeTable& GetDeflateFixedDistanceTable()
{
    return GetDeflateFixedTables().distances;
}
