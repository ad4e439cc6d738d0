/*
 * Builds the byte inputs that codec tests compress, and compresses them with zlib as the
 * reference. LoadCompressionCorpus gathers named inputs from system files and from generated
 * bytes, passing each through one size filter. The generators depend on nothing but their size and
 * seed, so a failure on generated data can be repeated exactly. ZlibDeflateBytes turns an input
 * into a finished stream in a single call and reports failure as an empty vector.
 */
#include "resource/compression/support/CompressionCorpus.h"

#include <dirent.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> ReadCorpusFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

std::vector<uint8_t> SeededRandomBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    // A xorshift state of zero would stay zero, so the low bit is forced on. Seeds 2 and 3
    // therefore give the same bytes.
    uint32_t state = seed | 1;
    for (uint8_t& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = uint8_t(state >> 24);
    }
    return bytes;
}

std::vector<uint8_t> WordText(size_t size, uint32_t seed)
{
    static const char* const kWords[] = {"the ",       "window ", "stream ", "reads ", "bytes ",
                                         "and ",       "bits, ",  "codes ",  "of ",    "length ",
                                         "distance\n", "block ",  "tree. "};
    std::vector<uint8_t> text;
    uint32_t state = seed | 1;
    while (text.size() < size) {
        state = state * 1103515245u + 12345u;
        // The word is picked from the upper half of the state, because the low bits of a generator
        // modulo a power of two repeat after short periods.
        const char* word = kWords[(state >> 16) % (sizeof(kWords) / sizeof(kWords[0]))];
        // The last word is cut off where the text reaches exactly size bytes.
        for (const char* c = word; *c != '\0' && text.size() < size; ++c)
            text.push_back(uint8_t(*c));
    }
    return text;
}

std::vector<CorpusInput> LoadCompressionCorpus(size_t randomSize, size_t maxSize)
{
    std::vector<CorpusInput> corpus;
    auto add = [&](std::string name, std::vector<uint8_t> bytes) {
        if (bytes.size() <= maxSize)
            corpus.push_back({std::move(name), std::move(bytes)});
    };
    const std::string licenses = "/usr/share/common-licenses";
    if (DIR* folder = opendir(licenses.c_str())) {
        std::vector<std::string> names;
        while (dirent* entry = readdir(folder)) {
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        }
        closedir(folder);
        // readdir promises no order, so sorting keeps the corpus order the same from run to run.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::vector<uint8_t> bytes = ReadCorpusFile(licenses + "/" + name);
            // A file that can't be opened reads as empty and is left out here; the empty input has
            // its own entry below.
            if (!bytes.empty())
                add("license " + name, std::move(bytes));
        }
    }
    add("program ls", ReadCorpusFile("/bin/ls"));
    add("random", SeededRandomBytes(randomSize, 20261213));
    add("one byte", std::vector<uint8_t>(randomSize, 0x61));
    add("empty", {});
    return corpus;
}

std::vector<uint8_t> ZlibDeflateBytes(const std::vector<uint8_t>& input, int level, int strategy,
                                      int windowBits, int memLevel)
{
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, memLevel, strategy) != Z_OK)
        return {};
    // deflateBound covers the worst case for these settings, so the one Z_FINISH call below has
    // room to end the stream.
    std::vector<uint8_t> out(deflateBound(&z, uLong(input.size())) + 64);
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = uInt(input.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int status = deflate(&z, Z_FINISH);
    // Anything short of Z_STREAM_END gives an empty result, never a partial stream. total_out is
    // read before deflateEnd releases the state.
    out.resize(status == Z_STREAM_END ? z.total_out : 0);
    deflateEnd(&z);
    return out;
}
