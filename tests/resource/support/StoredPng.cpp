/*
 * Writes whole PNG files byte by byte, with neither a PNG nor a zlib library. StoredPng lays out
 * the signature and the chunks, AppendStoredChunk frames each chunk with its length and checksum,
 * and StoredZlib wraps the rows in an uncompressed stream. Four-byte numbers go through
 * PutStoredBe32, high byte first, while the block lengths inside the zlib stream are low byte
 * first.
 */
#include "resource/support/StoredPng.h"

#include <string>

namespace {

void PutStoredBe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    // The shift must be signed, as the loop ends when it reaches -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Bit by bit: the fixtures are small, and the reader's own table is what they test.
uint32_t StoredCrc(const uint8_t* bytes, size_t n)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= bytes[i];
        // The subtraction gives all ones when the low bit is set and 0 otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendStoredChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data)
{
    PutStoredBe32(file, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is taken after the
    // length. It is an index because the inserts may move the buffer.
    size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    PutStoredBe32(file, StoredCrc(file.data() + start, file.size() - start));
}

// A zlib stream of stored blocks of at most 65535 bytes, with its Adler-32.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw)
{
    // Read as one big-endian number, the two header bytes must divide by 31: 0x7801 is 30721, or
    // 31 x 991.
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for empty input, which still needs a final block. 70000 bytes become
    // blocks of 65535 and 4465.
    do {
        size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        // The length is followed by its complement: 5 is written as 05 00 FA FF.
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    // Adler-32 runs over the uncompressed bytes, not over the block headers.
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutStoredBe32(out, b << 16 | a);
    return out;
}

int StoredChannels(int colorType)
{
    return colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
}

// The same n and seed give the same bytes; seed 1 starts with 11, 48.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>((i * 37 + seed * 11 + i / 7) & 0xFF);
    return bytes;
}

} // namespace

std::vector<uint8_t> StoredPng(uint32_t width, uint32_t height, int colorType,
                               const std::vector<uint8_t>& rows, const std::vector<uint8_t>& palette,
                               const std::vector<uint8_t>& trns)
{
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutStoredBe32(header, width);
    PutStoredBe32(header, height);
    header.insert(header.end(), {8, static_cast<uint8_t>(colorType), 0, 0, 0});
    AppendStoredChunk(file, "IHDR", header);
    // PNG wants the palette before tRNS, and both before the image data.
    if (!palette.empty())
        AppendStoredChunk(file, "PLTE", palette);
    if (!trns.empty())
        AppendStoredChunk(file, "tRNS", trns);
    size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(StoredChannels(colorType));
    std::vector<uint8_t> raw;
    // rows must hold height x rowBytes bytes: a 5 x 6 RGB picture needs 6 x 15 = 90, and raw grows
    // to 96 with the filter bytes.
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(static_cast<uint8_t>(y % 5));
        raw.insert(raw.end(), rows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                   rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes));
    }
    AppendStoredChunk(file, "IDAT", StoredZlib(raw));
    AppendStoredChunk(file, "IEND", {});
    return file;
}

std::vector<StoredPngFixture> StoredPngFixtures()
{
    std::vector<uint8_t> palette = Pattern(3 * 16, 1);
    return {
        {"rgb", StoredPng(5, 6, 2, Pattern(5 * 6 * 3, 2))},
        {"rgb-key", StoredPng(4, 3, 2, Pattern(4 * 3 * 3, 3), {}, {0, 37, 0, 74, 0, 111})},
        {"indexed", StoredPng(7, 4, 3, Pattern(7 * 4, 4), palette, {0, 128, 255})},
        {"grey-alpha", StoredPng(3, 5, 4, Pattern(3 * 5 * 2, 5))},
        {"rgba", StoredPng(6, 6, 6, Pattern(6 * 6 * 4, 6))},
        {"grey", StoredPng(4, 4, 0, Pattern(4 * 4, 7))},
    };
}
