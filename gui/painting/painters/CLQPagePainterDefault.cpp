/*
 * Paints a page as a filled rectangle with corner marks, a border and a two-pixel edge, from
 * sizes, margins and colours kept per page. Setters write either the defaults or the page's own
 * record; SetPropertyText parses its texts and ends in the same setters. Measure,
 * AdjustContentRect and Draw merge record and defaults through GetEffectiveValues on each call, so
 * a changed default reaches pages that have not set that value. Measure, AdjustContentRect and
 * Draw must agree on the two extra pixels at the right and bottom, because the edge is painted
 * there.
 */
#include "gui/painting/painters/CLQPagePainterDefault.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/LQColor.h"
#include "gui/painting/painters/CLQPainterArgs.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"

namespace {

// The values are given by position, so their order must follow PageValues: size, mark size,
// margins as left, top, right, bottom, then the border, back and angular line colours.
constexpr CLQPagePainterDefault::PageValues kDefaults = {
    {272, 192}, {24, 24}, {40, 32, 40, 32}, 0xFF120000, 0xFFFFFFFF, 0xFFAAAAAA,
};
// The start of a new record: its zeros fail IsSet and its colours equal kUnsetColor, so it
// overrides nothing until a setter writes to it.
constexpr CLQPagePainterDefault::PageValues kUnset = {
    {0, 0},
    {0, 0},
    {0, 0, 0, 0},
    CLQPagePainterDefault::kUnsetColor,
    CLQPagePainterDefault::kUnsetColor,
    CLQPagePainterDefault::kUnsetColor,
};

// Raises a length to the smallest value IsSet accepts. Both 0 and -5 are stored as 2, so a margin
// of 0 cannot be stored.
int32_t AtLeastTwo(int32_t value)
{
    return std::max(value, 2);
}

// One part above 1 is enough for the whole group. Store raises each part, so a group in a record
// is either all zeros or has no part below 2.
template <size_t N> bool IsSet(const int32_t (&parts)[N])
{
    return std::any_of(parts, parts + N, [](int32_t part) { return part > 1; });
}

template <size_t N> void Store(int32_t (&parts)[N], const int32_t (&values)[N])
{
    for (size_t i = 0; i < N; ++i)
        parts[i] = AtLeastTwo(values[i]);
}

// Takes the page's group whole or leaves out as it is, so a page's width is not paired with a
// default height.
template <size_t N> void Choose(int32_t (&out)[N], const int32_t (&own)[N])
{
    if (IsSet(own))
        std::copy(own, own + N, out);
}

// A decimal int (an optional minus and digits, within the 32-bit range) from text up to
// end; false for anything else.
bool ParseInt(const char* text, const char* end, int32_t& out)
{
    const bool negative = text < end && *text == '-';
    if (negative)
        ++text;
    // Catches an empty number and a lone minus, which the digit loop below would otherwise accept
    // as 0.
    if (text == end)
        return false;
    int64_t value = 0;
    for (; text < end; ++text) {
        if (*text < '0' || *text > '9')
            return false;
        value = value * 10 + (*text - '0');
        // One past INT32_MAX may pass here because -2147483648 needs it; the test after the sign
        // is applied refuses the positive 2147483648. Leaving early also keeps a long row of
        // digits from overflowing the 64-bit value.
        if (value > int64_t{INT32_MAX} + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Exactly N decimal ints separated by commas.
template <size_t N> bool ParseInts(const char* text, int32_t (&out)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const char* comma = std::strchr(text, ',');
        // The last number takes the whole rest of the text, so a surplus comma makes it fail:
        // "1,2,3" read as two numbers gives 1 and then the unreadable "2,3".
        const char* end = comma != nullptr && i + 1 < N ? comma : text + std::strlen(text);
        if (!ParseInt(text, end, out[i]))
            return false;
        // Without a comma, text stays on the terminating zero and the next number fails as empty.
        // By then out may hold earlier numbers, so it counts only when the result is true.
        text = *end == ',' ? end + 1 : end;
    }
    return true;
}

enum class PageField : uint8_t
{
    BorderColor,
    BackColor,
    AngularLineColor,
    Size,
    AngularLineSize,
    Margin,
};

struct PageProperty
{
    const char* name;
    PageField field;
};

// SetPropertyText compares full names, so the order of the entries does not matter. A new field
// also needs a case in the switch there.
const PageProperty kPageProperties[] = {
    {"angular_line_color", PageField::AngularLineColor},
    {"angular_line_size", PageField::AngularLineSize},
    {"back_color", PageField::BackColor},
    {"border_color", PageField::BorderColor},
    {"margin", PageField::Margin},
    {"size", PageField::Size},
};

// A mark from a corner along one axis, towards the start (leftward, upward) or the end
// (rightward, downward) of the page's span [start, end]; false when it has no length.
bool MarkSpan(int64_t corner, int64_t length, int64_t start, int64_t end, bool towardEnd, int64_t& from,
              int64_t& to)
{
    // Kept one pixel inside the start. With start 0 and corner 40, a length of 24 gives 16 to 40,
    // and a length of 60 is cut to 1 to 40.
    if (!towardEnd) {
        from = corner - length > start ? corner - length : start + 1;
        to = corner;
        return from < to;
    }
    // With end 272 and corner 232, a length of 24 gives 232 to 257, and a length of 60 is cut to
    // 232 to 272.
    const int64_t last = corner + length < end ? corner + length : end - 1;
    from = corner;
    to = last + 1;
    return corner < last;
}

// At each corner of the text area a horizontal and a vertical mark pointing away from the
// text, cut at the page's sides.
void DrawAngularMarks(const CGPHandierFor& handier, const CGPRect& page,
                      const CLQPagePainterDefault::PageValues& values)
{
    // With the default margins, a page from 0, 0 to 272, 192 has its corners at x 40 and 232 and y
    // 32 and 160. The sums are 64-bit so that extreme coordinates cannot overflow before the marks
    // are cut.
    const int64_t left = int64_t{page.left} + values.margins[0];
    const int64_t top = int64_t{page.top} + values.margins[1];
    const int64_t right = int64_t{page.right} - values.margins[2];
    const int64_t bottom = int64_t{page.bottom} - values.margins[3];
    const struct
    {
        int64_t x;
        int64_t y;
        bool rightward;
        bool downward;
    } corners[] = {{left, top, false, false},
                   {right, top, true, false},
                   {left, bottom, false, true},
                   {right, bottom, true, true}};
    const uint32_t color = values.angularLineColor;
    // The axes are tested separately, so a corner without room in one direction can still get its
    // other mark. MarkSpan writes from and to before it returns, so nothing carries over between
    // calls.
    for (const auto& corner : corners) {
        int64_t from = 0;
        int64_t to = 0;
        if (MarkSpan(corner.x, values.markSize[0], page.left, page.right, corner.rightward, from, to))
            handier->DrawLine(NarrowToInt32(from), NarrowToInt32(corner.y), NarrowToInt32(to),
                              NarrowToInt32(corner.y), color);
        if (MarkSpan(corner.y, values.markSize[1], page.top, page.bottom, corner.downward, from, to))
            handier->DrawLine(NarrowToInt32(corner.x), NarrowToInt32(from), NarrowToInt32(corner.x),
                              NarrowToInt32(to), color);
    }
}

// Two pixels of edge along the right and bottom of the page, starting two pixels in.
void DrawDropEdge(const CGPHandierFor& handier, const CGPRect& page, uint32_t color)
{
    // For a page ending at 272, 192 the vertical lines lie at x 272 and 273 and the horizontal
    // ones at y 192 and 193, the pixels Draw holds back from its rectangle. Starting two pixels in
    // sets the edge off down and to the right.
    const int32_t l2 = NarrowToInt32(int64_t{page.left} + 2);
    const int32_t t2 = NarrowToInt32(int64_t{page.top} + 2);
    const int32_t r1 = NarrowToInt32(int64_t{page.right} + 1);
    const int32_t b1 = NarrowToInt32(int64_t{page.bottom} + 1);
    handier->DrawLine(page.right, t2, page.right, page.bottom, color);
    handier->DrawLine(r1, t2, r1, b1, color);
    handier->DrawLine(l2, page.bottom, r1, page.bottom, color);
    handier->DrawLine(l2, b1, r1, b1, color);
}

} // namespace

CLQPagePainterDefault::CLQPagePainterDefault() : CLQPainterImpl("page", "page"), m_defaults(kDefaults) {}

CLQPagePainterDefault::~CLQPagePainterDefault() = default;

// Records are made only here. The page setters skip a null result, so a page out of range or a
// failed allocation leaves the settings unchanged.
CLQPagePainterDefault::PageValues* CLQPagePainterDefault::RecordFor(int32_t page)
{
    if (page < 0 || page >= kPageSlots)
        return nullptr;
    std::unique_ptr<PageValues>& slot = m_pages[page];
    // Copied from kUnset and not from the defaults, so that setting one value leaves the page's
    // other values following later changes of the defaults.
    if (slot == nullptr)
        slot.reset(new (std::nothrow) PageValues(kUnset));
    return slot.get();
}

// Makes no record, so measuring or drawing a page that was never set allocates none.
const CLQPagePainterDefault::PageValues* CLQPagePainterDefault::GetPageRecord(int32_t page) const
{
    return page >= 0 && page < kPageSlots ? m_pages[page].get() : nullptr;
}

// Lays the page's set values over a copy of the defaults. A page given only a size of 100 by 50
// gets that size with the default marks, margins and colours; a page out of range gets the
// defaults alone.
CLQPagePainterDefault::PageValues CLQPagePainterDefault::GetEffectiveValues(int32_t page) const
{
    PageValues values = m_defaults;
    const PageValues* own = GetPageRecord(page);
    if (own == nullptr)
        return values;
    Choose(values.size, own->size);
    Choose(values.markSize, own->markSize);
    Choose(values.margins, own->margins);
    // Colours are not clamped as lengths are, so one reserved value marks them unset. A page given
    // exactly kUnsetColor shows the default colour.
    for (auto color : {&PageValues::borderColor, &PageValues::backColor, &PageValues::angularLineColor})
        if (own->*color != kUnsetColor)
            values.*color = own->*color;
    return values;
}

void CLQPagePainterDefault::SetBorderColor(int32_t page, uint32_t color)
{
    if (PageValues* record = RecordFor(page))
        record->borderColor = color;
}

void CLQPagePainterDefault::SetBackColor(int32_t page, uint32_t color)
{
    if (PageValues* record = RecordFor(page))
        record->backColor = color;
}

void CLQPagePainterDefault::SetAngularLineColor(int32_t page, uint32_t color)
{
    if (PageValues* record = RecordFor(page))
        record->angularLineColor = color;
}

void CLQPagePainterDefault::SetPageSize(int32_t page, int32_t width, int32_t height)
{
    if (PageValues* record = RecordFor(page))
        Store(record->size, {width, height});
}

// The defaults are raised to 2 as well. Pages without a size of their own take the new one the
// next time they are measured or drawn.
void CLQPagePainterDefault::SetDefaultPageSize(int32_t width, int32_t height)
{
    Store(m_defaults.size, {width, height});
}

void CLQPagePainterDefault::SetAngularMarkSize(int32_t page, int32_t width, int32_t height)
{
    if (PageValues* record = RecordFor(page))
        Store(record->markSize, {width, height});
}

void CLQPagePainterDefault::SetDefaultAngularMarkSize(int32_t width, int32_t height)
{
    Store(m_defaults.markSize, {width, height});
}

// DrawAngularMarks and AdjustContentRect index the margins as 0 left, 1 top, 2 right and 3 bottom,
// so this order must stay.
void CLQPagePainterDefault::SetMargins(int32_t page, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (PageValues* record = RecordFor(page))
        Store(record->margins, {left, top, right, bottom});
}

void CLQPagePainterDefault::SetDefaultMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Store(m_defaults.margins, {left, top, right, bottom});
}

// "name" sets the default, "name:page" that page's value. The name is compared from a
// bounded copy, so the caller's texts stay as they are.
void CLQPagePainterDefault::SetPropertyText(const char* name, const char* text)
{
    if (name == nullptr || text == nullptr)
        return;
    const char* colon = std::strchr(name, ':');
    const size_t nameLength = colon != nullptr ? static_cast<size_t>(colon - name) : std::strlen(name);
    const PageProperty* property = nullptr;
    // Length and characters must both match: "size:3" finds "size" by its first four characters,
    // while "siz" finds nothing.
    for (const PageProperty& candidate : kPageProperties)
        if (std::strlen(candidate.name) == nameLength && std::strncmp(candidate.name, name, nameLength) == 0)
            property = &candidate;
    int32_t page = -1;
    // After a colon the rest of the name must be a number, so "size:" and "size:3x" change
    // nothing.
    if (property == nullptr || (colon != nullptr && !ParseInt(colon + 1, colon + std::strlen(colon), page)))
        return;
    const bool perPage = colon != nullptr;
    if (perPage && (page < 0 || page >= kPageSlots))
        return;
    int32_t pair[2];
    int32_t four[4];
    uint32_t color = 0;
    switch (property->field) {
    case PageField::BorderColor:
    case PageField::BackColor:
    case PageField::AngularLineColor:
        // 0 is what the colour reader answers for text it cannot read.
        color = ParseColorText(text, 0);
        if (color == 0)
            return;
        if (property->field == PageField::BorderColor)
            perPage ? SetBorderColor(page, color) : SetDefaultBorderColor(color);
        else if (property->field == PageField::BackColor)
            perPage ? SetBackColor(page, color) : SetDefaultBackColor(color);
        else
            perPage ? SetAngularLineColor(page, color) : SetDefaultAngularLineColor(color);
        return;
    case PageField::Size:
    case PageField::AngularLineSize:
        // The whole text is parsed before a setter is called, so a bad second number does not
        // leave half a change.
        if (!ParseInts(text, pair))
            return;
        if (property->field == PageField::Size)
            perPage ? SetPageSize(page, pair[0], pair[1]) : SetDefaultPageSize(pair[0], pair[1]);
        else
            perPage ? SetAngularMarkSize(page, pair[0], pair[1])
                    : SetDefaultAngularMarkSize(pair[0], pair[1]);
        return;
    case PageField::Margin:
        if (!ParseInts(text, four))
            return;
        perPage ? SetMargins(page, four[0], four[1], four[2], four[3])
                : SetDefaultMargins(four[0], four[1], four[2], four[3]);
        return;
    }
}

// The page number travels in the context's item, which points to an int.
void CLQPagePainterDefault::Measure(IGPSurface*, int* width, int* height, PainterContext* context)
{
    // Without a context or item this is page 0. Draw takes its page from "page_no" instead, so the
    // caller must give both the same number for the measured size to fit.
    const int32_t page =
        context != nullptr && context->item != nullptr ? *static_cast<int*>(context->item) : 0;
    const PageValues values = GetEffectiveValues(page);
    // The 2 makes room for the drop edge: the default 272 by 192 is reported as 274 by 194. Either
    // output may be null.
    if (width != nullptr)
        *width = NarrowToInt32(int64_t{values.size[0]} + 2);
    if (height != nullptr)
        *height = NarrowToInt32(int64_t{values.size[1]} + 2);
}

void CLQPagePainterDefault::AdjustContentRect(IGPSurface*, IGPWidget*, CGPRect* rect, int page,
                                              PainterContext*)
{
    if (rect == nullptr)
        return;
    const PageValues values = GetEffectiveValues(page);
    // Left and top step one pixel past the margin; right and bottom also give up the two edge
    // pixels. With the default margins 0, 0, 274, 194 becomes 41, 33, 232, 160, whose right and
    // bottom meet the corners of the marks.
    rect->left = NarrowToInt32(int64_t{rect->left} + values.margins[0] + 1);
    rect->top = NarrowToInt32(int64_t{rect->top} + values.margins[1] + 1);
    rect->right = NarrowToInt32(int64_t{rect->right} - values.margins[2] - 2);
    rect->bottom = NarrowToInt32(int64_t{rect->bottom} - values.margins[3] - 2);
}

void CLQPagePainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr)
        return;
    const CLQPainterArgs args(context);
    if (args.GetBool("cover"))
        return;
    const PageValues values = GetEffectiveValues(args.GetInt("page_no"));
    // The page proper ends two pixels early, which undoes the 2 added by Measure and leaves those
    // pixels to DrawDropEdge.
    const CGPRect page(rect->left, rect->top, NarrowToInt32(int64_t{rect->right} - 2),
                       NarrowToInt32(int64_t{rect->bottom} - 2));
    CGPHandierFor handier(*surface);
    // The fill has to come first, since it would paint over the marks and the border.
    handier->FillRect(page, values.backColor);
    DrawAngularMarks(handier, page, values);
    CGPPen pen;
    pen.Set(1, 1, values.borderColor, 0);
    surface->DrawRect(page.left, page.top, page.right, page.bottom, &pen);
    DrawDropEdge(handier, page, values.borderColor);
}
