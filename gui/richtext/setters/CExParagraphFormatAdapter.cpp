/*
 * Passes paragraph format reads and writes on to one row header, so the format is kept in the
 * header and not here. Each call uses m_header without a test, so it has to be set and alive.
 */
#include "gui/richtext/setters/CExParagraphFormatAdapter.h"

#include "gui/richtext/elements/RowHeaders.h"

int32_t CExParagraphFormatAdapter::GetAlign(int which)
{
    return m_header->GetAlign(which);
}

void CExParagraphFormatAdapter::SetAlign(int which, int32_t value)
{
    // Writes to the header at once, with no command for the history, unlike
    // CEtParagraphSeter::SetAlign; SetIndent does the same.
    m_header->SetAlign(which, value);
}

int32_t CExParagraphFormatAdapter::GetIndent(int index)
{
    return m_header->GetIndent(index);
}

void CExParagraphFormatAdapter::SetIndent(int index, int32_t value)
{
    m_header->SetIndent(index, value);
}

int32_t CExParagraphFormatAdapter::GetSpacing(int which)
{
    return m_header->GetSpacing(which);
}

void CExParagraphFormatAdapter::SetSpacing(int which, int32_t value)
{
    m_header->SetSpacing(which, value);
}

int32_t CExParagraphFormatAdapter::GetBulletType()
{
    return m_header->GetBulletType();
}

void CExParagraphFormatAdapter::SetBulletType(int32_t type)
{
    m_header->SetBulletType(type);
}

CGPFont* CExParagraphFormatAdapter::GetParagraphFont()
{
    return m_header->GetParagraphFont();
}

void CExParagraphFormatAdapter::SetParagraphFont(const CGPFont* font)
{
    // The header gets the caller's pointer as it is; nothing is copied on this side. The same goes
    // for border, shading and cover below.
    m_header->SetParagraphFont(font);
}

CGPBorderPens* CExParagraphFormatAdapter::GetBorder()
{
    return m_header->GetBorder();
}

void CExParagraphFormatAdapter::SetBorder(CGPBorderPens* border)
{
    m_header->SetBorder(border);
}

CGPBrush* CExParagraphFormatAdapter::GetShading()
{
    return m_header->GetShading();
}

void CExParagraphFormatAdapter::SetShading(CGPBrush* shading)
{
    m_header->SetShading(shading);
}

CGPBrush* CExParagraphFormatAdapter::GetCover()
{
    return m_header->GetCover();
}

void CExParagraphFormatAdapter::SetCover(CGPBrush* cover)
{
    m_header->SetCover(cover);
}
