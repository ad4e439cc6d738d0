#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The colour panel's model, free of controls: conversions between the 32-bit colours (red
// in bits 0-7) and the byte HSL the panel's fields show, the texts typed into its edits,
// the palette of the colour popupper and the list of recent colours.

struct QcdHslBytes
{
    int hue = 0; // 0..255 for 0..359 degrees
    int saturation = 0;
    int lightness = 0;
};

// The byte HSL of a colour's red, green and blue; alpha is ignored.
QcdHslBytes QcdColorToHsl(uint32_t color);

// The opaque colour of a byte HSL record.
uint32_t QcdHslToColor(const QcdHslBytes& hsl);

// The hue as the "h" field shows it, and the hue byte of typed degrees.
int QcdHueByteToDegrees(int hueByte);
int QcdHueDegreesToByte(int degrees);

// An edit's text as a field value: blanks, tabs and line breaks around a decimal number
// from 0 to limit. Anything else (no digits, a sign, other characters, above limit) is
// refused with false and value untouched.
bool QcdParseFieldText(const std::u16string& text, int limit, int& value);

// The colour of palette cell index (row order) of the colour popupper.
uint32_t QcdPaletteCellColor(int index);

// The dotted colour text the recent list stores: "r.g.b", with ".a" only when alpha is
// below 255.
std::string QcdDottedColorText(uint32_t color);

// Reads a stored recent colour: "i" and a decimal value, or the dotted form with three or
// four components of 0..255. Anything else reads as 0 with false.
bool QcdReadColorText(const std::string& text, uint32_t& color);

// The eight recent colours: rows as read from the file, the swatches shown from them and
// remembering a colour.
class CQcdRecentColors
{
public:
    static constexpr int kSwatches = 8;
    static constexpr uint32_t kMissingSwatch = 0xffffffffu;

    CQcdRecentColors() = default;
    explicit CQcdRecentColors(std::vector<std::string> rows) : m_rows(std::move(rows)) {}

    // The colour of swatch index: row index's colour, white where the row is missing or
    // holds no colour.
    uint32_t SwatchColor(int index) const;

    // Appends the colour in the dotted form, first dropping row 0 once the list holds
    // eight rows or more: a short list grows to eight, a longer one keeps its length.
    void Remember(uint32_t color);

    const std::vector<std::string>& Rows() const { return m_rows; }

private:
    std::vector<std::string> m_rows;
};

// What the panel's fields show once a change has settled: the six edits' values (hue in
// degrees), the markers of the positioners and the selected colour. Each change comes from
// one source and writes every other representation (the source's own edit or marker
// already shows the value); a value out of range is refused and changes nothing.
struct QcdColorFields
{
    enum Channel
    {
        kRed,
        kGreen,
        kBlue
    };

    int hue = 0; // degrees
    int saturation = 0;
    int lightness = 0;
    int channels[3] = {0, 0, 0};
    int hueMarkerX = 0; // the "hsp" marker: x hue degrees, y saturation
    int hueMarkerY = 0;
    int lightnessMarker = 0;
    int channelMarkers[3] = {0, 0, 0};
    uint32_t selected = 0xff000000u;

    // Every field and marker from a colour (the initial colour, a recent swatch); the
    // selected colour is the colour itself, alpha included.
    void FromColor(uint32_t color);

    // From the hue field (a pointer action, or a typed "h" or "s"); lightness is kept.
    bool FromHueSaturation(int degrees, int newSaturation);

    // From the lightness strip or a typed "l"; hue and saturation are kept.
    bool FromLightness(int newLightness);

    // From one of the red, green and blue strips or their edits.
    bool FromChannel(Channel channel, int value);

private:
    void WriteChannels(uint32_t color);
};
