#include "painter/painters/CLQShowPainterMoney.h"

#include <cctype>
#include <cstring>
#include <new>

#include "BD/IBDValue.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "QXV/IQXVObjectCaller.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [money cells]
// An amount is drawn one digit per cell from the right edge leftwards, in whole cents:
// "12.5" becomes "1250", "7" becomes "700", "12." becomes "1200" and an empty amount
// "000" (it reads as "0"). Only the first two digits after the point count. Each cell's
// left edge is a vertical line: the first cell's (cents | units) in the horn colour,
// the second's doubled in the dollar colour (the decimal point), and from then on every
// third in the comma colour (thousands), the others in the fourth colour. Cells are 11
// pixels wide, or as wide as "A" in the widget's font plus 2, made odd so the digit
// centres on a pixel. Cells fill the rectangle whether or not digits remain.

namespace {

struct MoneyLineName
{
    const char* name;
    CLQShowPainterMoney::Line line;
};

const MoneyLineName kMoneyLineNames[] = {
    {"horn", CLQShowPainterMoney::kHornLine},
    {"dollar", CLQShowPainterMoney::kDollarLine},
    {"comma", CLQShowPainterMoney::kCommaLine},
};

constexpr uint32_t kMoneyDefaultColors[CLQShowPainterMoney::kLineCount] = {0xFF626262, 0xFF0000C0, 0xFF810000,
                                                                           0xFF008000};

CLQShowPainterMoney::Line MoneyLineOf(const char* name)
{
    for (const MoneyLineName& entry : kMoneyLineNames)
        if (std::strcmp(entry.name, name) == 0)
            return entry.line;
    return CLQShowPainterMoney::kOtherLine;
}

bool IsMoneyDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

CLQShowPainterMoney::CLQShowPainterMoney() : CLQPainterImpl("show_money", "show_money") {}

CLQShowPainterMoney::~CLQShowPainterMoney()
{
    GetPainterColorTable()->RemoveOwner(reinterpret_cast<uintptr_t>(this));
}

std::string CLQShowPainterMoney::ToCents(const char* amount)
{
    std::string cents = amount != nullptr && amount[0] != 0 ? amount : "0";
    const size_t point = cents.find('.');
    if (point == std::string::npos) {
        cents += "00";
        return cents;
    }
    const char first = cents[point + 1];
    if (!IsMoneyDigit(first)) {
        cents.resize(point);
        cents += "00";
        return cents;
    }
    const char second = point + 2 < cents.size() && IsMoneyDigit(cents[point + 2]) ? cents[point + 2] : '0';
    cents.resize(point);
    cents += first;
    cents += second;
    return cents;
}

uint32_t CLQShowPainterMoney::GetLineColor(Line line) const
{
    const auto fallback = static_cast<int32_t>(kMoneyDefaultColors[line]);
    if (m_colorIndexes[line] == 0)
        return kMoneyDefaultColors[line];
    return static_cast<uint32_t>(GetPainterColorTable()->GetValue(
        m_colorIndexes[line], &fallback, reinterpret_cast<uintptr_t>(this), static_cast<uint8_t>(line)));
}

void CLQShowPainterMoney::SetLineColor(const char* name, uint32_t color)
{
    const Line line = MoneyLineOf(name);
    const auto value = static_cast<int32_t>(color);
    // The shared table holds at most 256 indices, so each fits its byte.
    m_colorIndexes[line] = static_cast<uint8_t>(GetPainterColorTable()->GetIndex(
        &value, reinterpret_cast<uintptr_t>(this), static_cast<uint8_t>(line)));
}

int CLQShowPainterMoney::SetProperty(const char* name, IQXVObject* value, uintptr_t, uintptr_t)
{
    if (name == nullptr)
        return kCallNoProperty;
    auto* colorValue = dynamic_cast<IBDValue*>(value);
    if (colorValue == nullptr)
        return kCallBadArgumentKind;
    SetLineColor(name, colorValue->GetColor());
    return kCallDone;
}

void CLQShowPainterMoney::SetPropertyText(const char* name, const char* text)
{
    if (name != nullptr && text != nullptr)
        SetLineColor(name, ParseColorText(text, 0));
}

int32_t CLQShowPainterMoney::CellWidth(IGPSurface& surface, PainterContext* context, CGPFont& font) const
{
    WidgetStateRecord* state = context != nullptr ? context->state : nullptr;
    if (state == nullptr || state->styleSheets == nullptr)
        return kPlainCellWidth;
    state->styleSheets->ApplyFontStyles(state, &font, nullptr);
    if (!font.IsFaceSet() && !font.IsSizeSet())
        return kPlainCellWidth;
    int size[2] = {0, 0};
    surface.MeasureText("A", &font, size);
    const int64_t width = static_cast<int64_t>(size[0]) + 2;
    return NarrowToInt32(width % 2 == 0 ? width + 1 : width);
}

void CLQShowPainterMoney::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    std::string cents;
    try {
        cents = ToCents(context != nullptr ? static_cast<const char*>(context->item) : nullptr);
    } catch (const std::bad_alloc&) {
        return;
    }
    CGPFont font;
    const int64_t cell = CellWidth(*surface, context, font);
    if (cell <= 0)
        return;
    CGPTextFormat format{};
    format.singleLine = 1;
    format.horizontalAlign = 2;
    format.verticalAlign = 2;
    format.font = &font;
    CGPHandierFor handier(*surface);
    size_t remaining = cents.size();
    int64_t k = 0;
    for (int64_t x = static_cast<int64_t>(rect->right) - cell; x >= rect->left; x -= cell, ++k) {
        const auto cellLeft = static_cast<int32_t>(x);
        if (remaining > 0) {
            const char digit[2] = {cents[--remaining], 0};
            const CGPRect box(cellLeft, rect->top, NarrowToInt32(x + cell), rect->bottom);
            surface->DrawText(&box, digit, &format);
        }
        if (k == 1)
            handier->DrawLine(NarrowToInt32(x - 1), rect->top, NarrowToInt32(x - 1), rect->bottom,
                              GetLineColor(kDollarLine));
        const Line line = k == 0 ? kHornLine : k == 1 ? kDollarLine : k % 3 == 1 ? kCommaLine : kOtherLine;
        handier->DrawLine(cellLeft, rect->top, cellLeft, rect->bottom, GetLineColor(line));
    }
}
