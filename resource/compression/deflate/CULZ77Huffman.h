#pragma once

#include <cstdint>

#include "resource/compression/deflate/CInflateCodeTable.h"
#include "resource/compression/framework/CLQUncompress.h"

// The "lzh" decompressor: raw DEFLATE, least-significant-first (most-significant-first
// when set so: every field then sends its highest bit first). Input may arrive in pieces
// of any size: decoding pauses where the pending input runs short (before a symbol, inside a
// stored block, before a dynamic block's code lists) and resumes with the next piece; only
// Finish fails a block that is still incomplete.
class CULZ77Huffman final : public CLQUncompress
{
public:
    // Pending input kept back by Write, so that it decodes only where whole units are present.
    static constexpr int32_t kWriteReserve = 65647;

    CULZ77Huffman();

    void Reset(int skipBits = 0) override;
    // Appends the bytes; decodes while more than kWriteReserve input bytes are pending.
    int32_t Write(const void* data, int32_t n) override;
    // Decodes the rest, then hands out all output as final.
    void Finish() override;
    // Final: all output; otherwise all but the back-reference window.
    int32_t GetHandOutSize(bool final) override;
    void SetBlockNotify(bool flag) override { m_blockNotify = flag; }

    int32_t GetBlockCount() const { return m_blockCount; }

private:
    enum class Phase : uint8_t
    {
        BlockHeader,
        Stored,
        Codes,
    };
    enum class Step : uint8_t
    {
        Going,   // the unit was decoded
        Short,   // the input ends inside the unit; nothing of it consumed
        Stopped, // an error, the output limit or the notifier stopped decoding
    };
    class OutputCursor;

    void Decode(bool final);
    Step DecodeBlockHeader(int64_t& position, int64_t endBits);
    Step DecodeDynamicHeader(int64_t& position, int64_t endBits);
    Step CopyStored(int64_t& position, int64_t endBits);
    Step DecodeSymbols(int64_t& position, int64_t endBits, int64_t stopBits);
    void EndBlock(int64_t position);
    uint64_t PeekBits(int64_t position) const;
    uint32_t FieldValue(uint64_t bits, int count) const;
    // The bytes kept behind the handed-out output for back-references.
    int32_t GetWindowSize() const;

    Phase m_phase = Phase::BlockHeader;
    bool m_lastBlock = false;
    bool m_blockNotify = false;
    bool m_blockHasOutput = false;
    bool m_dynamicBlock = false;
    int32_t m_storedLeft = 0;
    int32_t m_blockCount = 0;
    int32_t m_symbolCount = 0; // symbols of dynamic blocks, for the trace
    int32_t m_reportPosition = 0;
    int m_reportBitOffset = 0;
    // The current block's codes: the fixed tables or the dynamic ones below.
    const CInflateCodeTable* m_literals = nullptr;  // borrowed
    const CInflateCodeTable* m_distances = nullptr; // borrowed
    CInflateCodeTable m_dynamicLiterals;
    CInflateCodeTable m_dynamicDistances;
    CInflateCodeTable m_codeLengths; // kept for its storage, as the two above
};
