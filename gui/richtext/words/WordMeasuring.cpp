// The measure steps of the character elements.

#include <cctype>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/registry/CExTextInstance.h"
#include "gui/richtext/states/CExPasswordStack.h"
#include "gui/richtext/states/CExTabState.h"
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

void CExTextWordBase::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    MeasureDimension(surface, pass);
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
    CGPFont4Edit* font = pass->m_font;
    CExPasswordStack* masks = pass->FindPasswordStack();
    if (CExTextPassword* mask = masks != nullptr ? masks->GetTop() : nullptr; mask != nullptr) {
        mask->MeasureMask(surface, pass, size);
    } else if (char capital[2] = {}; CapitalOf(font, m_bytes, capital)) {
        MeasureInto(surface, capital, font, size);
    } else {
        CExTextWordBase::MeasureText(surface, pass, averageWidth, size);
    }
    if (!font->IsAequilate())
        return;
    CExTextInstance* pool = GetTextInstance();
    CExTextFewInfo* natural = pool != nullptr ? pool->GetFewInfo() : nullptr;
    if (size->x < averageWidth) {
        if (natural != nullptr)
            natural->Set(this, size->x);
        size->x = averageWidth;
    } else if (natural != nullptr) {
        natural->Forget(this);
    }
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
