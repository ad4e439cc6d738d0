/*
 * Builds a PNG in memory from 32-bit pixels and can save it to disk. EncodePng lays out filtered
 * scanlines, StoredZlib wraps them in uncompressed blocks with an Adler-32, and PutChunk frames
 * each part with its length and CRC. An empty byte vector is the failure signal that WritePng
 * passes on as false.
 */
#include "gui/layouts/support/PngWriter.h"

#include <array>
#include <cstdio>

#include <gtest/gtest.h>

namespace {

constexpr size_t kStoredBlockMax = 65535;

// Inverting on entry and exit lets a caller pass an earlier result as crc to continue over more
// bytes. The four letters IEND with no data give 0xAE426082.
uint32_t Crc32(const uint8_t* bytes, size_t count, uint32_t crc = 0)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> made{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    crc = ~crc;
    for (size_t i = 0; i < count; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& bytes)
{
    // Starting at 1 makes the sum of empty input 1. A single byte 5 gives a = 6 and b = 6, so
    // 0x00060006. Reducing at each byte keeps both sums within 16 bits.
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[5], const std::vector<uint8_t>& data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts may reallocate. It lies after the length
    // field: the CRC covers type and data, while the length counts the data alone.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of the scanlines in stored blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t offset = 0;
    // The body runs at least once, so even empty input gets a final block. 72120 bytes become a
    // block of 65535 marked 0 and one of 6585 marked 1.
    do {
        const size_t length = std::min(kStoredBlockMax, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // The length is repeated as its one's complement, low byte first: 14 is followed by
        // 0xFFF1.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<ptrdiff_t>(offset),
                   raw.begin() + static_cast<ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

} // namespace

std::vector<uint8_t> EncodePng(int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    // Both factors are widened before multiplying, so large sizes do not overflow int32_t.
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return {};
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    for (int32_t y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
            raw.push_back(static_cast<uint8_t>(pixel >> 16));
            raw.push_back(static_cast<uint8_t>(pixel >> 8));
            raw.push_back(static_cast<uint8_t>(pixel));
        }
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, deflate, no filter, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", StoredZlib(raw));
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& pixels)
{
    const std::vector<uint8_t> bytes = EncodePng(width, height, pixels);
    if (bytes.empty())
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition, so the file is closed after a short write too, and a
    // failed final flush also returns false.
    return std::fclose(file) == 0 && written;
}

std::string TestResultsFolder()
{
    std::string output = ::testing::GTEST_FLAG(output);
    const std::string prefix = "xml:";
    if (output.rfind(prefix, 0) == 0)
        output.erase(0, prefix.size());
    // Either kind of slash counts: "xml:out/run.xml" gives "out/", and "xml:run.xml" gives "".
    const size_t separator = output.find_last_of("/\\");
    return separator == std::string::npos ? "" : output.substr(0, separator + 1);
}
