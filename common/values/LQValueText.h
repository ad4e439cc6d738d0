#pragma once

#include <cstddef>
#include <cstdint>

#include "GP/ForwardGP.h"

class IQXVObject;

// The text forms that values (IBDValue) and property bags (IBDPropBag) store, so that a
// value, a bag entry and a saved form spell numbers, colours and geometry the same way.
// Formatters write into a caller buffer of kValueTextSize bytes, terminate it and answer the
// length. Readers take any text, null included, and answer the documented default for what
// they cannot read.

// Room for the longest formatted text (four 32-bit numbers, the widest float).
constexpr size_t kValueTextSize = 64;
using ValueTextBuffer = char[kValueTextSize];

size_t FormatIntText(int32_t value, ValueTextBuffer& buffer);   // "%d"
size_t FormatInt64Text(int64_t value, ValueTextBuffer& buffer); // "%lld"
// "true" or "false".
const char* BoolText(bool value);
// Fixed point with decimals clamped to 1..7.
size_t FormatFloatText(float value, int decimals, ValueTextBuffer& buffer);
size_t FormatDoubleText(double value, ValueTextBuffer& buffer); // "%e"
// separator 0: "i" and the colour as a signed number. Otherwise red, green and blue joined by
// the separator, then alpha when it is below 255.
size_t FormatColorText(uint32_t color, char separator, ValueTextBuffer& buffer);
// "left,top,right,bottom" of a rectangle or an edge.
size_t FormatQuadText(int32_t left, int32_t top, int32_t right, int32_t bottom, ValueTextBuffer& buffer);
// "x,y" of a point or a size.
size_t FormatPairText(int32_t x, int32_t y, ValueTextBuffer& buffer);
// The object reference text: kObjectRefPrefix and the address in decimal, sign-extended.
size_t FormatObjectRefText(const void* object, ValueTextBuffer& buffer);

// "true", "yes" and "ok" in any letter case are true; otherwise a non-zero number.
bool ReadBoolText(const char* text);
// "i" and a number gives the number; any other text is colour text (common/LQColor.h).
uint32_t ReadColorText(const char* text);
// The decimal number, 0 without one; beyond the float range it is an infinity.
float ReadFloatText(const char* text);
// Four numbers; without text the rectangle is zeros and the answer false.
bool ReadRectText(const char* text, CGPRect& rect);
// "x,y" (common/CGPPoint.h ParseIntPair); without text the point is (-1, -1) and the answer
// false.
bool ReadPointText(const char* text, CGPPoint& point);
// "width,height"; (0, 0) without text.
void ReadSizeText(const char* text, CGPPoint& size);
// Four numbers as a rectangle; zeros without text.
void ReadEdgeText(const char* text, CGPEdge& edge);
// The bytes of a held object that is a byte block (kind name "IBDData"), owned by the block,
// and their count in *length (may be null); null and 0 for anything else.
const uint8_t* BytesOfObject(IQXVObject* object, int* length);
