/*
 * Converts between 32-bit colours, byte HSL and text, and keeps a colour panel's fields in step
 * when one of them changes. A change of hue, lightness or channel is range-checked before anything
 * is written, then converted, and the results go to the other fields and markers. The conversions
 * truncate, so an entered value is stored as given rather than converted back.
 */
#include "common_dialog/colors/ColorModel.h"

#include <cstdio>

#include <algorithm>

#include "common/graphics/LQColor.h"

namespace {

constexpr uint32_t kQcdOpaque = 0xff000000u;
constexpr int kQcdMaxHue = 359;
constexpr int kQcdPaletteStep = 36;
constexpr int kQcdPaletteTop = 252;

float QcdClamp(float value, float low, float high)
{
    // Negated so that a NaN, which fails this comparison, also gives low.
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

// Hue in degrees; the tests run red, green, blue in that order so ties pick the first.
float QcdHueOf(float r, float g, float b, float max, float min)
{
    if (max == min)
        return 0.0f;
    const float d = max - min;
    // Hues between blue and red come out negative and are turned by 360: red 1, green 0, blue 0.5
    // gives -30, so 330.
    if (max == r)
        return (g - b) * 60.0f / d + (g < b ? 360.0f : 0.0f);
    if (max == g)
        return (b - r) * 60.0f / d + 120.0f;
    return (r - g) * 60.0f / d + 240.0f;
}

float QcdSaturationOf(float lightness, float max, float min)
{
    // These tests guard the divisions below: max + min is 0 for black, and 2 - (max + min) is 0
    // for white.
    if (lightness == 0.0f || max == min)
        return 0.0f;
    const float d = max - min;
    return lightness <= 0.5f ? d / (max + min) : d / (2.0f - (max + min));
}

bool QcdIsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

uint32_t QcdComposeColor(int r, int g, int b, uint32_t alpha)
{
    return alpha << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(r);
}

} // namespace

QcdHslBytes QcdColorToHsl(uint32_t color)
{
    const float r = static_cast<float>(color & 0xff) / 255.0f;
    const float g = static_cast<float>(color >> 8 & 0xff) / 255.0f;
    const float b = static_cast<float>(color >> 16 & 0xff) / 255.0f;
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float lightness = (max + min) * 0.5f;
    const float hue = QcdHueOf(r, g, b, max, min);
    const float saturation = QcdSaturationOf(lightness, max, min);
    QcdHslBytes hsl;
    // Hues above 359 are cut so that the byte stays within 255. Truncation can lose a degree: pure
    // green is 120 degrees, about 85.2 as a byte, so 85, which QcdHueByteToDegrees shows as 119.
    hsl.hue = static_cast<int>(QcdClamp(hue, 0.0f, static_cast<float>(kQcdMaxHue)) / kQcdMaxHue * 255.0f);
    hsl.saturation = static_cast<int>(QcdClamp(saturation, 0.0f, 1.0f) * 255.0f);
    hsl.lightness = static_cast<int>(QcdClamp(lightness, 0.0f, 1.0f) * 255.0f);
    return hsl;
}

uint32_t QcdHslToColor(const QcdHslBytes& hsl)
{
    float hue = static_cast<float>(hsl.hue) / 255.0f * kQcdMaxHue;
    float saturation = static_cast<float>(hsl.saturation);
    float lightness = static_cast<float>(hsl.lightness);
    // Converts in place: after the call the three variables hold red, green and blue, despite
    // their names.
    HslToRgb(hue, saturation, lightness, HslScale::Byte);
    return QcdComposeColor(static_cast<int>(hue), static_cast<int>(saturation), static_cast<int>(lightness),
                           0xff);
}

int QcdHueByteToDegrees(int hueByte)
{
    return static_cast<int>(hueByte * 359.0 / 255);
}

int QcdHueDegreesToByte(int degrees)
{
    return static_cast<int>(static_cast<double>(degrees) / kQcdMaxHue * 255);
}

bool QcdParseFieldText(const std::u16string& text, int limit, int& value)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && QcdIsBlank(text[first]))
        ++first;
    while (last > first && QcdIsBlank(text[last - 1]))
        --last;
    if (first == last)
        return false;
    long number = 0;
    for (size_t i = first; i < last; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        number = number * 10 + (text[i] - u'0');
        // Tested after each digit, so an overlong number is refused before the next
        // multiplication. Leading zeros pass: 007 is 7.
        if (number > limit)
            return false;
    }
    value = static_cast<int>(number);
    return true;
}

uint32_t QcdPaletteCellColor(int index)
{
    // 252 / 36 + 1 gives 8 levels per channel, so 512 cells; an index outside them gets the last
    // cell's colour.
    constexpr int kLevels = kQcdPaletteTop / kQcdPaletteStep + 1;
    if (index < 0 || index >= kLevels * kLevels * kLevels)
        return QcdComposeColor(kQcdPaletteTop, kQcdPaletteTop, kQcdPaletteTop, 0xff);
    // The index reads as three base-8 digits with blue changing fastest: 75 is 1, 1, 3, so red 36,
    // green 36, blue 108.
    const int blue = index % kLevels * kQcdPaletteStep;
    const int green = index / kLevels % kLevels * kQcdPaletteStep;
    const int red = index / (kLevels * kLevels) * kQcdPaletteStep;
    return QcdComposeColor(red, green, blue, 0xff);
}

std::string QcdDottedColorText(uint32_t color)
{
    // Formatted at once: chains of string additions trip GCC 12's overlap warning at -O3.
    char text[20];
    const unsigned red = color & 0xff;
    const unsigned green = color >> 8 & 0xff;
    const unsigned blue = color >> 16 & 0xff;
    const unsigned alpha = color >> 24;
    if (alpha < 0xff)
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", red, green, blue, alpha);
    else
        std::snprintf(text, sizeof text, "%u.%u.%u", red, green, blue);
    return text;
}

bool QcdReadColorText(const std::string& text, uint32_t& color)
{
    color = 0;
    // At most ten digits follow the i, too few to overflow the sum, so the 32-bit limit is tested
    // once after the loop. A longer text falls through to the dotted form, which refuses the
    // letter.
    if (text.size() > 1 && text.size() <= 11 && text[0] == 'i') {
        unsigned long long number = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return false;
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
        }
        if (number > 0xffffffffull)
            return false;
        color = static_cast<uint32_t>(number);
        return true;
    }
    // Alpha is preset to 255 for the three-part form; count indexes the part being read and digits
    // is its length so far.
    int parts[4] = {0, 0, 0, 255};
    int count = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.') {
            // Refuses an empty part, as in 1..2, and a third dot's successor, which would index
            // past parts.
            if (digits == 0 || ++count == 4)
                return false;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            // The first digit replaces the preset, so a given alpha does not build on 255.
            parts[count] = (digits++ == 0 ? 0 : parts[count] * 10) + (c - '0');
            if (parts[count] > 255)
                return false;
        } else {
            return false;
        }
    }
    if (digits == 0 || count < 2)
        return false;
    color = QcdComposeColor(parts[0], parts[1], parts[2], static_cast<uint32_t>(parts[3]));
    return true;
}

uint32_t CQcdRecentColors::SwatchColor(int index) const
{
    uint32_t color = kMissingSwatch;
    // The bounds test must come before the row is read. A failed read sets color to 0, hence the
    // explicit white below.
    if (index < 0 || static_cast<size_t>(index) >= m_rows.size() || !QcdReadColorText(m_rows[index], color))
        return kMissingSwatch;
    return color;
}

void CQcdRecentColors::Remember(uint32_t color)
{
    if (m_rows.size() >= kSwatches)
        m_rows.erase(m_rows.begin());
    m_rows.push_back(QcdDottedColorText(color));
}

void QcdColorFields::WriteChannels(uint32_t color)
{
    for (int i = 0; i < 3; ++i) {
        channels[i] = static_cast<int>(color >> (8 * i) & 0xff);
        channelMarkers[i] = channels[i];
    }
    selected = kQcdOpaque | (color & 0xffffff);
}

void QcdColorFields::FromColor(uint32_t color)
{
    const QcdHslBytes hsl = QcdColorToHsl(color);
    hue = QcdHueByteToDegrees(hsl.hue);
    saturation = hsl.saturation;
    lightness = hsl.lightness;
    hueMarkerX = hue;
    hueMarkerY = saturation;
    lightnessMarker = lightness;
    WriteChannels(color);
    // Must follow WriteChannels, which makes selected opaque.
    selected = color;
}

bool QcdColorFields::FromHueSaturation(int degrees, int newSaturation)
{
    if (degrees < 0 || degrees > kQcdMaxHue || newSaturation < 0 || newSaturation > 255)
        return false;
    // Uses the kept lightness. The degrees are stored below as given, because 120 would return
    // from the byte form as 119.
    WriteChannels(QcdHslToColor({QcdHueDegreesToByte(degrees), newSaturation, lightness}));
    hue = degrees;
    saturation = newSaturation;
    hueMarkerX = degrees;
    hueMarkerY = newSaturation;
    return true;
}

bool QcdColorFields::FromLightness(int newLightness)
{
    if (newLightness < 0 || newLightness > 255)
        return false;
    // At lightness 0 the channels are black, but the hue and saturation fields survive, so raising
    // the lightness brings the colour back.
    WriteChannels(QcdHslToColor({QcdHueDegreesToByte(hue), saturation, newLightness}));
    lightness = newLightness;
    lightnessMarker = newLightness;
    return true;
}

bool QcdColorFields::FromChannel(Channel channel, int value)
{
    if (value < 0 || value > 255)
        return false;
    // The other two channels already hold their values, so only the changed one is stored at the
    // end. HSL is derived afresh: a grey result resets hue and saturation to 0.
    int rgb[3] = {channels[0], channels[1], channels[2]};
    rgb[channel] = value;
    const uint32_t color = QcdComposeColor(rgb[0], rgb[1], rgb[2], 0xff);
    const QcdHslBytes hsl = QcdColorToHsl(color);
    hue = QcdHueByteToDegrees(hsl.hue);
    saturation = hsl.saturation;
    lightness = hsl.lightness;
    lightnessMarker = lightness;
    hueMarkerX = hue;
    hueMarkerY = saturation;
    channels[channel] = value;
    channelMarkers[channel] = value;
    selected = color;
    return true;
}
