#pragma once

#include <cstdint>
#include <memory>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/framework/CLQCompress.h"

// The run-length compressors "rle10" .. "rle22": one class whose variant object writes the
// format. All variants write whole bytes, so the bit order plays no part.
class CRLECompress final : public CLQCompress
{
public:
    static constexpr int32_t kBlockSize = 16384;

    // What every run-length format shares: the run being gathered. The block variants (13,
    // 22) gather their input into blocks first; the others code byte by byte.
    class CRLEBase
    {
    public:
        explicit CRLEBase(uint16_t longestRun) : m_longestRun(longestRun) {}
        virtual ~CRLEBase() = default;
        CRLEBase(const CRLEBase&) = delete;
        CRLEBase& operator=(const CRLEBase&) = delete;

        // The first byte after a reset starts the first run.
        virtual void Begin(uint8_t first);
        virtual void Reset() { m_started = false; }
        virtual void Encode(const uint8_t* data, int32_t n, CLQBitBuffer& output, CLQCompress& compressor);
        // Emits what is pending (nothing when no byte came since the reset).
        virtual void Finish(CLQBitBuffer& output, CLQCompress& compressor);
        // The pending run (and what a format keeps besides) written out; started cleared.
        virtual void EmitPending(CLQBitBuffer& output);
        virtual void Push(uint8_t byte, CLQBitBuffer& output);
        virtual void EmitRun(uint8_t byte, int32_t count, CLQBitBuffer& output) = 0;

    protected:
        // Begin or Push for each byte; with flushChecks, the flush check after each byte
        // once the output holds a block.
        void EncodeBytes(const uint8_t* data, int32_t n, CLQBitBuffer& output, CLQCompress* flushChecks);

        bool m_started = false;
        uint8_t m_current = 0;
        uint16_t m_runCount = 0;
        uint16_t m_longestRun;
    };

    // variant: 10, 11, 12, 13, 20, 21 or 22; any other number gives 11.
    explicit CRLECompress(int variant);

    const char* GetName() override { return m_name; }
    void Reset() override;
    void Write(const void* data, int32_t n) override;
    void Finish() override;

    // The variant a number names (11 for numbers no variant has).
    static int NormalizeVariant(int variant);

private:
    char m_name[8] = {};
    std::unique_ptr<CRLEBase> m_variant;
};

// The input of the block variants (13 and 22): bytes gathered until a whole block is there,
// with the byte counts of the block being coded.
class CRLEBlockInput
{
public:
    void Reset();
    void Append(const uint8_t* data, int32_t n);
    // The next block of blockSize bytes, or with final the shorter rest; null when none.
    const uint8_t* TakeBlock(int32_t blockSize, bool final, int32_t* length);
    // Counts the block's byte values into counts.
    void CountBytes(const uint8_t* block, int32_t length);
    // Hands each whole block (with final, the rest too) to encode(block, length), with the
    // flush check after each.
    template <typename EncodeBlockFn>
    void EncodeBlocks(CLQCompress& compressor, bool final, EncodeBlockFn encode)
    {
        int32_t length = 0;
        while (const uint8_t* block = TakeBlock(compressor.GetBlockSize(), final, &length)) {
            encode(block, length);
            compressor.FlushIfDue();
        }
    }

    uint32_t counts[256] = {};

private:
    CLQBitBuffer m_input;
};

// The block formats (13, 22) over a run-length family: the input is coded a block of the
// block size at a time, each block starting with its escape byte.
template <typename Family> class CRLEBlockVariant : public Family
{
public:
    using Family::Family;

    void Reset() override
    {
        Family::Reset();
        m_blocks.Reset();
        m_escape = 0;
    }
    void Encode(const uint8_t* data, int32_t n, CLQBitBuffer& output, CLQCompress& compressor) override
    {
        m_blocks.Append(data, n);
        EncodeBlocks(output, compressor, false);
    }
    void Finish(CLQBitBuffer& output, CLQCompress& compressor) override
    {
        EncodeBlocks(output, compressor, true);
    }

protected:
    // Writes the block's escape byte and the block, ending with nothing pending.
    virtual void EncodeBlock(const uint8_t* block, int32_t length, CLQBitBuffer& output) = 0;

    CRLEBlockInput m_blocks;
    uint8_t m_escape = 0;

private:
    void EncodeBlocks(CLQBitBuffer& output, CLQCompress& compressor, bool final)
    {
        m_blocks.EncodeBlocks(compressor, final, [&](const uint8_t* block, int32_t length) {
            EncodeBlock(block, length, output);
        });
    }
};
