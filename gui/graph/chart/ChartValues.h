#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"

struct ChartLayout;

// The numbers of the chart painter: every floating value turned into an int goes through
// SaturatingInt, so a huge or undefined value lands on the int range instead of undefined
// behaviour.

inline constexpr uint32_t kChartAutomaticColor = 0x01010001;
inline constexpr int kChartPaletteSize = 10;
inline constexpr int kChartFirstValueColumn = 2;

// Truncated toward zero, clamped to the int range; NaN gives 0.
int SaturatingInt(double value);
// The value of a series in a column as a double; a value that is not finite counts as 0,
// and one beyond the int range is clamped to it as measuring sees it.
double ChartValue(IBDRecordData* record, int column);
// trunc(v * scale) with v narrowed to single precision and the product taken in single
// precision.
int ScaledOffset(double value, float scale);
// The palette entry (index mod 10).
uint32_t ChartPaletteColor(int index);
// The automatic colour becomes the palette entry of the index; any other colour stays.
uint32_t ResolveChartColor(uint32_t color, int index);
// The series colour from column 0, resolved with the series index.
uint32_t SeriesColor(IBDRecordData* record, int series);
// Widens max or min to hold the value.
void WidenChartRange(ChartLayout& layout, int value);
// Rounds max and min to the step found for their distance (see note [range rounding]).
void RoundChartRange(ChartLayout& layout);
// plot.bottom + trunc(min * scale): the zero line of the vertical kinds.
int ChartZeroY(const ChartLayout& layout);
// plot.left - trunc(min * scale): the zero line of the bar chart.
int ChartZeroX(const ChartLayout& layout);
// The width of one category slot (plot width / categories) and the pixels left over, one of
// which goes to each of the first slots.
struct ChartSlots
{
    int width;
    int remainder;
};
ChartSlots CategorySlots(const ChartLayout& layout);
