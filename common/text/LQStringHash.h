#pragma once

#include <cstdint>

// Whether a name hash folds the letters A-Z to a-z.
enum class CaseFold : uint8_t
{
    Off,
    On,
};

// The bucket of a text in a table of tableSize entries; see note [string hash]. A null text
// or a table size of 0 gives 0; the empty text gives 0xD2D84A61 modulo the size.
uint32_t StringHash(const char* text, uint32_t tableSize, CaseFold fold);

// Both hashes of a text in one pass, before the modulo: as given by fold, and folded.
struct StringHashes
{
    uint32_t bucketHash; // what StringHash reduces
    uint32_t foldedHash; // equal for texts that are equal without regard to case
};
StringHashes HashString(const char* text, CaseFold fold);
