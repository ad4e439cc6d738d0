/*
 * Turns a codec name into a newly made compressor or decompressor through one constant table. Both
 * creators look for the first row whose name fits and call that row's maker with the full name, so
 * a maker can still read a variant number out of it. A null or unknown name gets a base class
 * object instead. The list of full names for enumeration is separate from the table, so a new row
 * or variant has to be entered there too.
 */
#include "resource/compression/framework/CodecFactory.h"

#include <cctype>
#include <new>

#include "resource/compression/codecs/CHuffmanCompress.h"
#include "resource/compression/codecs/CHuffmanUncompress.h"
#include "resource/compression/codecs/CLZ78Normal.h"
#include "resource/compression/codecs/CLZ78Welch.h"
#include "resource/compression/codecs/CRLECompress.h"
#include "resource/compression/codecs/CRLEUncompress.h"
#include "resource/compression/codecs/CULZ78Normal.h"
#include "resource/compression/codecs/CULZ78Welch.h"
#include "resource/compression/deflate/CLZ77Huffman.h"
#include "resource/compression/deflate/CULZ77Huffman.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/lz77/CLZ77Normal.h"
#include "resource/compression/lz77/CULZ77Normal.h"

namespace {

// One row per named codec. A prefix row takes every name that begins with it; its makers
// read the rest of the name.
struct CodecRow
{
    const char* name;
    bool prefix;
    CLQCompress* (*makeCompressor)(const char* name);
    CLQUncompress* (*makeDecompressor)(const char* name);
};

// Gives the rows without variants a maker of the pointer type the table holds; the name is
// ignored. T must derive from Base, and a failed allocation comes back as null.
template <typename T, typename Base> Base* MakeCodec(const char*)
{
    return new (std::nothrow) T();
}

constexpr size_t kRlePrefixLength = 3;

// The decimal number after "rle"; none, or one too long to be a variant, gives 0 (then 11).
int RleVariantOf(const char* name)
{
    int variant = 0;
    for (const char* digit = name + kRlePrefixLength; *digit >= '0' && *digit <= '9'; ++digit) {
        // Tested before the multiplication, so the value stays at or below 1000 * 10 + 9 = 10009
        // and cannot overflow. For "rle21" it goes 0, 2, 21; the first character that is not a
        // digit ends the number.
        if (variant > 1000)
            return 0;
        variant = variant * 10 + (*digit - '0');
    }
    return variant;
}

CLQCompress* MakeRleCompressor(const char* name)
{
    return new (std::nothrow) CRLECompress(RleVariantOf(name));
}

CLQUncompress* MakeRleDecompressor(const char* name)
{
    return new (std::nothrow) CRLEUncompress(RleVariantOf(name));
}

// The first fitting row wins, so a row whose name begins with "rle" would have to stand before the
// prefix row to be reached.
const CodecRow kCodecRows[] = {
    {"lz77", false, MakeCodec<CLZ77Normal, CLQCompress>, MakeCodec<CULZ77Normal, CLQUncompress>},
    {"lzh", false, MakeCodec<CLZ77Huffman, CLQCompress>, MakeCodec<CULZ77Huffman, CLQUncompress>},
    {"rle", true, MakeRleCompressor, MakeRleDecompressor},
    {"huff", false, MakeCodec<CHuffmanCompress, CLQCompress>, MakeCodec<CHuffmanUncompress, CLQUncompress>},
    {"lz78", false, MakeCodec<CLZ78Normal, CLQCompress>, MakeCodec<CULZ78Normal, CLQUncompress>},
    {"lzw", false, MakeCodec<CLZ78Welch, CLQCompress>, MakeCodec<CULZ78Welch, CLQUncompress>},
};

// Every name the table makes, in table order, for tools that try them all.
const char* const kCodecNames[] = {"lz77",  "lzh",   "rle10", "rle11", "rle12", "rle13",
                                   "rle20", "rle21", "rle22", "huff",  "lz78",  "lzw"};

// A row name matches the whole name, or for a prefix row its beginning; letter case aside.
bool CodecNameEquals(const char* rowName, const char* name, bool prefix)
{
    for (; *rowName != '\0' && *name != '\0'; ++rowName, ++name) {
        // The casts matter: tolower is undefined for negative values, which a plain char above 127
        // can have.
        if (std::tolower(static_cast<unsigned char>(*rowName)) !=
            std::tolower(static_cast<unsigned char>(*name)))
            return false;
    }
    // The row name must be used up: "rl" fits no row, "RLE21" fits the prefix row, and "lz77x"
    // fails because that row wants the whole name.
    return *rowName == '\0' && (prefix || *name == '\0');
}

const CodecRow* FindCodecRow(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const CodecRow& row : kCodecRows) {
        if (CodecNameEquals(row.name, name, row.prefix))
            return &row;
    }
    return nullptr;
}

} // namespace

CLQCompress* CreateCompressor(const char* name)
{
    const CodecRow* row = FindCodecRow(name);
    // The plain codec stands in only for a missing row. A null from a row's maker is passed on, so
    // callers can tell lack of memory from an unknown name.
    return row != nullptr ? row->makeCompressor(name) : new (std::nothrow) CLQCompress();
}

CLQUncompress* CreateDecompressor(const char* name)
{
    const CodecRow* row = FindCodecRow(name);
    return row != nullptr ? row->makeDecompressor(name) : new (std::nothrow) CLQUncompress();
}

const char* GetCodecName(int index)
{
    constexpr int kNameCount = int(sizeof(kCodecNames) / sizeof(kCodecNames[0]));
    return index >= 0 && index < kNameCount ? kCodecNames[index] : nullptr;
}
