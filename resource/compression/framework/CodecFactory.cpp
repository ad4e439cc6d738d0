#include "resource/compression/framework/CodecFactory.h"

#include <cctype>
#include <new>

#include "resource/compression/deflate/CLZ77Huffman.h"
#include "resource/compression/deflate/CULZ77Huffman.h"
#include "resource/compression/framework/CLQCompress.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/lz77/CLZ77Normal.h"
#include "resource/compression/lz77/CULZ77Normal.h"

namespace {

// One row per named codec; later codecs add theirs.
struct CodecRow
{
    const char* name;
    CLQCompress* (*makeCompressor)();
    CLQUncompress* (*makeDecompressor)();
};

template <typename T, typename Base> Base* MakeCodec()
{
    return new (std::nothrow) T();
}

const CodecRow kCodecRows[] = {
    {"lz77", MakeCodec<CLZ77Normal, CLQCompress>, MakeCodec<CULZ77Normal, CLQUncompress>},
    {"lzh", MakeCodec<CLZ77Huffman, CLQCompress>, MakeCodec<CULZ77Huffman, CLQUncompress>},
};

bool CodecNameEquals(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

const CodecRow* FindCodecRow(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const CodecRow& row : kCodecRows) {
        if (CodecNameEquals(row.name, name))
            return &row;
    }
    return nullptr;
}

} // namespace

CLQCompress* CreateCompressor(const char* name)
{
    const CodecRow* row = FindCodecRow(name);
    return row != nullptr ? row->makeCompressor() : new (std::nothrow) CLQCompress();
}

CLQUncompress* CreateDecompressor(const char* name)
{
    const CodecRow* row = FindCodecRow(name);
    return row != nullptr ? row->makeDecompressor() : new (std::nothrow) CLQUncompress();
}

const char* GetCodecName(int index)
{
    constexpr int kRowCount = int(sizeof(kCodecRows) / sizeof(kCodecRows[0]));
    return index >= 0 && index < kRowCount ? kCodecRows[index].name : nullptr;
}
