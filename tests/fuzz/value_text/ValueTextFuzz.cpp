// The value texts (numbers, booleans, rectangles, points, sizes, edges) over hostile text,
// read directly, through a value and through a property bag. The first byte picks the
// coordinate SetRectCoordFromText sets; numbers the project formats from the input's first
// bytes must read back as themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "common/values/LQValueText.h"
#include "support/FuzzCheck.h"

namespace {

// The results are thrown away: these calls only have to come back on whatever the text holds. The
// rectangle and the point are handed from one reader to the next without a reset, so a reader may
// start from values an earlier one left there.
void ReadDirectly(const char* text, int index)
{
    CGPRect rect;
    CGPPoint point;
    CGPEdge edge;
    (void)ReadBoolText(text);
    (void)ReadFloatText(text);
    (void)ReadRectText(text, rect);
    (void)ReadPointText(text, point);
    ReadSizeText(text, point);
    ReadEdgeText(text, edge);
    (void)ParseRect(text, rect);
    int32_t pair[2];
    (void)ParseIntPair(text, pair);
    // The index runs from 0 to 4, the remainder of the first byte by 5, and rect still holds what
    // the readers above made of the same text.
    SetRectCoordFromText(index, rect, text);
    (void)StrToInt(text, -1);
    (void)StrToInt64(text);
    (void)StrToDouble(text);
}

void ReadThroughValue(const char* text)
{
    // One value answers each getter below, so the same text is converted to many types in turn,
    // whatever type it looks like.
    RefPtr<CLQValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
    CGPRect rect;
    CGPPoint point;
    CGPEdge edge;
    int length = 0;
    (void)value->GetBool();
    (void)value->GetInt();
    (void)value->GetInt64();
    (void)value->GetFloat();
    (void)value->GetDouble();
    (void)value->GetColor();
    (void)value->GetRect(rect);
    (void)value->GetPoint(point);
    value->GetSize(point);
    value->GetEdge(edge);
    (void)value->GetBinary(&length);
    (void)value->IsTrue();
}

void ReadThroughBag(const char* text)
{
    // The getters must ask for the very name the text is stored under here, or they would only
    // exercise a missing entry.
    CLQBDPropBag bag(CaseFold::Off, 1);
    bag.SetString("v", text, BDSetMode::Replace);
    CGPRect rect;
    CGPPoint point;
    CGPEdge edge;
    int length = 0;
    (void)bag.GetBool("v");
    (void)bag.GetInt("v");
    (void)bag.GetInt64("v");
    (void)bag.GetFloat("v");
    (void)bag.GetDouble("v");
    (void)bag.GetColor("v");
    (void)bag.GetRect("v", rect);
    (void)bag.GetPoint("v", point);
    bag.GetSize("v", point);
    bag.GetEdge("v", edge);
    (void)bag.GetBinary("v", &length);
}

void CheckFormattedNumbersReadBack(const uint8_t* data, size_t size)
{
    // Four 32-bit numbers take bytes 0 to 15 and the 64-bit one takes bytes 8 to 15, so 16 bytes
    // cover both copies.
    if (size < 16)
        return;
    int32_t numbers[4];
    // Copied rather than cast, as the input has no promised alignment. Any bit pattern is a valid
    // number, negative ones and both extremes included.
    std::memcpy(numbers, data, sizeof numbers);
    ValueTextBuffer text;
    FormatQuadText(numbers[0], numbers[1], numbers[2], numbers[3], text);
    CGPRect rect;
    // The comparison runs only after a successful read, so a refused text fails the check as well
    // as a wrong rectangle. The buffer is used again by each formatter below, so each text must be
    // read back before the next is written.
    FuzzCheck(ReadRectText(text, rect) && rect == CGPRect(numbers[0], numbers[1], numbers[2], numbers[3]),
              "value_text", "a formatted rectangle read back as another");
    FormatPairText(numbers[0], numbers[1], text);
    CGPPoint point;
    FuzzCheck(ReadPointText(text, point) && point == CGPPoint(numbers[0], numbers[1]), "value_text",
              "a formatted point read back as another");
    FormatIntText(numbers[2], text);
    FuzzCheck(StrToInt(text, 0) == numbers[2], "value_text", "a formatted number read back as another");
    int64_t wide = 0;
    // These are the same bytes as the third and fourth number above.
    std::memcpy(&wide, data + 8, sizeof wide);
    FormatInt64Text(wide, text);
    FuzzCheck(StrToInt64(text) == wide, "value_text", "a formatted 64-bit number read back as another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The copy supplies the terminator the raw input lacks. A zero byte inside it ends the text
    // early for the readers, and an input of one byte gives an empty text.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    ReadDirectly(text.c_str(), data[0] % 5);
    ReadThroughValue(text.c_str());
    ReadThroughBag(text.c_str());
    // Gets the whole input, first byte included, because it takes raw numbers and not text.
    CheckFormattedNumbersReadBack(data, size);
    return 0;
}
