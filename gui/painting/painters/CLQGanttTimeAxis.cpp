#include "gui/painting/painters/CLQGanttTimeAxis.h"

#include <algorithm>

#include "GP/CGPTextFormat.h"
#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "common/text/LQCalendar.h"
#include "common/text/LQText.h"
#include "gui/painting/painters/GanttTexts.h"
#include "gui/painting/surface/CGPHandierFor.h"

// note [time axis]
// The range runs in whole weeks: the earliest time's day is moved back to the Sunday of its
// week (the axis start) and the latest time's day on to the Saturday of its week. Weekdays
// are counted from 1970-01-01, a Thursday, in days of 86400 seconds, so nothing depends on
// the machine's time zone. A day column is one cell wide; a time lies in its day's column
// by the part of the working day gone by, so times before the working day's start map to
// the column's left edge and times after its end to the right edge. With weekends hidden,
// every Saturday and Sunday before the time's day takes its column away; the count is
// arithmetic (two per whole week from the Sunday axis start, one more for a partial week),
// so ranges of any length cost the same.

namespace {

constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;
// A measured cell side below this takes the default side.
constexpr int kSmallestMeasure = 14;
constexpr int32_t kDefaultSide = 17;

int64_t FloorDiv(int64_t value, int64_t divisor)
{
    const int64_t quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

int64_t DayStart(int64_t time)
{
    return FloorDiv(time, CLQGanttTimeAxis::kDay) * CLQGanttTimeAxis::kDay;
}

bool IsWeekend(int weekday)
{
    return weekday == kSaturday || weekday == kSunday;
}

// Times are held within +-2^62 seconds (far beyond any calendar), so day arithmetic on
// them cannot overflow.
constexpr int64_t kTimeLimit = int64_t{1} << 62;

int64_t Held(int64_t time)
{
    return std::clamp(time, -kTimeLimit, kTimeLimit);
}

const CGPTextFormat kCentred = {1, 0, 0, 2, 2, nullptr};

} // namespace

CLQGanttTimeAxis::CLQGanttTimeAxis()
{
    CopyBoundedText(m_separators[0], kShortTextSize, "-");
    CopyBoundedText(m_separators[1], kShortTextSize, "-");
    CopyBoundedText(m_separators[2], kShortTextSize, "");
    static const char* const kNames[7] = {"S", "M", "T", "W", "T", "F", "S"};
    for (int i = 0; i < 7; ++i)
        CopyBoundedText(m_weekdayNames[i], kShortTextSize, kNames[i]);
}

CLQGanttTimeAxis::~CLQGanttTimeAxis() = default;

void CLQGanttTimeAxis::SetFirstSeparator(const char* text)
{
    CopyBoundedText(m_separators[0], kShortTextSize, text);
    m_remeasure = true;
}

void CLQGanttTimeAxis::SetSecondSeparator(const char* text)
{
    CopyBoundedText(m_separators[1], kShortTextSize, text);
    m_remeasure = true;
}

void CLQGanttTimeAxis::SetThirdSeparator(const char* text)
{
    CopyBoundedText(m_separators[2], kShortTextSize, text);
    m_remeasure = true;
}

void CLQGanttTimeAxis::SetWeekdayNames(const char* const names[7])
{
    if (names == nullptr)
        return;
    for (int i = 0; i < 7; ++i)
        if (names[i] != nullptr)
            CopyBoundedText(m_weekdayNames[i], kShortTextSize, names[i]);
    m_remeasure = true;
}

int CLQGanttTimeAxis::WeekdayOf(int64_t time)
{
    // 1970-01-01 was a Thursday.
    const int64_t weekday = (FloorDiv(time, kDay) + 4) % 7;
    return static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
}

bool CLQGanttTimeAxis::GetRange(int64_t minBegin, int64_t maxEnd, int64_t* start, int64_t* end)
{
    if (minBegin <= 0 || maxEnd <= 0)
        return false;
    const int64_t first = DayStart(Held(minBegin));
    const int64_t last = DayStart(Held(maxEnd));
    *start = first - WeekdayOf(first) * kDay;
    *end = last - WeekdayOf(last) * kDay + 6 * kDay;
    return true;
}

void CLQGanttTimeAxis::MeasureCells(IGPSurface& surface)
{
    if (!m_remeasure)
        return;
    m_remeasure = false;
    int size[2] = {0, 0};
    surface.MeasureText(m_weekdayNames[0], &m_font, size);
    m_cellWidth = size[0] < kSmallestMeasure ? kDefaultSide : size[0] + 3;
    m_cellHeight = size[1] < kSmallestMeasure ? kDefaultSide : size[1] + 3;
    char sample[80];
    FormatString(sample, sizeof(sample), "0000%s00%s00%s", m_separators[0], m_separators[1], m_separators[2]);
    int sampleSize[2] = {0, 0};
    surface.MeasureText(sample, &m_font, sampleSize);
    const int32_t labelCell = sampleSize[0] / (m_showWeekends ? 7 : 5) + 1;
    m_cellWidth = std::max(m_cellWidth, labelCell);
}

// See note [time axis].
int64_t CLQGanttTimeAxis::GetX(int64_t time, int32_t dayStart, int32_t dayEnd) const
{
    if (dayEnd <= dayStart) {
        dayStart = 0;
        dayEnd = 1440;
    }
    const int64_t span = int64_t{dayEnd} - dayStart;
    time = Held(time);
    const int64_t days = (time - m_axisStart) / kDay;
    const int64_t minutes = std::clamp<int64_t>((time - DayStart(time)) / 60 - dayStart, 0, span);
    int64_t x = minutes * m_cellWidth / span + days * m_cellWidth;
    if (!m_showWeekends) {
        const int64_t before = std::max<int64_t>(FloorDiv(time, kDay) - FloorDiv(m_axisStart, kDay), 0);
        const int64_t weekends = before / 7 * 2 + (before % 7 > 0 ? 1 : 0);
        x -= weekends * m_cellWidth;
    }
    return x;
}

int64_t CLQGanttTimeAxis::CountShownDays(int64_t minBegin, int64_t maxEnd, bool showWeekends)
{
    int64_t start = 0;
    int64_t end = 0;
    if (!GetRange(minBegin, maxEnd, &start, &end) || end < start)
        return 0;
    const int64_t days = (end - start) / kDay + 1;
    return showWeekends ? days : days - days / 7 * 2;
}

// One day of the header loop at column x; see DrawHeader.
void CLQGanttTimeAxis::DrawDay(IGPSurface& surface, const CGPRect& rect, int64_t day, int64_t x) const
{
    CGPHandierFor handier(surface);
    const int weekday = WeekdayOf(day);
    const int32_t cell = m_cellWidth;
    const int64_t row1 = int64_t{rect.top} + m_cellHeight;
    const int64_t row2 = row1 + m_cellHeight;
    CGPTextFormat format = kCentred;
    CGPFont font(m_font);
    format.font = &font;
    if (weekday == (m_showWeekends ? kSunday : kMonday)) {
        int year = 0;
        int month = 0;
        int date = 0;
        const int64_t labelRight = x + int64_t{m_showWeekends ? 7 : 5} * cell;
        if (TimeToDate(day, &year, &month, &date, true)) {
            char label[96];
            FormatString(label, sizeof(label), "%d%s%d%s%d%s", year, m_separators[0], month, m_separators[1],
                         date, m_separators[2]);
            const CGPRect labelRect(static_cast<int32_t>(x), rect.top, static_cast<int32_t>(labelRight),
                                    static_cast<int32_t>(row1));
            surface.DrawText(&labelRect, label, &format);
        }
        handier->DrawLine(static_cast<int32_t>(labelRight), rect.top, static_cast<int32_t>(labelRight),
                          static_cast<int32_t>(row1), m_lineColor);
    }
    if (m_showWeekends && IsWeekend(weekday))
        handier->FillRect(static_cast<int32_t>(x + 1), static_cast<int32_t>(row2),
                          static_cast<int32_t>(x + cell), rect.bottom, m_weekendFillColor);
    if (weekday == (m_showWeekends ? kSaturday : kFriday))
        handier->DrawLine(static_cast<int32_t>(x + cell), static_cast<int32_t>(row2),
                          static_cast<int32_t>(x + cell), rect.bottom, m_weekLineColor);
    if (!m_showWeekends && IsWeekend(weekday))
        return;
    const CGPRect nameRect(static_cast<int32_t>(x), static_cast<int32_t>(row1),
                           static_cast<int32_t>(x + cell), static_cast<int32_t>(row2));
    surface.DrawText(&nameRect, m_weekdayNames[weekday], &format);
    handier->DrawLine(static_cast<int32_t>(x + cell), static_cast<int32_t>(row1),
                      static_cast<int32_t>(x + cell), static_cast<int32_t>(row2), m_lineColor);
}

bool CLQGanttTimeAxis::DrawHeader(IGPSurface& surface, const CGPRect& rect, int64_t minBegin, int64_t maxEnd)
{
    int64_t end = 0;
    if (!GetRange(minBegin, maxEnd, &m_axisStart, &end))
        return false;
    MeasureCells(surface);
    const CGPRectList region(rect);
    GPClipToken* clip = surface.BeginClipRegion(&region, true);
    CGPHandierFor handier(surface);
    handier->DrawLine(rect.left, rect.top, rect.left, rect.bottom, m_lineColor);
    int64_t x = rect.left;
    for (int64_t day = m_axisStart; day <= end && x <= rect.right; day += kDay) {
        DrawDay(surface, rect, day, x);
        if (m_showWeekends || !IsWeekend(WeekdayOf(day)))
            x += m_cellWidth;
    }
    const int32_t row1 = static_cast<int32_t>(std::min<int64_t>(int64_t{rect.top} + m_cellHeight, INT32_MAX));
    handier->DrawLine(rect.left, row1, rect.right, row1, m_lineColor);
    surface.EndClip(clip);
    return true;
}
