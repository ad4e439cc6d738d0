// Decodes a Base64 file into a file with the library's decoder, the whole program timed
// against another decoder's program by tools/bench: base64_decode_file <in> <out>.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "resource/module/Base64Decode.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <base64 file> <output file>\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (in == nullptr)
        return 1;
    std::vector<char> text;
    char block[1 << 16];
    for (size_t read; (read = std::fread(block, 1, sizeof block, in)) > 0;)
        text.insert(text.end(), block, block + read);
    std::fclose(in);
    text.push_back('\0');
    std::vector<unsigned char> bytes(text.size());
    const int count = Base64Decode(text.data(), bytes.data(), '/');
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr)
        return 1;
    const bool written =
        std::fwrite(bytes.data(), 1, static_cast<size_t>(count), out) == static_cast<size_t>(count);
    return std::fclose(out) == 0 && written ? 0 : 1;
}
