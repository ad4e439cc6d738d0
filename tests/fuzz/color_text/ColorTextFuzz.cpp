// Colour texts over hostile text: the first byte is the flags of ParseColorText, the rest
// the text. Every reader must answer without reading past the text, and a colour the
// project formats (four bytes of the input as the colour) must read back as itself.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/graphics/LQColor.h"
#include "common/values/LQValueText.h"
#include "support/FuzzCheck.h"

namespace {

void CheckFormattedColorReadsBack(const uint8_t* data, size_t size)
{
    if (size < 4)
        return;
    uint32_t color = 0;
    std::memcpy(&color, data, 4);
    for (char separator : {'\0', ',', ';'}) {
        ValueTextBuffer text;
        FormatColorText(color, separator, text);
        FuzzCheck(ReadColorText(text) == color, "color_text", "a formatted colour read back as another");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)ParseColorText(text.c_str(), data[0]);
    (void)ReadColorText(text.c_str());
    (void)LookupNamedColor(text.c_str());
    CheckFormattedColorReadsBack(data, size);
    return 0;
}
