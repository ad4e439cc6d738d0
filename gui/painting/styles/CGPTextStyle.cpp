/*
 * Stores a text style's values and copies its font and decorations from what callers pass in.
 * Numbers are cut to their storage width, and indices out of range fall back to slot 0.
 */
#include "gui/painting/styles/CGPTextStyle.h"

#include <new>

#include "gui/painting/styles/CGPBorderPens.h"

namespace {

void CopyShading(std::unique_ptr<CGPShading>& own, const CGPShading* from)
{
    if (from == nullptr)
        return;
    // An existing object is reused, so pointers handed out earlier stay valid and see the new
    // values.
    if (own == nullptr)
        own.reset(new (std::nothrow) CGPShading());
    if (own != nullptr)
        own->CopyFrom(from);
}

} // namespace

CGPTextStyle::~CGPTextStyle()
{
    if (m_borderPens != nullptr)
        m_borderPens->Release();
}

int CGPTextStyle::GetAlign(bool first)
{
    // The preset 0x31 gives 1 for the first value and 3 for the second.
    return first ? (m_align & 0x0F) : (m_align >> 4);
}

int CGPTextStyle::SetAlign(bool first, int value)
{
    const uint8_t nibble = static_cast<uint8_t>(value & 0x0F);
    m_align = first ? static_cast<uint8_t>((m_align & 0xF0) | nibble)
                    : static_cast<uint8_t>((m_align & 0x0F) | (nibble << 4));
    // Answers the whole packed byte, not the value set: from 0x31, setting the second value to 2
    // gives 0x21, which is 33.
    return m_align;
}

int CGPTextStyle::GetSetting4(int index)
{
    return m_settings4[index >= 0 && index < 4 ? index : 0];
}

void CGPTextStyle::SetSetting4(int index, int value)
{
    // A bad index writes to slot 0 instead of being dropped.
    m_settings4[index >= 0 && index < 4 ? index : 0] = static_cast<uint8_t>(value);
}

int CGPTextStyle::GetSetting(int which)
{
    return m_settings[which == 1 || which == 2 ? which : 0];
}

void CGPTextStyle::SetSetting(int which, int value)
{
    m_settings[which == 1 || which == 2 ? which : 0] = static_cast<uint8_t>(value);
}

void CGPTextStyle::SetFont(const CGPFont* font)
{
    if (font != nullptr)
        m_font.CopyFrom(font);
}

void CGPTextStyle::SetBorderPens(const CGPBorderPens* pens)
{
    // Null keeps the present pens; it does not clear them.
    if (pens == nullptr)
        return;
    if (m_borderPens == nullptr)
        m_borderPens = new (std::nothrow) CGPBorderPens(1);
    if (m_borderPens != nullptr)
        m_borderPens->CopyFrom(pens);
}

void CGPTextStyle::SetShading(const CGPShading* shading)
{
    CopyShading(m_shading, shading);
}

void CGPTextStyle::SetCover(const CGPShading* cover)
{
    CopyShading(m_cover, cover);
}
