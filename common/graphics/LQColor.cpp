#include "common/graphics/LQColor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "common/text/LQText.h"

// note [colour text]
// The text (at most 254 characters, with a "," added at its end) is scanned once, cutting
// tokens at "(", "#", ",", ";", "." and ")":
// - "(" makes the token before it the function name (only "hsl..." matters);
// - "#" switches to hexadecimal: the next token is read as digit pairs red, green, blue,
//   alpha and ends the scan; the component count is the number of pairs;
// - the other separators end a decimal component; "50%" is 50% of 255, and a plain number
//   whose flag bit is set is a fraction of 255. The full stop separates, so "1,0.5,0" is
//   the four components 1, 0, 5, 0. The scan ends after four components or at ")".
// With at most one component the text is a decimal colour value ("-16777216" is opaque
// black) or, when that reads 0, a colour name. Otherwise the components (through HslToRgb
// for "hsl") are truncated to their low 8 bits; alpha is 255 unless a fourth was given.
//
// note [hsl]
// Saturation and lightness are scaled to 0..1; q and p bound the channel, and each channel
// samples the hue circle a third of a turn apart. The constants are the single-precision
// values just below a third and two thirds, so results match stored colours to the bit.
//
// note [colour effects]
// Effects 1-5 (and any unknown effect, with level 0) brighten by a level 96, 128, 160, 192
// or 224, scale by factor, keep the low 8 bits (a channel above 255 wraps) and grey the
// result with the weights 19595, 38469, 7472 (sum 65536). Effects 6-10 blend the level into
// each channel by factor: (k * level + (255 - k) * channel) >> 8 with k = factor * 255.

namespace {

constexpr size_t kMaxColorText = 254;
constexpr int kMaxComponents = 4;
constexpr uint32_t kOpaque = 0xFF000000u;

struct NamedColor
{
    const char* name;
    uint32_t color;
};

// Sorted by name for the binary search of LookupNamedColor.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0xFFFFFF00},
    {"black", 0xFF000000},
    {"blue", 0xFFFF0000},
    {"darkgray", 0xFFA9A9A9},
    {"darkslategray", 0xFF4F4F2F},
    {"dimgray", 0xFF696969},
    {"fushia", 0xFFFF00FF},
    {"gray", 0xFF808080},
    {"green", 0xFF008000},
    {"lightgray", 0xFFD3D3D3},
    {"lightslategray", 0xFF998877},
    {"lime", 0xFF00FF00},
    {"maroon", 0xFF000080},
    {"navy", 0xFF800000},
    {"olive", 0xFF008080},
    {"purple", 0xFF800080},
    {"red", 0xFF0000FF},
    {"silver", 0xFFC0C0C0},
    {"slategray", 0xFF908070},
    {"teal", 0xFF808000},
    {"white", 0xFFFFFFFF},
    {"yellow", 0xFF00FFFF},
};

// The low 8 bits of value truncated toward zero, without the undefined conversion of a value
// outside the integer range; infinities and NaN give 0.
uint32_t LowByteOfTrunc(double value)
{
    if (value > -2147483648.0 && value < 2147483648.0) // the conversion truncates toward zero
        return static_cast<uint32_t>(static_cast<int32_t>(value)) & 0xFFu;
    if (!std::isfinite(value))
        return 0;
    const double wrapped = std::fmod(std::trunc(value), 256.0); // -255 .. 255
    return static_cast<uint32_t>(static_cast<int32_t>(wrapped)) & 0xFFu;
}

// A double narrowed to float without leaving the float range.
float NarrowToFloat(double value)
{
    return static_cast<float>(std::isnan(value) ? value : std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}

bool IsTokenEnd(char c)
{
    return c == ',' || c == ';' || c == '.' || c == ')';
}

// The components read so far.
struct ColorScan
{
    double components[kMaxComponents] = {};
    int count = 0;
    bool hsl = false;
};

// Reads a hexadecimal token of digit pairs: the count becomes the number of pairs.
void ReadHexToken(const char* token, size_t length, ColorScan& scan)
{
    const size_t pairs = length / 2;
    scan.count = static_cast<int>(std::min<size_t>(pairs, kMaxColorText));
    if (pairs <= 2)
        return;
    const size_t used = std::min<size_t>(pairs, kMaxComponents);
    for (size_t i = 0; i < used; ++i)
        scan.components[i] = (HexDigitValue(token[2 * i]) * 16 | HexDigitValue(token[2 * i + 1])) & 0xFF;
}

// The number at the start of length characters, as the C library reads it.
double ReadNumber(const char* token, size_t length)
{
    // Plain digits, by far the most common component, need no conversion call.
    if (length > 0 && length <= 9 &&
        std::all_of(token, token + length, [](char c) { return c >= '0' && c <= '9'; })) {
        int32_t number = 0;
        for (size_t i = 0; i < length; ++i)
            number = number * 10 + (token[i] - '0');
        return number;
    }
    char copy[kMaxColorText + 1];
    std::memcpy(copy, token, length);
    copy[length] = '\0';
    return std::strtod(copy, nullptr);
}

// Reads one decimal component at scan.count.
void ReadDecimalToken(const char* token, size_t length, uint32_t flags, ColorScan& scan)
{
    const bool percent = length > 0 && token[length - 1] == '%';
    double value = ReadNumber(token, percent ? length - 1 : length);
    if (percent)
        value = value / 100 * 255;
    else if ((flags >> scan.count) & 1u)
        value *= 255;
    scan.components[scan.count++] = value;
}

// Scans the bounded text into components; see note [colour text].
ColorScan ScanColorText(const char* text, uint32_t flags)
{
    ColorScan scan;
    const size_t length = strnlen(text, kMaxColorText);
    size_t start = 0;
    bool hex = false;
    for (size_t i = 0; i <= length; ++i) {
        const char c = i < length ? text[i] : ',';
        if (c == '(') {
            scan.hsl = i - start >= 3 && StrNEqualNoCase(text + start, "hsl", 3);
            start = i + 1;
        } else if (c == '#') {
            hex = true;
            start = i + 1;
        } else if (IsTokenEnd(c)) {
            if (hex) {
                ReadHexToken(text + start, i - start, scan);
                break;
            }
            ReadDecimalToken(text + start, i - start, flags, scan);
            start = i + 1;
            if (scan.count == kMaxComponents || c == ')')
                break;
        }
    }
    return scan;
}

uint32_t ComposeColor(ColorScan& scan)
{
    if (scan.hsl) {
        float hue = NarrowToFloat(scan.components[0]);
        float saturation = NarrowToFloat(scan.components[1]);
        float lightness = NarrowToFloat(scan.components[2]);
        HslToRgb(hue, saturation, lightness, HslScale::Byte);
        scan.components[0] = hue;
        scan.components[1] = saturation;
        scan.components[2] = lightness;
    }
    const uint32_t alpha = scan.count >= kMaxComponents ? LowByteOfTrunc(scan.components[3]) << 24 : kOpaque;
    return alpha | LowByteOfTrunc(scan.components[2]) << 16 | LowByteOfTrunc(scan.components[1]) << 8 |
           LowByteOfTrunc(scan.components[0]);
}

float HueChannel(float p, float q, float t)
{
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (6.0f * t < 1.0f)
        return p + (q - p) * 6.0f * t;
    if (2.0f * t < 1.0f)
        return q;
    if (3.0f * t < 2.0f)
        return p + (q - p) * (0.6666666f - t) * 6.0f;
    return p;
}

// 0..1; NaN counts as 0.
float ClampUnit(float value)
{
    if (!(value >= 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

} // namespace

uint32_t ParseColorText(const char* text, uint32_t flags)
{
    if (text == nullptr)
        return 0;
    ColorScan scan = ScanColorText(text, flags);
    if (scan.count <= 1) {
        const int value = StrToInt(text, 0);
        return value != 0 ? static_cast<uint32_t>(value) : LookupNamedColor(text);
    }
    return ComposeColor(scan);
}

uint32_t LookupNamedColor(const char* name)
{
    if (name == nullptr)
        return 0;
    const NamedColor* low = std::begin(kNamedColors);
    const NamedColor* high = std::end(kNamedColors);
    while (low < high) {
        const NamedColor* middle = low + (high - low) / 2;
        int comparison = 0;
        if (StrEqualNoCase(name, middle->name, &comparison))
            return middle->color;
        if (comparison < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return 0;
}

void HslToRgb(float& hue, float& saturation, float& lightness, HslScale scale)
{
    const float s = saturation / 255.0f;
    const float l = lightness / 255.0f;
    float rgb[3] = {l, l, l};
    if (s != 0.0f) {
        const float q = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
        const float p = 2.0f * l - q;
        const float turn = hue / 360.0f;
        rgb[0] = HueChannel(p, q, turn + 0.3333333f);
        rgb[1] = HueChannel(p, q, turn);
        rgb[2] = HueChannel(p, q, turn - 0.3333333f);
    }
    const float factor = scale == HslScale::Byte ? 255.0f : 1.0f;
    hue = ClampUnit(rgb[0]) * factor;
    saturation = ClampUnit(rgb[1]) * factor;
    lightness = ClampUnit(rgb[2]) * factor;
}

void ApplyColorEffect(uint8_t* rgb, int effect, float factor)
{
    if (rgb == nullptr)
        return;
    static constexpr int kLevels[] = {96, 128, 160, 192, 224};
    if (effect >= 6 && effect <= 10) {
        const int level = kLevels[effect - 6];
        const int k = static_cast<int>(LowByteOfTrunc(factor * 255.0f));
        for (int i = 0; i < 3; ++i)
            rgb[i] = static_cast<uint8_t>((k * level + (255 - k) * rgb[i]) >> 8);
        return;
    }
    const int level = effect >= 1 && effect <= 5 ? kLevels[effect - 1] : 0;
    uint32_t channels[3];
    for (int i = 0; i < 3; ++i)
        channels[i] = LowByteOfTrunc((level + rgb[i]) * factor);
    const auto grey =
        static_cast<uint8_t>((19595 * channels[0] + 38469 * channels[1] + 7472 * channels[2]) >> 16);
    rgb[0] = rgb[1] = rgb[2] = grey;
}
