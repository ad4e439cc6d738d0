#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The deterministic bad-input sweep the native tests run a fuzz target's body over: the
// seed truncated at each length, and with each byte changed three ways. The entry gets a
// block of exactly the bytes, so that a read past it shows under the sanitizers.
using SweptEntry = int (*)(const uint8_t*, size_t);

inline void RunSweptEntry(SweptEntry entry, const std::vector<uint8_t>& bytes, size_t length)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[length > 0 ? length : 1]);
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), block.get());
    entry(block.get(), length);
}

inline void SweepInput(SweptEntry entry, const std::vector<uint8_t>& seed)
{
    for (size_t length = 0; length <= seed.size(); ++length)
        RunSweptEntry(entry, seed, length);
    for (size_t offset = 0; offset < seed.size(); ++offset) {
        for (uint8_t change : {uint8_t{0xFF}, uint8_t{0x01}, uint8_t{0x80}}) {
            std::vector<uint8_t> mutated = seed;
            mutated[offset] ^= change;
            RunSweptEntry(entry, mutated, mutated.size());
        }
    }
}
