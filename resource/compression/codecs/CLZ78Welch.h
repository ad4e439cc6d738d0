#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/framework/CLQCompress.h"

// The "lzw" compressor: LZW over 8-bit roots with a clear code (256) and an end code (257),
// codes of 9 to 12 bits sent most-significant-first. A stream starts with the clear code;
// when the codes would need 13 bits the dictionary empties and a clear code follows.
class CLZ78Welch final : public CLQCompress
{
public:
    static constexpr int32_t kCodeCount = 4096;
    static constexpr uint32_t kClearCode = 256;
    static constexpr uint32_t kEndCode = 257;
    static constexpr uint32_t kFirstFreeCode = 258;
    static constexpr int kNarrowestCode = 9;
    static constexpr int kWidestCode = 12;

    CLZ78Welch();

    const char* GetName() override { return "lzw"; }
    // The dictionary size is fixed: this does nothing.
    void SetBlockSize(int32_t) override {}
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

private:
    enum class Phase : uint8_t
    {
        Empty,   // nothing seen
        Holding, // one byte held, alone so far
        Coding,
    };

    void Start(uint8_t first);
    void AddCode(uint8_t byte);
    void ClearDictionary();

    Phase m_phase = Phase::Empty;
    uint8_t m_held = 0;
    int m_width = kNarrowestCode;
    uint32_t m_current = 0;
    uint32_t m_nextCode = kFirstFreeCode;
    // Entry k x 256 + c: the code reached from code k by the byte c, 0 for none.
    std::vector<uint16_t> m_dictionary;
    std::vector<int32_t> m_used; // entries set since the last clearing
};
