/*
 * Turns bytes into text in three independent forms. Base64Encode first asks Base64EncodedSize for
 * the exact room, then writes full groups line by line and leaves the last 1 or 2 bytes to
 * EncodeTail. The size formula and the writing loop must therefore agree on groups, padding and
 * breaks. The hex form shortens its result to fit, whereas the base32 form writes everything or
 * nothing; neither adds a terminator.
 */
#include "common/text/LQByteEncoding.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase32Digits[] = "abcdefghijklmnopqrstuvwxyz012345";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Full groups of 3 bytes per line; 0 means the whole text is one line.
size_t GroupsPerLine(int lineLength)
{
    // Rounds up, as a group is not split across lines: 76 gives 19 groups, while 77 gives 20 and
    // so lines of 80 characters.
    return lineLength > 0 ? (static_cast<size_t>(lineLength) + 3) / 4 : 0;
}

// Encodes groups full groups of 3 bytes into 4 characters each.
void EncodeGroups(const uint8_t* in, size_t groups, char* out, const char* alphabet)
{
    for (size_t g = 0; g < groups; ++g, in += 3, out += 4) {
        // Three bytes make 24 bits, read back as four 6-bit indexes: 4D 61 6E gives 19, 22, 5, 46,
        // which is "TWFu".
        uint32_t bits = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
        char quad[4] = {alphabet[bits >> 18], alphabet[(bits >> 12) & 0x3F], alphabet[(bits >> 6) & 0x3F],
                        alphabet[bits & 0x3F]};
        std::memcpy(out, quad, 4);
    }
}

// The characters of a last group of 1 or 2 bytes; answers their number.
size_t EncodeTail(const uint8_t* in, size_t count, char* out, const char* alphabet, Base64Padding padding)
{
    // Absent bytes count as zero bits. The single byte 4D gives indexes 19 and 16, so "TQ", or
    // "TQ==" with padding.
    uint32_t bits = (uint32_t{in[0]} << 16) | (count == 2 ? uint32_t{in[1]} << 8 : 0);
    size_t written = 0;
    out[written++] = alphabet[bits >> 18];
    out[written++] = alphabet[(bits >> 12) & 0x3F];
    if (count == 2)
        out[written++] = alphabet[(bits >> 6) & 0x3F];
    if (padding == Base64Padding::Add)
        while (written < 4)
            out[written++] = '=';
    return written;
}

} // namespace

size_t Base64EncodedSize(int length, Base64Padding padding, int lineLength)
{
    if (length <= 0)
        return 1;
    // In 64 bits: near INT_MAX bytes with short lines the text outgrows a 32-bit size_t.
    const uint64_t groups = static_cast<uint64_t>(length) / 3;
    const uint64_t rest = static_cast<uint64_t>(length) % 3;
    // Without padding, 1 leftover byte takes 2 characters and 2 take 3, so 5 bytes need 4 + 3 = 7.
    const uint64_t characters = groups * 4 + (rest == 0 ? 0 : (padding == Base64Padding::Add ? 4 : rest + 1));
    const uint64_t perLine = GroupsPerLine(lineLength);
    // Only full groups earn a break; a tail is not followed by one. For 114 bytes at line length
    // 76, 38 groups give 2 breaks, 152 + 4 characters and a size of 157.
    const uint64_t breaks = perLine == 0 ? 0 : groups / perLine;
    const uint64_t total = characters + 2 * breaks;
    if (total > INT_MAX)
        return 0; // Base64Encode answers the characters as an int
    return static_cast<size_t>(total) + 1;
}

int Base64Encode(const void* bytes, int length, char* output, size_t outputSize, char lastChar,
                 Base64Padding padding, int lineLength)
{
    if (output == nullptr || outputSize == 0)
        return 0;
    // Done before the remaining checks, so a call refused by them leaves an empty string in
    // output.
    output[0] = '\0';
    const size_t needed = Base64EncodedSize(length, padding, lineLength);
    if (bytes == nullptr || length <= 0 || needed == 0 || outputSize < needed)
        return 0;
    char alphabet[64];
    std::memcpy(alphabet, kBase64Digits, 63);
    alphabet[63] = lastChar;

    const auto* in = static_cast<const uint8_t*>(bytes);
    size_t groups = static_cast<size_t>(length) / 3;
    size_t perLine = GroupsPerLine(lineLength);
    char* out = output;
    while (groups > 0) {
        size_t run = (perLine == 0 || groups < perLine) ? groups : perLine;
        EncodeGroups(in, run, out, alphabet);
        in += 3 * run;
        out += 4 * run;
        groups -= run;
        // With perLine 0 this cannot hold, as run is at least 1 here. A shorter final run gets no
        // break.
        if (run == perLine) {
            std::memcpy(out, "\r\n", 2);
            out += 2;
        }
    }
    size_t rest = static_cast<size_t>(length) % 3;
    if (rest != 0)
        out += EncodeTail(in, rest, out, alphabet, padding);
    *out = '\0';
    return static_cast<int>(out - output);
}

char* BytesToHexLowFirst(const uint8_t* bytes, int count, char* output, size_t outputSize)
{
    if (bytes == nullptr || output == nullptr || count <= 0)
        return output;
    // Halving first rules out a partial pair: an outputSize of 5 holds 2 pairs and leaves the
    // fifth byte untouched.
    size_t pairs = static_cast<size_t>(count) < outputSize / 2 ? static_cast<size_t>(count) : outputSize / 2;
    for (size_t i = 0; i < pairs; ++i) {
        output[2 * i] = kHexDigits[bytes[i] & 0x0F];
        output[2 * i + 1] = kHexDigits[bytes[i] >> 4];
    }
    return output;
}

int BytesToBase32(const uint8_t* bytes, int count, char* output, size_t outputSize)
{
    if (bytes == nullptr || output == nullptr || count <= 0)
        return 0;
    // Rounds the bit count up to whole characters: 16 bytes are 128 bits and need 26.
    size_t needed = (static_cast<size_t>(count) * 8 + 4) / 5;
    if (outputSize < needed)
        return 0;
    size_t written = 0;
    uint32_t pending = 0; // the low `bits` bits are not yet written
    int bits = 0;
    for (int i = 0; i < count; ++i) {
        pending = (pending << 8) | bytes[i];
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            output[written++] = kBase32Digits[(pending >> bits) & 0x1F];
        }
        // Drops the bits already written, leaving at most 4, so pending never exceeds 12 bits
        // after the next byte.
        pending &= (1u << bits) - 1;
    }
    // The byte FF first gives 31, "5", then its remaining three bits give 7, "h".
    if (bits > 0)
        output[written++] = kBase32Digits[pending];
    return static_cast<int>(written);
}
