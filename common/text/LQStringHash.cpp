#include "common/text/LQStringHash.h"

// note [string hash]
// h starts at 0xD2D84A61; for every byte c, read as a signed 8-bit number (bytes from 0x80
// count negative) and, with folding, A-Z taken as a-z: h ^= (h << 7) + (h >> 5) + c, in
// unsigned 32-bit arithmetic. The bucket is h modulo the table size. Stored bags depend on
// these buckets for their order, so the function must not change.

namespace {

constexpr uint32_t kSeed = 0xD2D84A61u;

uint32_t Step(uint32_t h, int8_t c)
{
    return h ^ ((h << 7) + (h >> 5) + static_cast<uint32_t>(static_cast<int32_t>(c)));
}

int8_t Folded(int8_t c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<int8_t>(c | 0x20) : c;
}

} // namespace

StringHashes HashString(const char* text, CaseFold fold)
{
    StringHashes hashes{0, 0};
    if (text == nullptr)
        return hashes;
    uint32_t plain = kSeed;
    uint32_t folded = kSeed;
    for (const char* at = text; *at != '\0'; ++at) {
        const auto c = static_cast<int8_t>(*at);
        plain = Step(plain, c);
        folded = Step(folded, Folded(c));
    }
    hashes.bucketHash = fold == CaseFold::On ? folded : plain;
    hashes.foldedHash = folded;
    return hashes;
}

uint32_t StringHash(const char* text, uint32_t tableSize, CaseFold fold)
{
    if (tableSize == 0)
        return 0;
    return HashString(text, fold).bucketHash % tableSize;
}
