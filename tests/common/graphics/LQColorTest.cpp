/*
 * Checks how colour texts become 32-bit colours with red in the lowest byte and alpha in the
 * highest, and how colours are converted and altered. ParseColorText is tried with names, hex,
 * lists and function forms, then with malformed and random texts; LookupNamedColor is checked
 * directly and through the parser. HslToRgb and ApplyColorEffect work in place on the caller's
 * values, so their tests load the input into variables and compare the same variables afterwards.
 */
#include "common/graphics/LQColor.h"

#include <cstdint>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(LQColorTest, ParseColorTextForms)
{
    struct Case
    {
        const char* text;
        uint32_t flags;
        uint32_t expected;
    };
    // A point separates values just as a comma does: "1,0.5,0" reads as 1, 0, 5, 0 and gives
    // 0x00050001. List values keep their low byte, so 300 (0x12C) becomes 0x2C, -1 becomes 0xFF
    // and 256 becomes 0. An alpha of 50% is 127.5, cut to 0x7F. With flags 7 a 1 in the three
    // colour channels comes out as 0xFF; with flag 8 a fourth value of 1 does.
    const Case cases[] = {
        {"#00ff00", 0, 0xFF00FF00},
        {"lime", 0, 0xFF00FF00},
        {"LIME", 0, 0xFF00FF00},
        {"0,255,0", 0, 0xFF00FF00},
        {"fushia", 0, 0xFFFF00FF},
        {"nosuch", 0, 0},
        {"-16777216", 0, 0xFF000000},
        {"0", 0, 0},
        {"1,0.5,0", 0, 0x00050001},
        {"rgb(1,1,1)", 7, 0xFFFFFFFF},
        {"rgb(255,0,0)", 0, 0xFF0000FF},
        {"255;0;0", 0, 0xFF0000FF},
        {"hsl(0,0,128)", 0, 0xFF808080},
        {"hsl(240,100%,50%)", 0, 0xFFFF0000},
        {"hsl(120,100%,50%)", 0, 0xFF00FF00},
        {"HSLA(120,100%,50%,255)", 0, 0xFF00FF00},
        {"#FF000080", 0, 0x800000FF},
        {"#FF0000", 0, 0xFF0000FF},
        {"(0,0,255,50%)", 0, 0x7FFF0000},
        {"#123", 0, 0},
        {"300,-1,256", 0, 0xFF00FF2C},
        {"0.5,1", 8 | 1, 0xFF010500},
        {"1,0,0,1", 8, 0xFF000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseColorText(c.text, c.flags), c.expected);
    }
}

TEST(LQColorTest, EveryNamedColor)
{
    struct Case
    {
        const char* name;
        uint32_t color;
    };
    // The bytes read alpha, blue, green, red from the top, so "red" ends in FF and "blue" has its
    // FF just below alpha.
    const Case cases[] = {
        {"black", 0xFF000000},     {"silver", 0xFFC0C0C0},    {"gray", 0xFF808080},
        {"white", 0xFFFFFFFF},     {"maroon", 0xFF000080},    {"red", 0xFF0000FF},
        {"purple", 0xFF800080},    {"fushia", 0xFFFF00FF},    {"green", 0xFF008000},
        {"lime", 0xFF00FF00},      {"olive", 0xFF008080},     {"yellow", 0xFF00FFFF},
        {"navy", 0xFF800000},      {"blue", 0xFFFF0000},      {"teal", 0xFF808000},
        {"aqua", 0xFFFFFF00},      {"darkgray", 0xFFA9A9A9},  {"darkslategray", 0xFF4F4F2F},
        {"dimgray", 0xFF696969},   {"lightgray", 0xFFD3D3D3}, {"lightslategray", 0xFF998877},
        {"slategray", 0xFF908070},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LookupNamedColor(c.name), c.color);
        std::string upper = c.name;
        // The plain shift to upper case works because the names in the table consist of lower-case
        // letters alone; a name with a digit or a space would need a check here.
        for (char& ch : upper)
            ch = static_cast<char>(ch - 'a' + 'A');
        EXPECT_EQ(LookupNamedColor(upper.c_str()), c.color);
        EXPECT_EQ(ParseColorText(c.name, 0), c.color);
    }
    // Zero means that no name matched. It cannot be mistaken for black, which is 0xFF000000.
    EXPECT_EQ(LookupNamedColor(nullptr), 0u);
    EXPECT_EQ(LookupNamedColor(""), 0u);
    EXPECT_EQ(LookupNamedColor("fuchsia"), 0u);
}

// Colour texts come from form files and styles: nothing the reader is given may crash it or
// read past the text.
TEST(LQColorTest, HostileTextsGiveAColourOrZero)
{
    // The case table keeps bare pointers from c_str(), so these strings must be named and must
    // outlive the loop.
    const std::string longList = std::string(300, '9');
    const std::string longHex = "#" + std::string(300, 'f');
    const std::string longName = std::string(300, 'a');
    const std::string manyCommas(300, ',');
    const std::string hugeNumbers = "1e300,1e300,-1e300,nan";
    struct Case
    {
        const char* name;
        const char* text;
        uint32_t expected;
    };
    // A number too long for an int stops at 0x7FFFFFFF instead of wrapping, and three bare percent
    // signs count as three zeros, which gives opaque black.
    const Case cases[] = {
        {"hash alone", "#", 0},
        {"open parenthesis", "(", 0},
        {"closing parentheses", ")))", 0},
        {"function without values", "hsl(", 0},
        {"hsl with huge values", "hsl(1e39,1e39,1e39)", 0xFFFFFFFF},
        {"empty", "", 0},
        {"null", nullptr, 0},
        {"300 digits", longList.c_str(), 0x7FFFFFFF},
        {"300 hex digits", longHex.c_str(), 0xFFFFFFFF},
        {"300 letters", longName.c_str(), 0},
        {"300 commas", manyCommas.c_str(), 0},
        {"huge numbers", hugeNumbers.c_str(), 0},
        {"percent alone", "%,%,%", 0xFF000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseColorText(c.text, 0xF), c.expected);
    }
}

// Random texts made of the characters the reader cares about; the sanitizers of the native
// build watch every read. The same text must always give the same colour.
TEST(LQColorTest, RandomTextsAreReadSafely)
{
    const char alphabet[] = "0123456789abcdefABCDEF#%(),;.-+ ehlrsgxHSL";
    // The fixed seed produces the same texts on every run, so a failing text can be reproduced.
    std::mt19937 random(5);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 299, so the empty text is drawn as well.
        std::string text(random() % 300, ' ');
        // The size of the alphabet includes its terminating null. Leaving that one out keeps a
        // null from cutting the text short.
        for (char& c : text)
            c = alphabet[random() % (sizeof alphabet - 1)];
        // Values 0 to 15 cover the combinations of the four flag bits.
        const uint32_t flags = random() % 16;
        EXPECT_EQ(ParseColorText(text.c_str(), flags), ParseColorText(text.c_str(), flags)) << text;
    }
}

TEST(LQColorTest, HslToRgb)
{
    struct Case
    {
        const char* name;
        float h, s, l;
        HslScale scale;
        float r, g, b;
    };
    // Hue is in degrees, saturation and lightness run to 255, and the scale sets the range of the
    // result. For dark green 63.75 / 255 is a lightness of 0.25, which at full saturation gives a
    // green of 0.5.
    const Case cases[] = {
        {"grey", 0, 0, 51, HslScale::Unit, 0.2f, 0.2f, 0.2f},
        {"red", 0, 255, 127.5f, HslScale::Byte, 255, 0, 0},
        {"blue", 240, 255, 127.5f, HslScale::Byte, 0, 0, 255},
        {"white", 90, 255, 255, HslScale::Byte, 255, 255, 255},
        {"dark green", 120, 255, 63.75f, HslScale::Unit, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The three variables carry hue, saturation and lightness in, and red, green and blue out.
        float r = c.h;
        float g = c.s;
        float b = c.l;
        HslToRgb(r, g, b, c.scale);
        EXPECT_NEAR(r, c.r, 1e-4);
        EXPECT_NEAR(g, c.g, 1e-4);
        EXPECT_NEAR(b, c.b, 1e-4);
    }
}

TEST(LQColorTest, ApplyColorEffect)
{
    struct Case
    {
        const char* name;
        uint8_t rgb[3];
        int effect;
        float factor;
        uint8_t expected[3];
    };
    // In the wrapping case 200 + 96 is 296, and 296 - 256 leaves 40. With level 0 and factor 0.5
    // the 200 is simply halved to 100. The tint keeps the channels apart, moving each about
    // halfway to 128, while the grey effect gives all three the same value.
    const Case cases[] = {
        {"grey out at level 128", {200, 100, 50}, 2, 0.5f, {126, 126, 126}},
        {"tint at level 128", {200, 100, 50}, 7, 0.5f, {163, 113, 88}},
        {"level 96 wraps above 255", {200, 200, 200}, 1, 1.0f, {40, 40, 40}},
        {"unknown effect uses level 0", {200, 200, 200}, 99, 0.5f, {100, 100, 100}},
        {"tint factor 0 keeps most of the channel", {255, 0, 10}, 10, 0.0f, {254, 0, 9}},
        {"huge factor", {1, 2, 3}, 3, 1e30f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t rgba[4] = {c.rgb[0], c.rgb[1], c.rgb[2], 77};
        ApplyColorEffect(rgba, c.effect, c.factor);
        EXPECT_EQ(rgba[0], c.expected[0]);
        EXPECT_EQ(rgba[1], c.expected[1]);
        EXPECT_EQ(rgba[2], c.expected[2]);
        EXPECT_EQ(rgba[3], 77); // alpha is not touched
    }
    // A null pointer has to be accepted; getting past this call is the whole check.
    ApplyColorEffect(nullptr, 1, 1.0f);
}

} // namespace
