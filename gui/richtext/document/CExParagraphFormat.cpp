/*
 * Keeps a gutter's flag byte in step with its width and number font: SetWidth and SetNumberMode
 * change their bits together with the value those bits describe, and SetFlags is masked off them.
 */
#include "gui/richtext/document/CExParagraphFormat.h"

#include <new>

#include "common/graphics/CGPFont.h"

CExParagraphFormat::CExParagraphFormat(const CExParagraphFormat& other)
    : m_gap(other.m_gap), m_flags(other.m_flags & 0x7f), m_hostByte(other.m_hostByte), m_width(other.m_width),
      m_font(other.m_font != nullptr ? other.m_font->Clone() : nullptr)
{
}

CExParagraphFormat::~CExParagraphFormat()
{
    delete m_font;
}

void CExParagraphFormat::SetFlags(uint8_t mask, bool set)
{
    mask &= kOwnFlags;
    m_flags = static_cast<uint8_t>(set ? (m_flags | mask) : (m_flags & ~mask));
}

void CExParagraphFormat::SetWidth(uint16_t width)
{
    if (width == kAutomaticWidth) {
        m_flags |= kAutoWidth;
        // 0 until a measured width is stored; till then the gutter takes only its gap.
        m_width = 0;
        return;
    }
    m_flags &= static_cast<uint8_t>(~kAutoWidth);
    m_width = width;
}

void CExParagraphFormat::SetNumberMode(int mode, const CGPFont* font)
{
    // Bits 3 and 4 take the low two bits of the mode: 2 gives 0x10, and so does 6.
    m_flags = static_cast<uint8_t>((m_flags & ~0x18) | ((mode & 0x3) << 3));
    delete m_font;
    m_font = nullptr;
    if ((mode & 0x3) == kOwnFontMode && font != nullptr)
        m_font = font->Clone();
}

int32_t CExParagraphFormat::GetTextOffset() const
{
    return (m_flags & kLeft) != 0 ? GetTakenWidth() : 0;
}
