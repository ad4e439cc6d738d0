#pragma once

#include <array>
#include <cstdint>

class CInflateCodeTable;

// The fixed tables of raw DEFLATE streams: length and distance codes with their base values
// and extra bits, the order the code-length code's lengths are sent in, and the fixed codes.
constexpr int kDeflateLengthCodes = 29;   // symbols 257..285
constexpr int kDeflateDistanceCodes = 30; // symbols 0..29
constexpr int kDeflateLiteralSymbols = 286;
constexpr int kDeflateFixedLiteralSymbols = 288;
constexpr int kDeflateCodeLengthSymbols = 19;
constexpr int kDeflateEndOfBlock = 256;
constexpr int kDeflateLongestMatch = 258;
constexpr int kDeflateShortestMatch = 3;

extern const uint16_t kDeflateLengthBase[kDeflateLengthCodes];
extern const uint8_t kDeflateLengthExtra[kDeflateLengthCodes];
extern const uint16_t kDeflateDistanceBase[kDeflateDistanceCodes];
extern const uint8_t kDeflateDistanceExtra[kDeflateDistanceCodes];
extern const uint8_t kDeflateCodeLengthOrder[kDeflateCodeLengthSymbols];
// Each byte's bits reversed: codes are made first bit highest and read first bit lowest, and
// a most-significant-first stream is read as a least-significant-first one.
extern const std::array<uint8_t, 256> kDeflateByteReversal;

// The fixed code lengths: 288 literal/length and 30 distance lengths.
void GetDeflateFixedLengths(uint16_t* literalLengths, uint16_t* distanceLengths);
// The fixed codes as lookup tables, made once for the process (guarded initialisation) and
// freed with the library.
const CInflateCodeTable& GetDeflateFixedLiteralTable();
const CInflateCodeTable& GetDeflateFixedDistanceTable();
