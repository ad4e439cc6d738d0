#include "resource/module/Base64Decode.h"

#include <cstdint>
#include <cstring>

// note [Base64 groups]
// Valid characters are collected four at a time; each full group gives three bytes. At the
// end of the text a partial group gives what its characters hold: one character nothing,
// two characters one byte, three characters two bytes. Characters outside the alphabet are
// skipped wherever they stand, so '=' padding and line breaks cost nothing and a text
// without padding decodes the same as one with it.

namespace {

constexpr uint8_t kNotInAlphabet = 0xFF;

struct Base64Alphabet
{
    uint8_t values[256];

    constexpr Base64Alphabet() : values{}
    {
        for (uint8_t& value : values)
            value = kNotInAlphabet;
        for (int index = 0; index < 26; ++index) {
            values['A' + index] = static_cast<uint8_t>(index);
            values['a' + index] = static_cast<uint8_t>(26 + index);
        }
        for (int index = 0; index < 10; ++index)
            values['0' + index] = static_cast<uint8_t>(52 + index);
        values[static_cast<uint8_t>('+')] = 62;
    }
};

constexpr Base64Alphabet kBase64Alphabet;

} // namespace

// Whole groups of four alphabet characters in a row, the common case, go four at a time;
// anything else goes character by character. The output may be the text itself: the bytes
// written never overtake the characters read.
int Base64Decode(const char* text, unsigned char* output, char lastChar)
{
    if (output == nullptr)
        return 0;
    int written = 0;
    if (text != nullptr) {
        uint8_t values[256];
        std::memcpy(values, kBase64Alphabet.values, sizeof values);
        const auto last = static_cast<uint8_t>(lastChar);
        if (last != 0 && values[last] == kNotInAlphabet)
            values[last] = 63;
        const auto* in = reinterpret_cast<const uint8_t*>(text);
        uint32_t group = 0;
        int held = 0;
        while (*in != 0) {
            // Each test reads the next character only after the one before proved no
            // terminator (the terminator is outside the alphabet).
            uint8_t a = 0, b = 0, c = 0, d = 0;
            if (held == 0 && (a = values[in[0]]) < 64 && (b = values[in[1]]) < 64 &&
                (c = values[in[2]]) < 64 && (d = values[in[3]]) < 64) {
                const uint32_t whole = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                                       static_cast<uint32_t>(c) << 6 | d;
                output[written] = static_cast<unsigned char>(whole >> 16);
                output[written + 1] = static_cast<unsigned char>(whole >> 8);
                output[written + 2] = static_cast<unsigned char>(whole);
                written += 3;
                in += 4;
                continue;
            }
            const uint8_t value = values[*in++];
            if (value == kNotInAlphabet)
                continue;
            group = group << 6 | value;
            if (++held < 4)
                continue;
            output[written++] = static_cast<unsigned char>(group >> 16);
            output[written++] = static_cast<unsigned char>(group >> 8);
            output[written++] = static_cast<unsigned char>(group);
            group = 0;
            held = 0;
        }
        if (held >= 2)
            output[written++] = static_cast<unsigned char>(group >> (6 * held - 8));
        if (held == 3)
            output[written++] = static_cast<unsigned char>(group >> 2);
    }
    output[written] = 0;
    return written;
}
