/*
 * Turns numbers, colours, geometry and object addresses into text and reads most of these forms
 * back. Whole numbers all pass through WriteInt and WriteDecimal, which need no format string, and
 * WriteJoined strings several of them together; floats and doubles go through FormatString. The
 * readers settle null text themselves or leave it to the parsing helper they call.
 */
#include "common/values/LQValueText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "BD/IBDData.h"
#include "BD/IBDValue.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "common/text/LQText.h"

namespace {

// Writes the decimal digits of magnitude, with a minus sign when asked, at out. Numbers that
// fit 32 bits take 32-bit divisions: 64-bit ones are library calls on the 32-bit target.
size_t WriteDecimal(uint64_t magnitude, bool negative, char* out)
{
    // The largest 64-bit magnitude has 20 digits, so 24 places are enough. Digits are gathered
    // lowest first and copied out in reverse.
    char digits[24];
    size_t count = 0;
    // Peels off digits only until the rest fits 32 bits: 5000000000 gives up one 0 here and goes
    // on as 500000000.
    while (magnitude > UINT32_MAX) {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    auto small = static_cast<uint32_t>(magnitude);
    // The body runs at least once, so zero is written as "0" and not as an empty text.
    do {
        digits[count++] = static_cast<char>('0' + small % 10);
        small /= 10;
    } while (small != 0);
    size_t length = 0;
    if (negative)
        out[length++] = '-';
    while (count > 0)
        out[length++] = digits[--count];
    out[length] = '\0';
    return length;
}

size_t WriteInt(int64_t value, char* out)
{
    // The magnitude is taken in unsigned arithmetic so that the lowest value has one.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return WriteDecimal(magnitude, value < 0, out);
}

// Writes the numbers joined by the separator.
size_t WriteJoined(const int32_t* numbers, int count, char separator, char* out)
{
    size_t length = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out[length++] = separator;
        // WriteInt terminates each number, and the next separator overwrites that terminator; the
        // last one ends the whole text.
        length += WriteInt(numbers[i], out + length);
    }
    return length;
}

} // namespace

size_t FormatIntText(int32_t value, ValueTextBuffer& buffer)
{
    return WriteInt(value, buffer);
}

size_t FormatInt64Text(int64_t value, ValueTextBuffer& buffer)
{
    return WriteInt(value, buffer);
}

const char* BoolText(bool value)
{
    return value ? "true" : "false";
}

size_t FormatFloatText(float value, int decimals, ValueTextBuffer& buffer)
{
    // At least one decimal is kept, so 2.5 with 0 decimals is still "2.5". With 7 decimals the
    // widest float takes 48 characters, which fits the buffer.
    const int places = std::clamp(decimals, 1, 7);
    const int length = FormatString(buffer, sizeof buffer, "%.*f", places, static_cast<double>(value));
    return length > 0 ? static_cast<size_t>(length) : 0;
}

size_t FormatDoubleText(double value, ValueTextBuffer& buffer)
{
    const int length = FormatString(buffer, sizeof buffer, "%e", value);
    return length > 0 ? static_cast<size_t>(length) : 0;
}

size_t FormatColorText(uint32_t color, char separator, ValueTextBuffer& buffer)
{
    if (separator == '\0') {
        buffer[0] = 'i';
        // The signed cast makes colours with the top bit set negative: 0xFFFFFFFF becomes "i-1".
        return 1 + WriteInt(static_cast<int32_t>(color), buffer + 1);
    }
    // Red is the lowest byte and alpha the highest. With a comma, 0x80FF8040 gives
    // "64,128,255,128", while 0xFFFF8040 drops its full alpha and gives "64,128,255".
    const int32_t bytes[] = {static_cast<int32_t>(color & 0xFF), static_cast<int32_t>((color >> 8) & 0xFF),
                             static_cast<int32_t>((color >> 16) & 0xFF), static_cast<int32_t>(color >> 24)};
    const int count = (color >> 24) < 0xFF ? 4 : 3;
    return WriteJoined(bytes, count, separator, buffer);
}

size_t FormatQuadText(int32_t left, int32_t top, int32_t right, int32_t bottom, ValueTextBuffer& buffer)
{
    const int32_t numbers[] = {left, top, right, bottom};
    return WriteJoined(numbers, 4, ',', buffer);
}

size_t FormatPairText(int32_t x, int32_t y, ValueTextBuffer& buffer)
{
    const int32_t numbers[] = {x, y};
    return WriteJoined(numbers, 2, ',', buffer);
}

size_t FormatObjectRefText(const void* object, ValueTextBuffer& buffer)
{
    const size_t prefix = sizeof kObjectRefPrefix - 1;
    std::memcpy(buffer, kObjectRefPrefix, prefix);
    // Going through intptr_t extends the sign, so on a 32-bit target the address 0x80000000 is
    // written as -2147483648.
    const auto address = static_cast<int64_t>(reinterpret_cast<intptr_t>(object));
    return prefix + WriteInt(address, buffer + prefix);
}

bool ReadBoolText(const char* text)
{
    if (text == nullptr)
        return false;
    if (StrEqualNoCase(text, "true") || StrEqualNoCase(text, "yes") || StrEqualNoCase(text, "ok"))
        return true;
    return StrToInt(text, 0) != 0;
}

uint32_t ReadColorText(const char* text)
{
    if (text == nullptr)
        return 0;
    // Only a lower-case i marks the number form. The cast undoes the signed spelling, so -1 is
    // 0xFFFFFFFF again.
    if (text[0] == 'i')
        return static_cast<uint32_t>(StrToInt(text + 1, 0));
    return ParseColorText(text, 0);
}

float ReadFloatText(const char* text)
{
    const double value = StrToDouble(text);
    if (std::isnan(value))
        return static_cast<float>(value);
    // Converting a double beyond the float range is undefined, so such values are caught before
    // the cast: 1e39 becomes positive infinity and -1e39 negative infinity.
    if (std::fabs(value) > FLT_MAX)
        return value < 0 ? -HUGE_VALF : HUGE_VALF;
    return static_cast<float>(value);
}

bool ReadRectText(const char* text, CGPRect& rect)
{
    rect.SetEmpty();
    if (text == nullptr)
        return false;
    return ParseRect(text, rect);
}

bool ReadPointText(const char* text, CGPPoint& point)
{
    if (text == nullptr) {
        point.SetUnset();
        return false;
    }
    int32_t pair[2];
    const bool parsed = ParseIntPair(text, pair);
    point.Set(pair[0], pair[1]);
    return parsed;
}

void ReadSizeText(const char* text, CGPPoint& size)
{
    // Only the numbers matter: a size without both reads as what could be read.
    (void)ParsePoint(text, size);
}

void ReadEdgeText(const char* text, CGPEdge& edge)
{
    CGPRect rect;
    (void)ReadRectText(text, rect);
    // The edge takes its four numbers in the rectangle's order, left, top, right, bottom, the same
    // order FormatQuadText writes.
    edge = CGPEdge(rect.left, rect.top, rect.right, rect.bottom);
}

const uint8_t* BytesOfObject(IQXVObject* object, int* length)
{
    // Zeroed first so that both null answers below leave a count of 0.
    if (length != nullptr)
        *length = 0;
    // The kind test must come before the cast to IBDData, which does no check of its own.
    if (object == nullptr || !object->IsKindOf("IBDData"))
        return nullptr;
    auto* block = static_cast<IBDData*>(object);
    if (length != nullptr)
        *length = block->GetSize();
    return block->GetData();
}
