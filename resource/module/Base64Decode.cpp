#include "resource/module/Base64Decode.h"

#include <cstdint>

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

int Base64Decode(const char* text, unsigned char* output, char lastChar)
{
    if (output == nullptr)
        return 0;
    int written = 0;
    if (text != nullptr) {
        const auto last = static_cast<uint8_t>(lastChar);
        uint32_t group = 0;
        int held = 0;
        for (const auto* in = reinterpret_cast<const uint8_t*>(text); *in != 0; ++in) {
            uint8_t value = kBase64Alphabet.values[*in];
            if (*in == last && last != 0 && value == kNotInAlphabet)
                value = 63;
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
