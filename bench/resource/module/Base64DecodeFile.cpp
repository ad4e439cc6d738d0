// Decodes a Base64 file into a file with the library's decoder, the whole program timed
// against another decoder's program by tools/bench: base64_decode_file <in> <out>.
#include <cstdio>
#include <cstring>
#include <vector>

#include "resource/module/Base64Decode.h"

namespace {

constexpr size_t kChunk = 1 << 20;

bool IsBase64Character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Where the text can be cut so that the part before holds whole groups of four alphabet
// characters: the decoder skips everything else, so the parts decode to the whole.
size_t WholeGroupsEnd(const char* text, size_t length)
{
    size_t held = 0;
    for (size_t index = 0; index < length; ++index)
        held += IsBase64Character(text[index]) ? 1 : 0;
    size_t spare = held % 4;
    size_t end = length;
    while (spare > 0 && end > 0) {
        if (IsBase64Character(text[--end]))
            --spare;
    }
    return end;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <base64 file> <output file>\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    std::FILE* out = std::fopen(argv[2], "wb");
    if (in == nullptr || out == nullptr)
        return 1;
    // Chunks decoded in place (the bytes never overtake the characters), the characters of
    // an unfinished group carried over to the next chunk.
    std::vector<char> buffer(kChunk + 4);
    size_t carried = 0;
    bool ok = true;
    for (bool last = false; !last;) {
        const size_t read = std::fread(buffer.data() + carried, 1, kChunk, in);
        last = read == 0;
        const size_t filled = carried + read;
        const size_t end = last ? filled : WholeGroupsEnd(buffer.data(), filled);
        const char kept = buffer[end];
        buffer[end] = '\0';
        auto* bytes = reinterpret_cast<unsigned char*>(buffer.data());
        const int count = Base64Decode(buffer.data(), bytes, '/');
        ok = ok && std::fwrite(bytes, 1, static_cast<size_t>(count), out) == static_cast<size_t>(count);
        buffer[end] = kept;
        carried = filled - end;
        std::memmove(buffer.data(), buffer.data() + end, carried);
    }
    std::fclose(in);
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
