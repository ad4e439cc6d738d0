#include "platform_win32/win32/support/PngWriter.h"

#include <algorithm>
#include <array>
#include <fstream>

// note [stored PNG]
// The file is the signature, an IHDR chunk (8-bit RGB, no interlace), one IDAT chunk and
// IEND; each chunk is its big-endian length, type, data and the CRC-32 of type and data.
// IDAT holds a zlib stream: the header 0x78 0x01 (deflate, 32 KiB window, no dictionary;
// 0x7801 is a multiple of 31 as the header check asks), the scanlines (filter byte 0, then
// red, green and blue per pixel) in stored deflate blocks of at most 65535 bytes (a byte
// holding BFINAL in bit 0 and BTYPE 00, then LEN and its complement NLEN, little-endian,
// then the bytes), and the big-endian Adler-32 of the scanlines. Test images are small:
// nothing is compressed.

namespace {

constexpr size_t kStoredBlockMax = 65535;
// A chunk's length must stay below 2^31; this leaves room for the blocks' headers.
constexpr uint64_t kScanlinesMax = 0x7F000000;

constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutLittleEndian16(std::vector<uint8_t>& out, size_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const std::vector<uint8_t>& data)
{
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, PngCrc32(out.data() + typeStart, out.size() - typeStart));
}

// Filter byte 0 and RGB bytes per row.
std::vector<uint8_t> Scanlines(const uint32_t* pixels, int width, int height)
{
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(height) * (1 + 3 * static_cast<size_t>(width)));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        const uint32_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            rows.push_back(static_cast<uint8_t>(row[x] >> 16));
            rows.push_back(static_cast<uint8_t>(row[x] >> 8));
            rows.push_back(static_cast<uint8_t>(row[x]));
        }
    }
    return rows;
}

// See note [stored PNG].
std::vector<uint8_t> StoredZlibStream(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> stream{0x78, 0x01};
    size_t offset = 0;
    do {
        size_t length = std::min(bytes.size() - offset, kStoredBlockMax);
        bool last = offset + length == bytes.size();
        stream.push_back(last ? 1 : 0);
        PutLittleEndian16(stream, length);
        PutLittleEndian16(stream, ~length & 0xFFFF);
        stream.insert(stream.end(), bytes.begin() + static_cast<ptrdiff_t>(offset),
                      bytes.begin() + static_cast<ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < bytes.size());
    PutBigEndian32(stream, PngAdler32(bytes.data(), bytes.size()));
    return stream;
}

} // namespace

uint32_t PngCrc32(const uint8_t* bytes, size_t count)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < count; ++i)
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFF;
}

uint32_t PngAdler32(const uint8_t* bytes, size_t count)
{
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the modulo.
    constexpr uint32_t kModulus = 65521;
    constexpr size_t kRun = 5552;
    uint32_t a = 1;
    uint32_t b = 0;
    while (count > 0) {
        size_t run = std::min(count, kRun);
        for (size_t i = 0; i < run; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
        bytes += run;
        count -= run;
    }
    return b << 16 | a;
}

std::vector<uint8_t> EncodePng(const uint32_t* pixels, int width, int height)
{
    if (pixels == nullptr || width < 1 || height < 1)
        return {};
    if (static_cast<uint64_t>(height) * (1 + 3 * static_cast<uint64_t>(width)) > kScanlinesMax)
        return {};
    std::vector<uint8_t> header;
    PutBigEndian32(header, static_cast<uint32_t>(width));
    PutBigEndian32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // depth 8, RGB, deflate, filter 0, no interlace
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlibStream(Scanlines(pixels, width, height)));
    PutChunk(png, "IEND", {});
    return png;
}

std::string TestResultsPath(const char* fileName)
{
    return std::string(QXV_TEST_RESULTS_FOLDER) + "/" + fileName;
}

bool SavePngToTestResults(const char* name, const uint32_t* pixels, int width, int height)
{
    std::vector<uint8_t> png = EncodePng(pixels, width, height);
    if (png.empty() || name == nullptr)
        return false;
    std::ofstream file(TestResultsPath((std::string(name) + ".png").c_str()),
                       std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file.flush());
}
