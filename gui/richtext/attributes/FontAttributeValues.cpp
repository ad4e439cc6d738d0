// How each font attribute element reads its value from a font and puts it into one.

#include <algorithm>
#include <cstring>

#include "GP/IGPSurface.h"
#include "gui/richtext/attributes/CExAttributeStacks.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"

namespace {

// The size of a font that has a script: 70 %, rounded.
uint8_t ScriptSize(int32_t size)
{
    // Adding 5 before the integer division rounds to nearest: 12 gives 89 / 10 = 8, and 15 gives
    // 110 / 10 = 11. The largest byte size, 255, gives 179, so the result still fits a byte.
    return static_cast<uint8_t>((size * 7 + 5) / 10);
}

// The font's cell height as the surface measures it; 0 without a surface.
int32_t MeasureHeight(IGPSurface* surface, CGPFont* font)
{
    if (surface == nullptr)
        return 0;
    // Starts at 0 because a surface may leave the out-parameter alone; IGPSurfaceBuffer does, and
    // the height is then 0.
    int height = 0;
    surface->GetFontMetrics(font, nullptr, &height, nullptr);
    // The callers store the height in 16 bits, so it is limited here rather than wrapped by their
    // casts.
    return std::clamp(height, 0, 0xffff);
}

// A percent times a factor, kept within a byte.
uint8_t ScalePercent(int32_t percent, float factor)
{
    const float scaled = static_cast<float>(percent) * factor;
    // Written as a negated comparison so that a NaN product ends here too, along with zero and
    // negative ones.
    if (!(scaled > 0.0F))
        return 0;
    // The limit comes before the cast, because converting a float beyond the byte range is
    // undefined. 100 times 1.5 gives 150, 200 times 1.5 is held at 255, and fractions are cut off.
    return static_cast<uint8_t>(std::min(scaled, 255.0F));
}

// An edit font is asked for its underline kind, any other font for its plain underline value. The
// font must not be null, as the second case dereferences it.
int UnderlineOf(const CGPFont* font)
{
    const CGPFont4Edit* edit = AsEditFont(font);
    return edit != nullptr ? edit->GetUnderlineKind() : font->GetUnderline();
}

int StrikeOutOf(const CGPFont* font)
{
    const CGPFont4Edit* edit = AsEditFont(font);
    return edit != nullptr ? edit->GetStrikeOutKind() : font->GetStrikeOut();
}

} // namespace

// The ReadFromFont methods serve CExAttributeStacks::ApplyNeutral: when the outermost attribute of
// a kind closes, a new element reads the base font here and ApplyToFont then writes that value
// into the pass's font. Without a base font the reading is skipped and the element applies the
// values it was created with.
void CExFontFace::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetNames(font->GetFace(), font->GetFace2());
}

int32_t CExFontFace::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    // Each name falls back on its own, so a missing second face does not disturb the first.
    font->SetFace(m_face != nullptr ? m_face : kExFallbackFace);
    font->SetFace2(m_face2 != nullptr ? m_face2 : kExFallbackFace);
    return 0;
}

void CExFontSize::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    m_size = font->GetSize();
}

int32_t CExFontSize::ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks*)
{
    const auto size = static_cast<uint8_t>(m_size);
    // Inside a script the font gets the reduced size, 14 for a size of 20, while m_size keeps the
    // full 20. CExFontScript relies on that to restore the size when the script ends.
    font->SetSize(font->GetScriptFlag() ? ScriptSize(size) : size);
    // Without a surface the size is set but m_height keeps its last measured value. CExFontScript
    // calls it this way and measures afterwards itself.
    if (surface == nullptr)
        return 0;
    m_height = static_cast<uint16_t>(MeasureHeight(surface, font));
    return m_height;
}

void CExFontColorBack::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    // The colour goes through the base class; the transparent flag is kept beside it, so closing a
    // back colour restores both.
    CExFontColor::SetValues(font->GetBackColor(), 0);
    m_transparent = font->IsTransparentBack() ? 1 : 0;
}

int32_t CExFontColorBack::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetTransparentBack(m_transparent != 0);
    font->SetBackColor(GetColor());
    return 0;
}

void CExFontColorText::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetTextColor(), 0);
}

int32_t CExFontColorText::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetTextColor(GetColor());
    return 0;
}

void CExFontColorCover::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetCoverColor(), 0);
}

int32_t CExFontColorCover::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetCoverColor(GetColor());
    return 0;
}

void CExFontColorUnderline::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetUnderlineColor(), 0);
}

int32_t CExFontColorUnderline::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetUnderlineColor(GetColor());
    return 0;
}

void CExFontColorStrikeOut::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetStrikeOutColor(), 0);
}

int32_t CExFontColorStrikeOut::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetStrikeOutColor(GetColor());
    return 0;
}

void CExFontBold::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->IsBold() ? 1 : 0, 0);
}

int32_t CExFontBold::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    // Any non-zero value means bold, while reading back stores exactly 1 or 0. Italic and
    // aequilate follow the same rule.
    font->SetBold(GetValue() != 0);
    return 0;
}

void CExFontItalic::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->IsItalic() ? 1 : 0, 0);
}

int32_t CExFontItalic::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetItalic(GetValue() != 0);
    return 0;
}

void CExFontAequilate::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->IsAequilate() ? 1 : 0, 0);
}

int32_t CExFontAequilate::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetAequilate(GetValue() != 0);
    return 0;
}

void CExFontUnderline::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    // Goes through UnderlineOf so that the kind held by an edit font survives the trip from the
    // base font to the pass's font.
    SetValues(UnderlineOf(font), 0);
}

int32_t CExFontUnderline::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetUnderline(static_cast<int>(GetValue()));
    return 0;
}

void CExFontInterval::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetInterval(), 0);
}

int32_t CExFontInterval::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    // The cast makes the low byte signed, so a stored 255 becomes an interval of -1.
    font->SetInterval(static_cast<int8_t>(GetValue()));
    return 0;
}

void CExFontPosition::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    // Only edit fonts carry a position. Any other font reads as 0, and applying a position to one
    // changes nothing.
    const CGPFont4Edit* edit = AsEditFont(font);
    SetValues(edit != nullptr ? edit->GetPosition() : 0, 0);
}

int32_t CExFontPosition::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    if (CGPFont4Edit* edit = AsEditFont(font); edit != nullptr)
        edit->SetPosition(static_cast<int8_t>(GetValue()));
    return 0;
}

void CExFontScript::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    const CGPFont4Edit* edit = AsEditFont(font);
    SetValues(edit != nullptr ? edit->GetScript() : 0, 0);
}

// A script shrinks the size once, however scripts nest; leaving the last script puts back
// the size in force (the innermost size attribute, else the base font's).
int32_t CExFontScript::ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks)
{
    CGPFont4Edit* edit = AsEditFont(font);
    if (edit == nullptr)
        return 0;
    const auto script = static_cast<uint8_t>(GetValue());
    // Must be read before the flag is overwritten below, since the two branches depend on whether
    // the font was already in a script.
    const bool wasScript = edit->GetScriptFlag();
    edit->SetScript(script);
    edit->SetScriptFlag(script != 0);
    // Only the step from no script into one shrinks the size: 20 becomes 14, and a script nested
    // inside leaves it at 14 instead of shrinking it again to 10.
    if (script != 0 && !wasScript) {
        edit->SetSize(ScriptSize(edit->GetSize()));
    } else if (script == 0 && wasScript) {
        // Reached, for example, when the outermost script closes and the neutral element has read
        // script 0 from the base font. The topmost size element is applied with the script flag
        // already cleared, so it sets its full size; with the flag still on it would set the
        // reduced one. The null surface avoids measuring twice, as the height is taken below.
        CExFontBase* size = stacks != nullptr ? stacks->Peek(kExKindFontSize) : nullptr;
        const CGPFont* base = stacks != nullptr ? stacks->GetBaseFont() : nullptr;
        if (size != nullptr)
            size->ApplyToFont(nullptr, edit, stacks);
        else if (base != nullptr)
            edit->SetSize(base->GetSize());
    }
    m_height = static_cast<uint16_t>(MeasureHeight(surface, edit));
    return m_height;
}

void CExFontShowStyle::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetShowStyle(), 0);
}

int32_t CExFontShowStyle::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetShowStyle(static_cast<int>(GetValue()));
    return 0;
}

void CExFontScale::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    SetValues(font->GetScaleX(), font->GetScaleY());
}

int32_t CExFontScale::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks* stacks)
{
    const float horizontal = stacks != nullptr ? stacks->GetHorizontalFactor() : 1.0F;
    const float vertical = stacks != nullptr ? stacks->GetVerticalFactor() : 1.0F;
    // The element's own percent is multiplied, not the scale already in the font, so nested scales
    // replace one another instead of compounding. With a factor of 1.5, 80 gives 120.
    font->SetScaleX(ScalePercent(m_horizontal, horizontal));
    font->SetScaleY(ScalePercent(m_vertical, vertical));
    return 0;
}

void CExFontShadow::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    int x = 0;
    int y = 0;
    font->GetShadow(x, y);
    SetValues(x, y);
}

int32_t CExFontShadow::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetShadow(m_x, m_y);
    return 0;
}

void CExFontCarve::ReadFromFont(const CGPFont* font, CExFontBase*)
{
    int second = 0;
    uint32_t color = 0;
    // The kind is the return value; the second part and the colour come back through the
    // references.
    const int kind = font->GetCarveParts(second, color);
    m_kind = static_cast<uint8_t>(kind);
    m_second = static_cast<uint8_t>(second);
    m_color = color;
}

int32_t CExFontCarve::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    font->SetCarve(m_kind, m_second, m_color);
    return 0;
}

// Only what the token font sets reaches the target.
int32_t CExFontParsing::ApplyToFont(IGPSurface*, CGPFont* font, CExAttributeStacks*)
{
    const CGPFont* token = m_font;
    // Without a token font the element changes nothing.
    if (token == nullptr)
        return 0;
    // Each attribute is copied only when the token has it set, so the rest keeps the values of the
    // enclosing attributes. A token that sets just bold leaves size and colours as they were.
    if (token->IsSizeSet())
        font->SetSize(token->GetSize());
    if (token->IsTextColorSet())
        font->SetTextColor(token->GetTextColor());
    if (token->IsBackColorSet())
        font->SetBackColor(token->GetBackColor());
    if (token->IsCoverColorSet())
        font->SetCoverColor(token->GetCoverColor());
    if (token->IsBoldSet())
        font->SetBold(token->IsBold());
    if (token->IsItalicSet())
        font->SetItalic(token->IsItalic());
    if (token->IsAngleSet())
        font->SetAngle(token->GetAngle());
    if (token->IsStrikeOutSet())
        font->SetStrikeOut(StrikeOutOf(token));
    if (token->IsStrikeOutColorSet())
        font->SetStrikeOutColor(token->GetStrikeOutColor());
    if (token->IsUnderlineSet())
        font->SetUnderline(UnderlineOf(token));
    if (token->IsUnderlineColorSet())
        font->SetUnderlineColor(token->GetUnderlineColor());
    return 0;
}

// Undoes a parsed token: the closed element's token tells which attributes to restore, and their
// values come from the base font. Close deletes a closed element only after ApplyNeutral returns,
// so the token can still be read here.
void CExFontParsingEat::ReadFromFont(const CGPFont* font, CExFontBase* closed)
{
    auto* parsing = dynamic_cast<CExFontParsing*>(closed);
    const CGPFont* token = parsing != nullptr ? parsing->GetFont() : nullptr;
    CGPFont* own = m_font;
    // A closed element that is null or not a CExFontParsing yields no token, and nothing is read.
    if (token == nullptr || own == nullptr)
        return;
    if (token->IsSizeSet())
        own->SetSize(font->GetSize());
    if (token->IsTextColorSet())
        own->SetTextColor(font->GetTextColor());
    if (token->IsBackColorSet())
        own->SetBackColor(font->GetBackColor());
    if (token->IsCoverColorSet())
        own->SetCoverColor(font->GetCoverColor());
    if (token->IsBoldSet())
        own->SetBold(font->IsBold());
    if (token->IsItalicSet())
        own->SetItalic(font->IsItalic());
    if (token->IsAngleSet())
        own->SetAngle(font->GetAngle());
    if (token->IsStrikeOutSet())
        own->SetStrikeOut(StrikeOutOf(font));
    if (token->IsStrikeOutColorSet())
        own->SetStrikeOutColor(font->GetStrikeOutColor());
    if (token->IsUnderlineSet())
        own->SetUnderline(UnderlineOf(font));
    if (token->IsUnderlineColorSet())
        own->SetUnderlineColor(font->GetUnderlineColor());
}

int32_t CExFontPacket::ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks)
{
    // An empty packet leaves both the font and the base font of the stacks as they were.
    if (m_font == nullptr)
        return 0;
    if (CGPFont4Edit* edit = AsEditFont(font); edit != nullptr)
        edit->CopyFont(m_font);
    else
        font->CopyFrom(m_font);
    if (stacks != nullptr) {
        // The base is the packet's own unscaled font, borrowed, so it must outlive its use by the
        // stacks. Were it the scaled copy, a closing CExFontScale would multiply again: 100 at
        // factor 1.5 would become 225 instead of 150.
        stacks->SetBaseFont(m_font);
        // Works on the percents just copied from the packet, so applying the packet again does not
        // add up the factors.
        font->SetScaleX(ScalePercent(font->GetScaleX(), stacks->GetHorizontalFactor()));
        font->SetScaleY(ScalePercent(font->GetScaleY(), stacks->GetVerticalFactor()));
    }
    if (surface == nullptr)
        return 0;
    m_height = static_cast<uint16_t>(MeasureHeight(surface, font));
    return m_height;
}
