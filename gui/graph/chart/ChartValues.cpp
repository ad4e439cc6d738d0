#include "gui/graph/chart/ChartValues.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "BD/IBDRecordData.h"
#include "gui/graph/chart/ChartLayout.h"

namespace {

constexpr uint32_t kChartPalette[kChartPaletteSize] = {
    0xFFFF9999, 0xFF663399, 0xFFCCFFFF, 0xFFFFFFCC, 0xFF660066,
    0xFF8080FF, 0xFFCC6600, 0xFFFFCCCC, 0xFF800000, 0xFFFF00FF,
};

// note [range rounding]
// d = max - min. L is the leading decimal digit of d and N the digit after it (L = N = d
// below 10), P = 10 to the power (digits of d - 1). The step is 2P when L is 9 and N at
// least 6, P / 2 when L is 4 to 8 and N below 6, else P. Below 10 the halving gives 0 for
// d = 4 and 5, where the range could not be rounded: those take step 1. max moves up and
// min down to a multiple of the step (min moves a whole step further, as the remainder of
// a negative value is negative).
int64_t RangeStep(int64_t distance)
{
    int64_t power = 1;
    while (distance / power >= 10)
        power *= 10;
    const int64_t leading = distance / power;
    const int64_t next = power >= 10 ? (distance / (power / 10)) % 10 : leading;
    int64_t step = power;
    if (leading == 9 && next >= 6)
        step = 2 * power;
    else if (leading >= 4 && leading <= 8 && next < 6)
        step = power / 2;
    return step > 0 ? step : 1;
}

int ClampToInt(int64_t value)
{
    return static_cast<int>(value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : value));
}

} // namespace

int SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

double ChartValue(IBDRecordData* record, int column)
{
    const double value = record != nullptr ? record->GetDouble(column, nullptr) : 0.0;
    if (!std::isfinite(value))
        return 0.0;
    if (value > static_cast<double>(INT_MAX))
        return static_cast<double>(INT_MAX);
    if (value < static_cast<double>(INT_MIN))
        return static_cast<double>(INT_MIN);
    return value;
}

int ScaledOffset(double value, float scale)
{
    // Values are within the int range (ChartValue), so the narrowing cannot overflow.
    const float narrowed = static_cast<float>(value);
    return SaturatingInt(static_cast<double>(narrowed * scale));
}

uint32_t ChartPaletteColor(int index)
{
    const int entry = index % kChartPaletteSize;
    return kChartPalette[entry < 0 ? entry + kChartPaletteSize : entry];
}

uint32_t ResolveChartColor(uint32_t color, int index)
{
    return color == kChartAutomaticColor ? ChartPaletteColor(index) : color;
}

uint32_t SeriesColor(IBDRecordData* record, int series)
{
    const auto stored = static_cast<uint32_t>(record != nullptr ? record->GetInt(0) : 0);
    return ResolveChartColor(stored, series);
}

void WidenChartRange(ChartLayout& layout, int value)
{
    if (value > layout.max)
        layout.max = value;
    else if (value < layout.min)
        layout.min = value;
}

// See note [range rounding].
void RoundChartRange(ChartLayout& layout)
{
    const int64_t max = layout.max;
    const int64_t min = layout.min;
    const int64_t step = RangeStep(max - min);
    int64_t roundedMax = max;
    if (max % step != 0)
        roundedMax = max + step - (max % step);
    int64_t roundedMin = min;
    if (min % step != 0)
        roundedMin = min - (min % step) - step;
    layout.max = ClampToInt(roundedMax);
    layout.min = ClampToInt(roundedMin);
    layout.step = ClampToInt(step);
}

int ChartZeroY(const ChartLayout& layout)
{
    return ClampToInt(int64_t{layout.plot.bottom} + ScaledOffset(layout.min, layout.scale));
}

int ChartZeroX(const ChartLayout& layout)
{
    return ClampToInt(int64_t{layout.plot.left} - ScaledOffset(layout.min, layout.scale));
}

ChartSlots CategorySlots(const ChartLayout& layout)
{
    const int width = layout.plot.Width();
    const int categories = layout.categories > 0 ? layout.categories : 1;
    return {width / categories, width % categories};
}
