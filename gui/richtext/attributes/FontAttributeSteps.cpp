// The measure and draw steps of the font attribute elements and of their ends.

#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"

// Applies the element to the pass's font, then puts it on the stack of its kind, where the
// matching CExFontEnd looks for it. A pass without a font still gets the push, so starts and ends
// stay paired, and the height is 0.
int32_t CExFontBase::Enter(IGPSurface* surface, CExFlowInfo* pass)
{
    CExAttributeStacks* stacks = pass->GetAttributeStacks();
    const int32_t height = pass->m_font != nullptr ? ApplyToFont(surface, pass->m_font, stacks) : 0;
    if (stacks != nullptr)
        (void)stacks->Push(GetKind(), this, CExAttributeStacks::kTextKey);
    return height;
}

void CExFontBase::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    // An element already measured stops here, since a second Enter would push it twice and one end
    // takes off a single entry.
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    pass->m_elementMeasured = 1;
    pass->Report(0, Enter(surface, pass), 0, 0, 0);
    pass->m_fontChanged = 1;
}

void CExFontBase::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    // The flush comes first because Enter changes pass->m_font in place, and text still waiting
    // would meet the new attribute.
    pass->FlushRun(surface);
    (void)Enter(surface, pass);
    pass->m_fontMetricsStale = 1;
}

void CExFontEnd::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    pass->m_elementMeasured = 1;
    // Without stacks nothing closes and m_height keeps its earlier value. The false passed to
    // Close leaves the closed element alive, as the stacks only borrow it.
    CExAttributeStacks* stacks = pass->GetAttributeStacks();
    if (stacks != nullptr)
        m_height = static_cast<uint16_t>(
            stacks->Close(surface, pass->m_font, m_closedKind, CExAttributeStacks::kTextKey, false));
    pass->Report(0, m_height, 0, 0, 0);
    pass->m_fontChanged = 1;
}

void CExFontEnd::Draw(IGPSurface* surface, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    pass->FlushRun(surface);
    if (CExAttributeStacks* stacks = pass->GetAttributeStacks(); stacks != nullptr)
        m_height = static_cast<uint16_t>(
            stacks->Close(surface, pass->m_font, m_closedKind, CExAttributeStacks::kTextKey, false));
    pass->m_fontMetricsStale = 1;
}
