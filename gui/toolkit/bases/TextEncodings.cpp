/*
 * Turns UTF-8 text into the bytes of a chosen encoding. The unit width steers the work: one-byte
 * encodings copy the text, wider ones convert it to UTF-16 first and then write each unit in the
 * wanted byte order. For four-byte units, surrogate pairs are joined into code points on the way.
 */
#include "gui/toolkit/bases/TextEncodings.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

namespace {

// The converted units are released with free, so a plain unique_ptr, which uses delete, would not
// match.
struct EncodingFreeUnits
{
    void operator()(char16_t* units) const { std::free(units); }
};

void PutEncodedUnit(std::string* bytes, uint32_t unit, int width, bool bigEndian)
{
    for (int index = 0; index < width; ++index) {
        // For 0x20AC in two bytes, big-endian shifts by 8 and then 0, giving 20 AC; little-endian
        // gives AC 20.
        const int shift = 8 * (bigEndian ? width - 1 - index : index);
        bytes->push_back(static_cast<char>((unit >> shift) & 0xff));
    }
}

// A high surrogate followed by a low one is one code point; a lone surrogate stays a unit.
uint32_t TakeEncodedCodePoint(const char16_t* units, int count, int* index)
{
    const uint32_t first = units[*index];
    ++*index;
    // The index has already moved on, so this bound keeps a high surrogate at the very end from
    // reading past the units.
    if (first >= 0xd800 && first < 0xdc00 && *index < count) {
        const uint32_t second = units[*index];
        if (second >= 0xdc00 && second < 0xe000) {
            // The second unit is consumed only when it completes a pair; otherwise the next call
            // reads it. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            ++*index;
            return 0x10000 + ((first - 0xd800) << 10) + (second - 0xdc00);
        }
    }
    return first;
}

} // namespace

int EncodedUnitSize(int32_t encoding)
{
    switch (static_cast<TextEncoding>(encoding)) {
    case TextEncoding::None:
    case TextEncoding::Utf8:
        return 1;
    case TextEncoding::Utf16BigEndian:
    case TextEncoding::Utf16LittleEndian:
        return 2;
    case TextEncoding::Utf32BigEndian:
    case TextEncoding::Utf32LittleEndian:
        return 4;
    }
    // Reached by values outside the enumeration; EncodeTextAs treats the 0 as a refusal.
    return 0;
}

bool EncodeTextAs(int32_t encoding, const char* text, std::string* bytes)
{
    const int width = EncodedUnitSize(encoding);
    if (text == nullptr || bytes == nullptr || width == 0)
        return false;
    const size_t length = std::strlen(text);
    if (width == 1) {
        // The bytes are copied unchecked, so invalid UTF-8 passes through unchanged.
        bytes->assign(text, length);
        return true;
    }
    // Built aside, so a failure leaves the caller's bytes untouched; an empty text skips the
    // conversion and succeeds with no bytes.
    std::string converted;
    if (length > 0) {
        // The converter takes an int length, so a longer text would be cut by the cast.
        if (length > static_cast<size_t>(INT32_MAX))
            return false;
        int count = 0;
        std::unique_ptr<char16_t, EncodingFreeUnits> units(
            Utf8ToUtf16Counted(text, static_cast<int>(length), &count));
        if (!units)
            return false;
        const auto kind = static_cast<TextEncoding>(encoding);
        const bool bigEndian = kind == TextEncoding::Utf16BigEndian || kind == TextEncoding::Utf32BigEndian;
        converted.reserve(static_cast<size_t>(count) * static_cast<size_t>(width));
        // The loop has no step of its own because the body advances the index, by two for a joined
        // pair.
        for (int index = 0; index < count;) {
            const uint32_t unit =
                width == 2 ? units.get()[index++] : TakeEncodedCodePoint(units.get(), count, &index);
            PutEncodedUnit(&converted, unit, width, bigEndian);
        }
    }
    *bytes = std::move(converted);
    return true;
}
