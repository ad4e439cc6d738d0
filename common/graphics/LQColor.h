#pragma once

#include <cstdint>

// Colours are 32-bit values: red in bits 0-7, green 8-15, blue 16-23, alpha 24-31 (255
// opaque). Colour texts come from styles, themes and form files, so the readers here take
// any text: they are bounded and never fail worse than answering 0.

// Whether HslToRgb leaves its channels in 0..1 or scales them to 0..255.
enum class HslScale : uint8_t
{
    Unit,
    Byte,
};

// Reads "#RRGGBB[AA]", a list of two to four numbers ("r,g,b[,a]", optionally behind a
// function name such as "rgb(" or "hsl("), a decimal colour value, or a colour name; see
// note [colour text]. Bits 0-3 of flags say, for the first to fourth list value, that a
// plain number is a fraction of 255. Null or an unreadable text gives 0.
uint32_t ParseColorText(const char* text, uint32_t flags);

// The colour of a name, without regard to letter case; 0 for an unknown name or null.
uint32_t LookupNamedColor(const char* name);

// Converts hue (degrees), saturation and lightness (0..255) in place into red, green and
// blue, in single precision; see note [hsl].
void HslToRgb(float& hue, float& saturation, float& lightness, HslScale scale);

// Changes the red, green and blue bytes at rgb (three bytes; null does nothing) to grey them
// out (effects 1-5 and any other) or tint them (6-10) by factor; see note [colour effects].
void ApplyColorEffect(uint8_t* rgb, int effect, float factor);
