// Base64 text over hostile bytes, with '/' and with '-' as the 64th character: the decoder
// writes no more than the text length plus its terminator, and the bytes it answers are
// those of the text's alphabet characters alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "resource/module/Base64Decode.h"
#include "support/FuzzCheck.h"

namespace {

// The alphabet characters of the text, in order: the text the decoder must read the same.
std::string AlphabetOnly(const std::string& text, char lastChar)
{
    std::string kept;
    for (char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
            c == lastChar)
            kept += c;
    }
    return kept;
}

int DecodeChecked(const std::string& text, char lastChar, std::vector<unsigned char>& output)
{
    output.assign(text.size() + 1, 0xAB);
    const int count = Base64Decode(text.c_str(), output.data(), lastChar);
    FuzzCheck(count >= 0 && static_cast<size_t>(count) <= text.size(), "base64_text",
              "more bytes than characters");
    FuzzCheck(output[static_cast<size_t>(count)] == 0, "base64_text", "no terminator after the bytes");
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(std::char_traits<char>::length(text.c_str()));
    for (const char lastChar : {'/', '-'}) {
        std::vector<unsigned char> output, clean;
        const int count = DecodeChecked(text, lastChar, output);
        const std::string kept = AlphabetOnly(text, lastChar);
        const int cleanCount = DecodeChecked(kept, lastChar, clean);
        FuzzCheck(count == cleanCount && std::equal(output.begin(), output.begin() + count, clean.begin()),
                  "base64_text", "a character outside the alphabet changed the bytes");
        FuzzCheck(static_cast<size_t>(count) ==
                      kept.size() / 4 * 3 + (kept.size() % 4 > 1 ? kept.size() % 4 - 1 : 0),
                  "base64_text", "a byte count other than the groups make");
    }
    return 0;
}
