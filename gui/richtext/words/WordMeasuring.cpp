// The measure steps of the character elements.

#include <cctype>
#include <cstring>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/richtext/states/CExPasswordStack.h"
#include "gui/richtext/states/CExTabState.h"
#include "gui/richtext/words/CExGlyphFormat.h"
#include "gui/richtext/words/GlyphRules.h"

// note [measure protocol]
// The pass clears its element-measured flag before each element; a step does its
// one-time work only while the flag is clear and then sets it. A dimensioned element that
// the pass hides (a collapsed section or paragraph, or the element's own visibility) is
// reset to no size. Otherwise, when the pass asks for a full remeasure or the element has
// no width yet, it measures itself, takes the letter spacing (none for the first element
// after a row header, none while the interval is paused) and its vertical shift. It then
// reports width, height, descent, raise and lower, and a visible element lets the pass
// note the current font for its row.

// note [final word steps]
// Words and blanks are nearly every element of a text, and both classes are final. Their
// measure step is the common one (MeasureDimension and MeasureGlyph) written once as a
// template over the class: with the class known no step is a virtual call, and the pass
// font's show style is read once. Each step answers what the virtual one answers for the
// class: a word has no gap after it, a blank's BeginCaps changes nothing, and a word's
// BeginCaps changes the size only under small capitals, so it is asked only then. Their
// draw step (CExTextWordBase::DrawFinal in WordDrawing.cpp) does the same for the plain
// faces outside the selection and the piece batches, which go straight from DrawFace to
// DrawGlyph; any other glyph takes the common draw step once the style is read.

// note [measuring runs]
// A run of plain characters measures in one loop. What their steps read from the pass and
// its font (the font's format, whether the pass shows the text, an open password mask, a
// full remeasure) changes only at other elements, so it is read once; a plain format also
// fixes each glyph's size, a blank's gap and the shift. The one thing that changes inside a
// run is the letter spacing: a character's step takes it only after content in the row, and
// every visible character is content, so the first character of the run is spaced as the
// pass says and every later one is spaced. A character whose kept width stands keeps it, as
// its step would. Of what the steps tell the pass only the row's content is noted: the pass's
// metrics, counters and watchers belong to the steps that take the characters into rows,
// which read the sizes from the characters' fields. A run in any other format, or in a pass
// that hides or masks, is left to the steps.

namespace {

// MetricsOf for the pass font, whose current metrics it answers without a call.
GlyphMetrics PassFontMetrics(IGPSurface* surface, CGPFont4Edit* font)
{
    if (font->IsMetricsStale())
        return MetricsOf(surface, font);
    return GlyphMetrics{font->GetCachedAverageWidth(), font->GetCachedHeight(), font->GetCachedDescent()};
}

CExTextPassword* OpenPasswordMask(CEtCalcInfo* pass)
{
    CExPasswordStack* masks = pass->FindPasswordStack();
    return masks != nullptr ? masks->GetTop() : nullptr;
}

// The glyph's advance and height in the pass font; 0, 0 without a surface.
void MeasureGlyphText(IGPSurface* surface, const char* text, CEtCalcInfo* pass, int32_t* size)
{
    MeasureGlyphAdvance(surface, text, pass->m_font, size);
}

// CExTextWord::MeasureText: an open password mask measures instead; capitals and
// equal-width cells apply.
void MeasureWordFace(CExTextWord& word, IGPSurface* surface, CEtCalcInfo* pass, int style,
                     int32_t averageWidth, int32_t* size)
{
    if (CExTextPassword* mask = OpenPasswordMask(pass); mask != nullptr) {
        CGPPoint point(size[0], size[1]);
        mask->MeasureMask(surface, pass, &point);
        size[0] = point.x;
        size[1] = point.y;
    } else if (char capital[2] = {}; CapitalIn(style, word.GetBytes(), capital)) {
        MeasureGlyphText(surface, capital, pass, size);
    } else {
        MeasureGlyphText(surface, style == kShowPassword ? "A" : word.GetBytes(), pass, size);
    }
    if (!pass->m_font->IsAequilate())
        return;
    CExTextInstance* pool = GetTextInstance();
    CExTextFewInfo* natural = pool != nullptr ? pool->GetFewInfo() : nullptr;
    if (size[0] < averageWidth) {
        if (natural != nullptr)
            natural->Set(&word, size[0]);
        size[0] = averageWidth;
    } else if (natural != nullptr) {
        natural->Forget(&word);
    }
}

void MeasureFinalFace(CExTextWord& word, IGPSurface* surface, CEtCalcInfo* pass, int style,
                      int32_t averageWidth, int32_t* size)
{
    MeasureWordFace(word, surface, pass, style, averageWidth, size);
}

// CExTextWordBase::MeasureText.
void MeasureFinalFace(CExTextWordBlank& blank, IGPSurface* surface, CEtCalcInfo* pass, int style, int32_t,
                      int32_t* size)
{
    MeasureGlyphText(surface, style == kShowPassword ? "A" : blank.GetGlyphText(), pass, size);
}

int32_t FinalGapAfter(CExTextWord&, const CGPFont*, int)
{
    return 0;
}

int32_t FinalGapAfter(CExTextWordBlank&, const CGPFont* font, int style)
{
    return CExTextWordBlank::GapAfterIn(font, style);
}

// What MeasureFinalFace measures and FinalGapAfter adds in a plain format (see note [glyph
// formats]); a word under a password mask measures otherwise.
bool IsFormatFace(CExTextWord&, CEtCalcInfo* pass)
{
    return OpenPasswordMask(pass) == nullptr;
}

bool IsFormatFace(CExTextWordBlank&, CEtCalcInfo*)
{
    return true;
}

// The key and the text of the glyph in a plain format.
uint32_t FormatFaceKey(CExTextWord& word, const char** text)
{
    *text = word.GetBytes();
    uint32_t key = 0;
    std::memcpy(&key, word.GetBytes(), sizeof(key)); // the bytes after the first 0 are 0
    return key;
}

uint32_t FormatFaceKey(CExTextWordBlank&, const char** text)
{
    static constexpr char kBytes[4] = {' ', '\0', '\0', '\0'};
    *text = " ";
    uint32_t key = 0;
    std::memcpy(&key, kBytes, sizeof(key));
    return key;
}

int32_t FormatGapAfter(CExTextWord&, const CExGlyphFormat&)
{
    return 0;
}

int32_t FormatGapAfter(CExTextWordBlank&, const CExGlyphFormat& format)
{
    return format.GetBlankGap();
}

// MeasureFinalGlyph and the report with what the font decides read once per format; false
// when the font's format or the pass asks for the whole step.
template <typename Word> bool MeasureInFormat(Word& word, IGPSurface* surface, CEtCalcInfo* pass)
{
    CExGlyphFormat* format = pass->FindGlyphFormat();
    if (format == nullptr)
        format = pass->GetGlyphFormat();
    CGPFont4Edit* font = pass->m_font;
    if (format == nullptr || (!format->IsPlainFor(surface, font) && !format->Take(surface, font)) ||
        !IsFormatFace(word, pass))
        return false;
    const char* text = nullptr;
    const uint32_t key = FormatFaceKey(word, &text);
    CExGlyphFormat::Glyph& glyph = format->Measure(surface, key, text, font);
    const bool spaced = pass->m_rowHasContent != 0 && pass->m_intervalPaused == 0;
    word.SetPackedGlyph(glyph.width + FormatGapAfter(word, *format), glyph.heightAndDescent,
                        format->GetShiftAndSpacing(spaced));
    if (!glyph.reported) {
        // The spacing and the gap after change only the width.
        glyph.height = static_cast<uint16_t>(word.GetUnshiftedHeight(word.GetBoxHeight()));
        glyph.descent = static_cast<uint16_t>(word.GetBoxDescent());
        glyph.raise = static_cast<uint16_t>(word.GetRaise());
        glyph.lower = static_cast<uint16_t>(word.GetLower());
        glyph.reported = true;
    }
    pass->m_width = static_cast<uint16_t>(word.GetAdvance());
    pass->m_height = glyph.height;
    pass->m_descent = glyph.descent;
    pass->m_raise = glyph.raise;
    pass->m_lower = glyph.lower;
    return true;
}

// MeasureGlyph, the spacing and the shift with a surface and a font.
template <typename Word> void MeasureFinalGlyph(Word& word, IGPSurface* surface, CEtCalcInfo* pass)
{
    CGPFont4Edit* font = pass->m_font;
    const int style = font->GetShowStyle();
    const int32_t old = style == kShowSmallCaps ? word.BeginCaps(font, nullptr) : 0;
    const GlyphMetrics metrics = PassFontMetrics(surface, font);
    int32_t size[2] = {0, 0};
    MeasureFinalFace(word, surface, pass, style, metrics.averageWidth, size);
    if (old != 0)
        font->SetSize(static_cast<uint8_t>(old));
    const bool spaced = pass->m_rowHasContent != 0 && pass->m_intervalPaused == 0;
    word.SetGlyph(size[0] + FinalGapAfter(word, font, style), size[1],
                  metrics.descent >= 1 ? metrics.descent : 0, spaced ? font->GetEffectiveInterval() : 0,
                  VerticalShiftOf(font));
}

// The steps without a surface or a font: no size, but the spacing and the shift.
template <typename Word> void MeasureFinalSpacing(Word& word, CEtCalcInfo* pass)
{
    CGPFont4Edit* font = pass->m_font;
    const bool spaced = pass->m_rowHasContent != 0 && pass->m_intervalPaused == 0 && font != nullptr;
    word.SetInterval(spaced ? font->GetEffectiveInterval() : 0);
    word.SetShift(VerticalShiftOf(font));
}

template <typename Word> void MeasureFinal(Word& word, IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    const bool visible = pass->IsShown() && word.IsVisible(pass);
    bool reported = false; // by the step in a known format
    if (!visible) {
        word.ResetDimension();
    } else if (pass->m_elementMeasured == 0 && (pass->m_remeasure != 0 || word.GetBoxWidth() == 0)) {
        if (surface == nullptr || pass->m_font == nullptr)
            MeasureFinalSpacing(word, pass);
        else if (!MeasureInFormat(word, surface, pass))
            MeasureFinalGlyph(word, surface, pass);
        else
            reported = true;
    }
    if (!reported) {
        // MakeReport and Report: read from packed fields of 12 bits at most, every value fits
        // the pass's fields as Report would cut it.
        pass->m_width = static_cast<uint16_t>(word.GetWidth());
        pass->m_height =
            static_cast<uint16_t>(word.FillsRowHeight() ? 1 : word.GetUnshiftedHeight(word.GetHeight()));
        pass->m_descent = static_cast<uint16_t>(word.GetDescent());
        pass->m_raise = static_cast<uint16_t>(word.GetRaise());
        pass->m_lower = static_cast<uint16_t>(word.GetLower());
    }
    pass->m_elementMeasured = 1;
    if (visible) {
        pass->m_rowHasContent = 1;
        if (pass->IsWatchingElements())
            pass->AfterVisibleElement(surface, &word);
    }
}

} // namespace

void CExTextWordBase::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    MeasureDimension(surface, pass);
}

void CExTextWord::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    MeasureFinal(*this, surface, pass);
}

void CExTextWordBlank::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    MeasureFinal(*this, surface, pass);
}

void CExTextWordBase::MeasureDimension(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    const bool visible = pass->IsShown() && IsVisible(pass);
    if (!visible) {
        ResetDimension();
    } else if (pass->m_elementMeasured == 0 && (pass->m_remeasure != 0 || GetBoxWidth() == 0)) {
        MeasureGlyph(surface, pass);
        const bool spaced =
            pass->m_rowHasContent != 0 && pass->m_intervalPaused == 0 && pass->m_font != nullptr;
        SetInterval(spaced ? pass->m_font->GetEffectiveInterval() : 0);
        SetShift(VerticalShiftOf(pass->m_font));
    }
    const Report report = MakeReport();
    pass->Report(report.width, report.height, report.descent, report.raise, report.lower);
    pass->m_elementMeasured = 1;
    if (visible) {
        pass->m_rowHasContent = 1;
        pass->AfterVisibleElement(surface, this);
    }
}

void CExTextWordBase::MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass)
{
    CGPFont4Edit* font = pass->m_font;
    if (surface == nullptr || font == nullptr)
        return;
    const int32_t old = BeginCaps(font, nullptr);
    const GlyphMetrics metrics = MetricsOf(surface, font);
    CGPPoint size(0, 0);
    MeasureText(surface, pass, metrics.averageWidth, &size);
    if (old != 0)
        font->SetSize(static_cast<uint8_t>(old));
    SetSize(size.x + GetGapAfter(font), size.y, metrics.descent >= 1 ? metrics.descent : 0);
}

void CExTextWordBase::MeasureText(IGPSurface* surface, CEtCalcInfo* pass, int32_t, CGPPoint* size)
{
    const CGPFont* font = pass->m_font;
    const char* text = font->GetShowStyle() == kShowPassword ? "A" : GetGlyphText();
    MeasureInto(surface, text, font, size);
}

void CExTextWord::MeasureText(IGPSurface* surface, CEtCalcInfo* pass, int32_t averageWidth, CGPPoint* size)
{
    int32_t measured[2] = {size->x, size->y};
    MeasureWordFace(*this, surface, pass, pass->m_font->GetShowStyle(), averageWidth, measured);
    size->Set(measured[0], measured[1]);
}

void CExTextWordTab::MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass)
{
    CExTextWordBase::MeasureGlyph(surface, pass);
    CExTabState* tabs = pass->GetTabState();
    if (tabs == nullptr || surface == nullptr || pass->m_font == nullptr)
        return;
    const int32_t width = tabs->GetWidthFor(MetricsOf(surface, pass->m_font).averageWidth);
    SetBoxWidth(width);
    SetBoxWidth(tabs->NextStop(this, width, pass->m_tabRunWidth, &pass->m_penX));
    m_centreStop = tabs->GetMode() == CExTabState::kCentre ? width : 0;
}

void CExTextWordCr::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    MeasureDimension(surface, pass);
    if (pass == nullptr || pass->m_showReturnMarks != 0)
        return;
    SetBoxWidth(0);
    pass->m_width = 0;
}

void CExTextHiChar::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    if (surface != nullptr && pass->m_font != nullptr && (pass->m_remeasure != 0 || GetBoxWidth() == 0)) {
        int size[2] = {0, 0};
        surface->MeasureChar(static_cast<char>(m_byte), pass->m_font, size);
        const int descent = MetricsOf(surface, pass->m_font).descent;
        SetSize(size[0], size[1], descent >= 1 ? descent : 0);
    }
    pass->Report(GetWidth(), GetHeight(), GetDescent(), 0, 0);
    pass->m_elementMeasured = 1;
}

CSGPEntity* MeasureCharacterRun(IGPSurface* surface, CEtCalcInfo* pass, CSGPEntity* first, CSGPEntity* end)
{
    if (surface == nullptr || pass == nullptr || pass->m_font == nullptr || !pass->IsShown() ||
        OpenPasswordMask(pass) != nullptr)
        return first;
    CExGlyphFormat* format = pass->GetGlyphFormat();
    CGPFont4Edit* font = pass->m_font;
    if (format == nullptr || (!format->IsPlainFor(surface, font) && !format->Take(surface, font)))
        return first;
    const bool all = pass->m_remeasure != 0;
    const uint32_t spaced = format->GetShiftAndSpacing(pass->m_intervalPaused == 0);
    uint32_t shiftAndSpacing =
        format->GetShiftAndSpacing(pass->m_rowHasContent != 0 && pass->m_intervalPaused == 0);
    const int32_t blankGap = format->GetBlankGap();
    CSGPEntity* entity = first;
    for (; entity != end; entity = entity->GetNext()) {
        auto* element = static_cast<CExTextElement*>(entity);
        const uint32_t traits = element->GetStoredPlainTraits();
        if (traits == 0)
            break;
        auto* glyph = static_cast<CExTextWordBase*>(element);
        if (all || glyph->GetBoxWidth() == 0) {
            if ((traits & (1U << kExTraitBlank)) != 0) {
                const char* text = nullptr;
                const uint32_t key = FormatFaceKey(*static_cast<CExTextWordBlank*>(element), &text);
                const CExGlyphFormat::Glyph& size = format->Measure(surface, key, text, font);
                glyph->SetPackedGlyph(size.width + blankGap, size.heightAndDescent, shiftAndSpacing);
            } else {
                auto* word = static_cast<CExTextWord*>(element);
                const char* text = nullptr;
                const uint32_t key = FormatFaceKey(*word, &text);
                const CExGlyphFormat::Glyph& size = format->Measure(surface, key, text, font);
                glyph->SetPackedGlyph(size.width, size.heightAndDescent, shiftAndSpacing);
            }
        }
        shiftAndSpacing = spaced;
    }
    if (entity != first)
        pass->m_rowHasContent = 1;
    return entity;
}
