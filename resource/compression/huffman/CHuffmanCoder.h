#pragma once

#include <cstdint>

#include "resource/compression/bits/CLQBitBuffer.h"
#include "resource/compression/huffman/CHuffmanDecodeTable.h"

class CHuffmanTreeOrdinal;

// The small holder through which the codecs build and use one Huffman code. Owns its tree.
class CHuffmanCoder
{
public:
    CHuffmanCoder() = default;
    ~CHuffmanCoder();
    CHuffmanCoder(const CHuffmanCoder&) = delete;
    CHuffmanCoder& operator=(const CHuffmanCoder&) = delete;

    // No tree, the given length limit (0 = none).
    void Init(int limit);
    // Destroys the tree.
    void Release();
    // Empties the tree and keeps the object.
    void Reset();
    void SetLimit(int limit) { m_limit = limit; }
    bool IsEmpty() const;

    // A length-limited code for symbols 0..count-1 (weight 0 = absent), as canonical codes.
    [[nodiscard]] bool BuildFromWeights(const uint32_t* weights, int32_t count, BitOrder order);
    // Canonical codes for lengths[first .. first+count-1], numbered 0..count-1. A set that
    // oversubscribes a length or holds a length above 31 or maxLength builds no tree.
    [[nodiscard]] bool BuildFromLengths(const uint16_t* lengths, int32_t count, int32_t first, int maxLength,
                                        BitOrder order);
    // Adds one code; false when it collides with the codes already there.
    [[nodiscard]] bool AddCode(uint32_t code, int length, int32_t symbol, BitOrder order);
    // The lengths of the current code (owned by the coder); null without one.
    const uint16_t* GetLengths(int* maxLength, int32_t* count) const;
    // Writes the symbol's code; nothing for a symbol without one or without a tree.
    void Encode(int32_t symbol, CLQBitBuffer& buffer, BitOrder order) const;
    // Reads one symbol; false with symbol 0 when no code ends in the data. Consumes exactly
    // the code's bits, as the one-bit walk does, but looks codes up in a table built from the
    // tree on first use.
    [[nodiscard]] bool Decode(CLQBitBuffer& buffer, int32_t* symbol, BitOrder order) const;

private:
    void ForgetTable() { m_tableState = TableState::Unbuilt; }

    enum class TableState : uint8_t
    {
        Unbuilt,
        Built,
        Untabled, // codes too long for the table: the tree walk alone
    };

    CHuffmanTreeOrdinal* m_tree = nullptr; // owned
    // The lookup form of the tree, made by the first Decode after a change.
    mutable CHuffmanDecodeTable m_table;
    mutable TableState m_tableState = TableState::Unbuilt;
    int m_limit = 0;
};
