// The mnemonic prefix character's measure and draw steps.

#include "GP/IGPSurface.h"
#include "gui/richtext/drawing/TexterPieces.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/words/GlyphRules.h"

// note [prefix characters]
// With the prefix active, a prefix before a letter takes no room and remembers the
// letter's width: the draw pass underlines the letter with the "shortcut" piece. A prefix
// before another prefix consumes that one, so a doubled prefix shows one prefix character.
// An inactive prefix is an ordinary character. The work is done once per layout (again
// when the pass remeasures, the shortcut's letter width included); every pass reports the
// result.

void CExTextWordPrefix::Measure(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (pass == nullptr)
        return;
    const bool active = pass->m_prefixActive != 0;
    if (pass->m_remeasure != 0 || m_measured == 0) {
        m_measured = 1;
        // A prefix the one before it consumed stays hidden. A shortcut is consumed too, but
        // measures its letter again: a layout measures twice, and the letter's font may
        // have changed.
        if (active && m_consumed != 0 && m_shortcut == 0) {
            SetSize(0, 0, 0);
        } else {
            SetSize(0, 0, 0);
            m_consumed = 0;
            m_shortcut = 0;
            if (!(active && TakeShortcut(surface, pass)))
                MeasurePrefix(surface, pass);
        }
    }
    if (m_shortcut != 0 || (active && m_consumed != 0))
        pass->Report(0, 0, 0, 0, 0);
    else
        pass->Report(GetBoxWidth(), GetHeight(), GetDescent(), 0, 0);
    pass->m_elementMeasured = 1;
}

bool CExTextWordPrefix::TakeShortcut(IGPSurface* surface, CEtCalcInfo* pass)
{
    auto* next = dynamic_cast<CExTextElement*>(GetNext());
    if (next == nullptr || next == this)
        return false;
    if (next->HasTrait(kExTraitLetter)) {
        auto* letter = dynamic_cast<CExTextWordBase*>(next);
        int size[2] = {0, 0};
        if (surface != nullptr && letter != nullptr)
            surface->MeasureText(letter->GetGlyphText(), pass->m_font, size);
        SetSize(size[0], size[1], 0);
        m_consumed = 1;
        m_shortcut = 1;
        return true;
    }
    if (next->HasTrait(kExTraitPrefix)) {
        if (auto* doubled = dynamic_cast<CExTextWordPrefix*>(next); doubled != nullptr)
            doubled->m_consumed = 1;
    }
    return false;
}

void CExTextWordPrefix::MeasurePrefix(IGPSurface* surface, CEtCalcInfo* pass)
{
    if (surface == nullptr)
        return;
    const char text[2] = {m_prefix, '\0'};
    int size[2] = {0, 0};
    surface->MeasureText(text, pass->m_font, size);
    SetSize(size[0], size[1], MetricsOf(surface, pass->m_font).descent);
}

void CExTextWordPrefix::Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    if (m_shortcut != 0) {
        // The piece is the line under the letter's cell, whose bottom is the pen: painters
        // draw it just above the flat rectangle, below the baseline.
        pass->FlushRun(surface);
        DrawShortcutPiece(surface, x, y, GetBoxWidth(), pass);
        return;
    }
    if (m_consumed != 0 || surface == nullptr)
        return;
    pass->FlushRun(surface);
    const char text[2] = {m_prefix, '\0'};
    surface->OutputText(x, y, text, pass->m_font);
}
