/*
 * Checks the arithmetic and the small state classes behind the colour panel, without a window or a
 * fixture. Colours are packed with alpha on top, then blue, green and red in the lowest byte, so
 * 0xff0000ff is opaque red. Hue comes in two scales, a byte from 0 to 255 and degrees from 0 to
 * 359, and several expected values follow from the rounding between them. QcdColorFields joins the
 * conversions: a change to one field updates the selected colour, the other fields and the
 * markers. CQcdRecentColors keeps its rows as texts and turns them into colours on request.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common_dialog/colors/ColorModel.h"

// The colour panel's model: conversions, typed field texts, the popupper's palette, the
// recent colours and the fields' coordination.

namespace {

struct HslCase
{
    const char* name;
    uint32_t color;
    // All three parts are bytes; hue 255 stands for 359 degrees.
    int hue;
    int saturation;
    int lightness;
};

// Pure blue is 240 degrees, and 240 * 255 / 359 is 170.5, cut to 170. Its lightness is half of
// 255, cut to 127. Magenta-red has green 128 below blue, so its hue is -30.1 degrees, wrapped to
// 329.9, which gives byte 234.
const HslCase kColorModelHslCases[] = {
    {"pure blue", 0xffff0000u, 170, 255, 127},
    {"pure red", 0xff0000ffu, 0, 255, 127},
    {"pure green", 0xff00ff00u, 85, 255, 127},
    {"white", 0xffffffffu, 0, 0, 255},
    {"black", 0xff000000u, 0, 0, 0},
    // Red leads and green is below blue: the hue wraps by 360 degrees.
    {"magenta-red", 0xff8000ffu, 234, 255, 127},
};

TEST(ColorModelTest, RgbToHslBytes)
{
    for (const HslCase& c : kColorModelHslCases) {
        SCOPED_TRACE(c.name);
        const QcdHslBytes hsl = QcdColorToHsl(c.color);
        EXPECT_EQ(hsl.hue, c.hue);
        EXPECT_EQ(hsl.saturation, c.saturation);
        EXPECT_EQ(hsl.lightness, c.lightness);
    }
}

TEST(ColorModelTest, GreyHasNoHueNorSaturation)
{
    // Equal channels leave no span between largest and smallest, and the hue formula divides by
    // that span. Grey must therefore be answered without it, here near black, in the middle and
    // near white.
    for (const uint32_t grey : {0xff010101u, 0xff808080u, 0xfffefefeu}) {
        const QcdHslBytes hsl = QcdColorToHsl(grey);
        EXPECT_EQ(hsl.hue, 0) << std::hex << grey;
        EXPECT_EQ(hsl.saturation, 0) << std::hex << grey;
    }
}

TEST(ColorModelTest, BlueHueShowsAs239Degrees)
{
    // 170 * 359 / 255 is 239.3, so blue shows one degree below its exact 240. Going back, 120
    // degrees gives 85.2 and so byte 85.
    EXPECT_EQ(QcdHueByteToDegrees(170), 239);
    EXPECT_EQ(QcdHueByteToDegrees(255), 359);
    EXPECT_EQ(QcdHueDegreesToByte(359), 255);
    EXPECT_EQ(QcdHueDegreesToByte(120), 85);
}

// The channels written out with the hue-circle formulas in double precision.
double ColorModelPlainChannel(double p, double q, double t)
{
    // The caller adds or takes away a third of the circle, so t can leave 0 to 1 by one turn at
    // most. For hue 0 the blue channel starts at -1/3 and wraps to 2/3.
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    // The circle has four stretches: a rise from p to q over the first sixth, q up to one half, a
    // fall back to p until two thirds, then p.
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

TEST(ColorModelTest, HslToRgbFollowsTheHueCircle)
{
    // The third case is light and the fourth dark, so both formulas for q are used. The last has
    // no saturation, which makes p and q equal and all channels 200.
    const QcdHslBytes cases[] = {{0, 255, 127}, {170, 255, 127}, {40, 100, 200}, {200, 30, 60}, {0, 0, 200}};
    for (const QcdHslBytes& hsl : cases) {
        // Byte 255 is 359 degrees and not a full turn, hence the factor 359 / 360.
        const double h = hsl.hue / 255.0 * 359 / 360;
        const double s = hsl.saturation / 255.0;
        const double l = hsl.lightness / 255.0;
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        // Red, green and blue in this order match the packed bytes from the lowest up, so index i
        // is read with a shift of 8 * i.
        const double expected[3] = {ColorModelPlainChannel(p, q, h + 1.0 / 3) * 255,
                                    ColorModelPlainChannel(p, q, h) * 255,
                                    ColorModelPlainChannel(p, q, h - 1.0 / 3) * 255};
        const uint32_t color = QcdHslToColor(hsl);
        EXPECT_EQ(color >> 24, 0xffu);
        for (int i = 0; i < 3; ++i) {
            const int got = static_cast<int>(color >> (8 * i) & 0xff);
            // Single precision may truncate one below the exact value.
            EXPECT_NEAR(got, std::floor(expected[i]), 1)
                << hsl.hue << "," << hsl.saturation << "," << hsl.lightness;
        }
    }
    EXPECT_EQ(QcdHslToColor({0, 0, 255}), 0xffffffffu);
    EXPECT_EQ(QcdHslToColor({0, 0, 0}), 0xff000000u);
}

struct FieldTextCase
{
    const char16_t* text;
    // The limit itself is still accepted: with 359, the text "359" passes and "360" does not.
    int limit;
    bool accepted;
    int value;
};

// Blanks are dropped at both ends but not between digits, and a sign is refused even before a
// number in range. The 23-digit text fits no integer type, so the reader must stop before its sum
// overflows.
const FieldTextCase kColorModelFieldTexts[] = {
    {u"359", 359, true, 359},       {u"360", 359, false, 0},
    {u" \t12\r\n", 255, true, 12},  {u"0", 255, true, 0},
    {u"65636", 65535, false, 0}, // wrapping into 16 bits would give 100
    {u"65535", 65535, true, 65535}, {u"-1", 255, false, 0},
    {u"+1", 255, false, 0},         {u"", 255, false, 0},
    {u"  ", 255, false, 0},         {u"1 2", 255, false, 0},
    {u"12a", 255, false, 0},        {u"99999999999999999999999", 65535, false, 0},
};

TEST(ColorModelTest, FieldTexts)
{
    for (const FieldTextCase& c : kColorModelFieldTexts) {
        // No accepted text gives -7, so finding it afterwards proves that a refused text leaves
        // the caller's value alone.
        int value = -7;
        EXPECT_EQ(QcdParseFieldText(c.text, c.limit, value), c.accepted) << std::u16string(c.text).size();
        EXPECT_EQ(value, c.accepted ? c.value : -7);
    }
}

TEST(ColorModelTest, PaletteCells)
{
    // The index is read as three octal digits, red, green and blue from the highest, each times
    // 36. Index 3 gives blue 108 or 0x6c, 8 gives green 0x24, 64 gives red 0x24, and 511 gives 252
    // or 0xfc three times. Indices outside 0 to 511 get the colour of 511.
    const std::pair<int, uint32_t> cells[] = {{0, 0xff000000u},   {3, 0xff6c0000u},   {8, 0xff002400u},
                                              {64, 0xff000024u},  {511, 0xfffcfcfcu}, {512, 0xfffcfcfcu},
                                              {599, 0xfffcfcfcu}, {-1, 0xfffcfcfcu}};
    for (const auto& [index, color] : cells)
        EXPECT_EQ(QcdPaletteCellColor(index), color) << index;
}

TEST(ColorModelTest, ColorTexts)
{
    // The parts run from red to blue. Alpha follows as a fourth part only when it is not 255: 0x40
    // is written as 64.
    EXPECT_EQ(QcdDottedColorText(0xff8000ffu), "255.0.128");
    EXPECT_EQ(QcdDottedColorText(0x40010203u), "3.2.1.64");
    // Three parts imply alpha 255. The form with "i" holds the whole packed colour in decimal:
    // 4278190335 is 0xff0000ff.
    const std::pair<const char*, uint32_t> readable[] = {{"255.0.128", 0xff8000ffu},
                                                         {"3.2.1.64", 0x40010203u},
                                                         {"i4278190335", 0xff0000ffu},
                                                         {"0.0.0", 0xff000000u}};
    for (const auto& [text, color] : readable) {
        uint32_t got = 1;
        EXPECT_TRUE(QcdReadColorText(text, got)) << text;
        EXPECT_EQ(got, color) << text;
    }
    // Refused are missing or surplus parts, parts above 255 or with four digits, and an "i" number
    // that is empty, mixed with letters or wider than 32 bits.
    for (const char* bad : {"", "i", "red?", "1.2", "256.0.0", "1..2", "1.2.3.", "1.2.3.4.5", "i99999999999",
                            "i12x", "0001.2.3"}) {
        // Starts at 1 because a refused text must set the colour to 0, unlike QcdParseFieldText,
        // which leaves its value alone.
        uint32_t got = 1;
        EXPECT_FALSE(QcdReadColorText(bad, got)) << bad;
        EXPECT_EQ(got, 0u) << bad;
    }
}

// The red part is the row's number, so a row tells where it stood before others were dropped.
std::vector<std::string> ColorModelRows(int count)
{
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::to_string(i) + ".0.0");
    return rows;
}

TEST(ColorModelTest, RememberingKeepsEightRows)
{
    // The list is full, so the ninth colour pushes out "0.0.0" at the front and goes in at the
    // back. Swatch 0 then shows "1.0.0", which is red 1.
    CQcdRecentColors full(ColorModelRows(8));
    full.Remember(0xff8000ffu);
    ASSERT_EQ(full.Rows().size(), 8u);
    EXPECT_EQ(full.Rows().front(), "1.0.0");
    EXPECT_EQ(full.Rows().back(), "255.0.128");
    EXPECT_EQ(full.SwatchColor(7), 0xff8000ffu);
    EXPECT_EQ(full.SwatchColor(0), 0xff000001u);
}

TEST(ColorModelTest, RememberingWithoutAFileKeepsOneRow)
{
    CQcdRecentColors empty;
    empty.Remember(0xff8000ffu);
    ASSERT_EQ(empty.Rows().size(), 1u);
    EXPECT_EQ(empty.SwatchColor(0), 0xff8000ffu);
    // Swatches without a row are white.
    for (int i = 1; i < CQcdRecentColors::kSwatches; ++i)
        EXPECT_EQ(empty.SwatchColor(i), 0xffffffffu) << i;
    // Eleven colours have gone in by the end and the last eight stay, so swatch 7 shows the one
    // added with i = 9.
    for (int i = 0; i < 10; ++i)
        empty.Remember(0xff000000u + static_cast<uint32_t>(i));
    EXPECT_EQ(empty.Rows().size(), 8u);
    EXPECT_EQ(empty.SwatchColor(7), 0xff000009u);
}

TEST(ColorModelTest, BadRecentRows)
{
    // An unreadable row shows white but keeps its place, so "1.2.3" is still at swatch 3.
    CQcdRecentColors odd({"no colour", "", "i-5", "1.2.3"});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(odd.SwatchColor(i), 0xffffffffu) << i;
    EXPECT_EQ(odd.SwatchColor(3), 0xff030201u);
    EXPECT_EQ(odd.SwatchColor(-1), 0xffffffffu);
    EXPECT_EQ(odd.SwatchColor(8), 0xffffffffu);
    // A longer list is not cut to eight: one row leaves at the front and one joins at the back, so
    // its length stays 1000.
    CQcdRecentColors many(ColorModelRows(1000));
    many.Remember(0xff000000u);
    EXPECT_EQ(many.Rows().size(), 1000u);
    EXPECT_EQ(many.Rows().front(), "1.0.0");
}

TEST(ColorModelTest, FieldsFollowTheHueField)
{
    QcdColorFields fields;
    fields.FromColor(0xffff0000u);
    EXPECT_EQ(fields.hue, 239);
    EXPECT_EQ(fields.lightness, 127);
    // Kept to show that the three refused calls below change neither the colour nor the marker.
    const QcdColorFields before = fields;
    EXPECT_FALSE(fields.FromHueSaturation(360, 255));
    EXPECT_FALSE(fields.FromHueSaturation(0, 256));
    EXPECT_FALSE(fields.FromHueSaturation(-1, 0));
    EXPECT_EQ(fields.selected, before.selected);
    EXPECT_EQ(fields.hueMarkerX, before.hueMarkerX);
    // Hue and saturation change while lightness stays at the 127 that blue had.
    ASSERT_TRUE(fields.FromHueSaturation(359, 255));
    EXPECT_EQ(fields.hueMarkerX, 359);
    EXPECT_EQ(fields.lightness, 127);
    ASSERT_TRUE(fields.FromHueSaturation(120, 255));
    // The marker's x is the hue in degrees and its y the saturation.
    EXPECT_EQ(fields.hueMarkerY, 255);
    EXPECT_LE(fields.channels[0], 2); // 120 degrees is hue byte 85, a little short of pure green
    EXPECT_GE(fields.channels[1], 253);
    EXPECT_LE(fields.channels[2], 2);
    EXPECT_EQ(fields.channelMarkers[1], fields.channels[1]);
    EXPECT_EQ(fields.selected, 0xff000000u | static_cast<uint32_t>(fields.channels[2]) << 16 |
                                   static_cast<uint32_t>(fields.channels[1]) << 8 |
                                   static_cast<uint32_t>(fields.channels[0]));
}

TEST(ColorModelTest, FieldsFollowLightnessAndChannels)
{
    QcdColorFields fields;
    fields.FromColor(0xff0000ffu);
    const int hueBefore = fields.hue;
    // Full lightness is white for any hue, yet the hue field and its marker must keep the value
    // read before.
    ASSERT_TRUE(fields.FromLightness(255));
    EXPECT_EQ(fields.selected, 0xffffffffu);
    EXPECT_EQ(fields.lightnessMarker, 255);
    EXPECT_EQ(fields.hue, hueBefore);
    EXPECT_EQ(fields.hueMarkerX, hueBefore);
    EXPECT_FALSE(fields.FromLightness(256));

    // Starting from black, one channel at 255 gives pure green, so saturation is 255 and lightness
    // 127, half of 255 cut down.
    fields.FromColor(0xff000000u);
    ASSERT_TRUE(fields.FromChannel(QcdColorFields::kGreen, 255));
    EXPECT_EQ(fields.selected, 0xff00ff00u);
    EXPECT_EQ(fields.hue, QcdHueByteToDegrees(85));
    EXPECT_EQ(fields.saturation, 255);
    EXPECT_EQ(fields.lightness, 127);
    EXPECT_EQ(fields.lightnessMarker, 127);
    EXPECT_EQ(fields.channelMarkers[QcdColorFields::kGreen], 255);
    EXPECT_EQ(fields.hueMarkerX, fields.hue);
    EXPECT_FALSE(fields.FromChannel(QcdColorFields::kBlue, 256));
    EXPECT_EQ(fields.selected, 0xff00ff00u);
}

TEST(ColorModelTest, RecentColourKeepsItsAlpha)
{
    QcdColorFields fields;
    // Alpha 0x40 stays in the selected colour, while the channels and the hue are those of opaque
    // blue. Setting hue and saturation, by contrast, gives an opaque colour.
    fields.FromColor(0x40ff0000u);
    EXPECT_EQ(fields.selected, 0x40ff0000u);
    EXPECT_EQ(fields.channels[2], 255);
    EXPECT_EQ(fields.hueMarkerX, 239);
}

} // namespace
