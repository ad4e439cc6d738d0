#include "gui/layouts/text/wordbox/CLQWordbox.h"

#include <algorithm>
#include <climits>
#include <new>

#include "GP/CGPTextFormat.h"
#include "GP/IGPStyleSheetStack.h"
#include "GP/IGPSurface.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/CArrangeBreakPointProxy.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/arrange/WidgetTextRange.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [word box]
// Positions count characters (UTF-8 code points), so a part never splits a sequence.
// The part a context's range selects (start and end each optional):
//   start > 0, end >= 1   start .. end (empty when end <= start)
//   start > 0, no end     start .. the end of the text
//   no start, end >= 1    0 .. end
//   neither               empty
// An end below 1 counts as none, a start below 1 as none; both are clamped to the text,
// so a start past the end gives the empty part. Without a range the whole text is used.
//
// The character hit (axis, origin, point) answers the number n of whole characters
// before the point, when n > 0:
//   1. no text, option 12 clear, or the point at or past origin + the cached size of the
//      axis (the width for axis 0, the height for axis 1): no hit;
//   2. n is estimated as (point - origin) / (size / length) - 1, clamped to the text;
//   3. n steps back while the extent of its n characters ends after the point, then
//      forward while the extent of n + 1 characters still ends at or before it;
//   4. n > 0: the receiver takes n and the cached size is dropped.
// The estimate only saves measuring; the steps make the answer exact for irregular
// widths. Both bounds of axis 1 use the cached height, so a point below the text never
// hits.

namespace {

// The byte offset of the character position (clamped to the text).
size_t WordboxByteOffset(const std::string& text, int32_t position)
{
    size_t offset = 0;
    for (int32_t seen = 0; offset < text.size(); ++offset) {
        if ((static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            continue;
        if (seen++ == position)
            return offset;
    }
    return text.size();
}

int32_t WordboxCharacterCount(const std::string& text)
{
    int64_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

} // namespace

CLQWordbox::CLQWordbox(CLQWordbox& source, uint32_t initialCount)
    : CLQWidgetRect(source, initialCount), m_text(source.m_text), m_hasText(source.m_hasText),
      m_length(source.m_length)
{
}

IQXVObject* CLQWordbox::Clone(uint32_t)
{
    return new (std::nothrow) CLQWordbox(*this, 1);
}

void CLQWordbox::SetText(const char* text)
{
    m_hasText = text != nullptr;
    m_text = text != nullptr ? text : "";
    m_length = WordboxCharacterCount(m_text);
    DropSizeCache(false);
}

const char* CLQWordbox::TextPart(const WidgetTextRange* range, std::string* scratch) const
{
    if (range == nullptr)
        return m_text.c_str();
    const int32_t start =
        range->start != nullptr && *range->start > 0 ? std::min(*range->start, m_length) : 0;
    int32_t end = range->end != nullptr && *range->end >= 1 ? std::min(*range->end, m_length) : -1;
    if (end < 0)
        end = start > 0 ? m_length : 0;
    if (end <= start)
        return "";
    const size_t first = WordboxByteOffset(m_text, start);
    scratch->assign(m_text, first, WordboxByteOffset(m_text, end) - first);
    return scratch->c_str();
}

void CLQWordbox::PrepareFont(CGPFont* font, WidgetStateRecord* state, const uint8_t scale[2])
{
    if (CGPFont* own = GetFont())
        font->CopyFrom(own);
    if (state != nullptr && state->styleSheets != nullptr)
        state->styleSheets->ApplyFontStyles(state, font, nullptr);
    const uint8_t smaller = std::min(scale[0], scale[1]);
    font->SetScaleX(smaller);
    font->SetScaleY(smaller);
}

bool CLQWordbox::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    static constexpr uint8_t kNaturalScale[2] = {100, 100};
    CGPFont font;
    PrepareFont(&font, context != nullptr ? context->state : nullptr,
                context != nullptr ? context->scale : kNaturalScale);
    IGPSurface* measurer =
        context != nullptr && context->surface != nullptr ? context->surface : GetDefaultMeasurer();
    int size[2] = {0, 0};
    if (measurer != nullptr) {
        std::string scratch;
        measurer->MeasureText(TextPart(context != nullptr ? context->textRange : nullptr, &scratch), &font,
                              size);
    }
    if (width != nullptr)
        *width = size[0];
    if (height != nullptr)
        *height = size[1];
    return true;
}

// While a wrapping layout's trial binds its break points, the size a widget measured is
// kept in the current break point instead of the cache (see CLQWidgetRect::MeasureSize):
// the pass answers that size then, as the trial measured it.
CGPPoint CLQWordbox::ArrangedSize(ArrangeContext* context)
{
    CArrangeBreakPointProxy* breakPoints = context != nullptr ? context->breakPoints : nullptr;
    ArrangeBreakPointRecord* entry = breakPoints != nullptr ? breakPoints->GetCurrent() : nullptr;
    if (entry != nullptr && !entry->measured.IsUnset())
        return entry->measured;
    return CGPPoint(CachedWidth(), CachedHeight());
}

int32_t CLQWordbox::OnHorzArrange(const CGPRect*, ArrangeContext* context, ArrangeContext*)
{
    return std::max(ArrangedSize(context).x, 0);
}

int32_t CLQWordbox::OnVertArrange(const CGPRect*, ArrangeContext* context, ArrangeContext*)
{
    return std::max(ArrangedSize(context).y, 0);
}

bool CLQWordbox::OnDrawChildren(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context)
{
    if (surface == nullptr || rect == nullptr || context == nullptr || TakeContentMode(context))
        return false;
    CGPFont font;
    PrepareFont(&font, &context->state, context->scale);
    CGPTextFormat format{};
    format.singleLine = 1;
    // Centred on both axes without a seat to say otherwise.
    format.horizontalAlign = 2;
    format.verticalAlign = 2;
    if (IGPWidgetSeatImpl* seat = GetSeat(false)) {
        format.horizontalAlign = static_cast<int8_t>(seat->GetAlign(true));
        format.verticalAlign = static_cast<int8_t>(seat->GetAlign(false));
    }
    format.font = &font;
    std::string scratch;
    surface->DrawText(rect, TextPart(context->textRange, &scratch), &format);
    return true;
}

int32_t CLQWordbox::PrefixExtent(IGPSurface* measurer, const CGPFont* font, int32_t count, uint8_t axis) const
{
    const std::string prefix = m_text.substr(0, WordboxByteOffset(m_text, count));
    int size[2] = {0, 0};
    measurer->MeasureText(prefix.c_str(), font, size);
    return size[axis == 0 ? 0 : 1];
}

// See note [word box].
bool CLQWordbox::HitCharacter(const WordboxHit* hit, int32_t* boundary)
{
    if (hit == nullptr || m_length == 0 || !GetOption12())
        return false;
    IGPSurface* measurer = GetDefaultMeasurer();
    if (measurer == nullptr)
        return false;
    if (HasNoCachedSize())
        MeasureSize(nullptr, nullptr, nullptr);
    const int64_t size = hit->axis == 0 ? CachedWidth() : CachedHeight();
    const int64_t offset = int64_t{hit->point} - hit->origin;
    if (offset >= size)
        return false;
    const int64_t perCharacter = std::max<int64_t>(size / m_length, 1);
    int32_t n = static_cast<int32_t>(std::clamp<int64_t>(offset / perCharacter - 1, 0, m_length - 1));
    static constexpr uint8_t kNaturalScale[2] = {100, 100};
    CGPFont font;
    PrepareFont(&font, nullptr, kNaturalScale);
    while (n > 0 && PrefixExtent(measurer, &font, n, hit->axis) > offset)
        --n;
    while (n < m_length && PrefixExtent(measurer, &font, n + 1, hit->axis) <= offset)
        ++n;
    if (n <= 0)
        return false;
    if (boundary != nullptr)
        *boundary = n;
    DropSizeCache(false);
    return true;
}

CLQWordboxWithFont::CLQWordboxWithFont(CLQWordboxWithFont& source, uint32_t initialCount)
    : CLQWordbox(source, initialCount), m_font(source.m_font != nullptr ? source.m_font->Clone() : nullptr)
{
}

CLQWordboxWithFont::CLQWordboxWithFont(uint32_t initialCount) : CLQWordbox(initialCount) {}

CLQWordboxWithFont::~CLQWordboxWithFont() = default;

IQXVObject* CLQWordboxWithFont::Clone(uint32_t)
{
    return new (std::nothrow) CLQWordboxWithFont(*this, 1);
}

CGPFont* CLQWordboxWithFont::GetFont()
{
    if (m_font == nullptr)
        m_font.reset(new (std::nothrow) CGPFont);
    return m_font.get();
}
