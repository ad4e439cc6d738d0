#pragma once

#include <cstdint>
#include <vector>

#include "resource/compression/huffman/CHuffmanCodeTree.h"
#include "resource/images/jpeg/CJpegState.h"

// A Huffman table's canonical codes in the form the scan decoder reads them: the codes of
// up to kFastBits bits through one lookup of the next bits, longer ones by the largest
// code of each length (T.81 F.2.2.3). Made from the same counts and symbols as the code
// tree, so it decodes exactly the codes the tree holds.
struct CJpegHuffmanLookup
{
    static constexpr int kFastBits = 9;
    // Per kFastBits-bit prefix: code length << 8 | symbol, 0 when no code that short fits.
    uint16_t fast[1 << kFastBits] = {};
    int32_t largestCode[18] = {}; // per length, -1 when none
    int32_t symbolOffset[17] = {};
    std::vector<uint8_t> symbols;
};

// DHT: four DC and four AC tables, each the 16 code counts, the symbols and the code tree
// with its lookup.
class CJpegStateDht final : public CJpegState
{
public:
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    // Makes the tree of each table that has symbols and no tree. A table keeps its first
    // tree even when a later segment redefines it; counts that overflow their code lengths
    // give no tree.
    void BuildTrees();
    // The tree of table index (0..3) of the class; null when it has none.
    const CHuffmanCodeTree* GetTree(bool ac, int index) const;
    const CJpegHuffmanLookup* GetLookup(bool ac, int index) const;

protected:
    size_t GetTextSize() const override { return 12288; }
    void BuildText(char* text, size_t size) override;

private:
    struct Table
    {
        bool defined = false;
        uint8_t counts[16] = {};
        std::vector<uint8_t> symbols;
        CHuffmanCodeTree tree;
        CJpegHuffmanLookup lookup; // valid while the tree is not empty
    };
    static bool BuildTable(Table& table);
    Table m_tables[2][4]; // [0] DC, [1] AC
};
