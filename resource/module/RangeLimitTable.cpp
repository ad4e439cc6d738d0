#include "resource/module/RangeLimitTable.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kRangeLimitBlock = 1408;
constexpr int kRangeLimitOffset = 256;

uint8_t* g_rangeLimitBlock = nullptr; // owned, malloc; kept from the first build to unload

void FillRangeLimitBlock(uint8_t* block)
{
    std::memset(block, 0, kRangeLimitBlock);
    for (int index = 0; index < 256; ++index)
        block[256 + index] = static_cast<uint8_t>(index);
    std::memset(block + 512, 255, 384);
    for (int index = 0; index < 128; ++index)
        block[1280 + index] = static_cast<uint8_t>(index);
}

} // namespace

const uint8_t* BuildRangeLimitTable()
{
    if (g_rangeLimitBlock == nullptr) {
        auto* block = static_cast<uint8_t*>(std::malloc(kRangeLimitBlock));
        if (block == nullptr)
            return nullptr;
        FillRangeLimitBlock(block);
        g_rangeLimitBlock = block;
    }
    return g_rangeLimitBlock + kRangeLimitOffset;
}

// Decoders free in any order while others still read the table; it stays until unload.
void FreeRangeLimitTable() {}

const uint8_t* GetRangeLimitTable()
{
    return g_rangeLimitBlock != nullptr ? g_rangeLimitBlock + kRangeLimitOffset : nullptr;
}

void ReleaseRangeLimitTable()
{
    std::free(g_rangeLimitBlock);
    g_rangeLimitBlock = nullptr;
}
