/*
 * Writes one alignment or indent value to a paragraph's row header and takes it back: Do saves the
 * header's current value, then sets the new one, and Undo sets the saved one, so it needs a Do
 * before it.
 */
#include "gui/richtext/commands/CExEditCommandPara.h"

#include "gui/richtext/elements/RowHeaders.h"

CExEditCommandPara::CExEditCommandPara(CExTexter* texter, CExTextRowHeaderRichEx* header, uint8_t which,
                                       uint8_t value)
    : CExEditCommand(texter), m_header(header), m_which(which), m_newValue(value)
{
}

void CExEditCommandParaAlign::Do()
{
    if (m_header == nullptr)
        return;
    // Read before the write: afterwards it would be the new value, and Undo would change nothing.
    m_oldValue = static_cast<uint8_t>(m_header->GetAlign(m_which));
    m_header->SetAlign(m_which, m_newValue);
}

void CExEditCommandParaAlign::Undo()
{
    if (m_header != nullptr)
        m_header->SetAlign(m_which, m_oldValue);
}

void CExEditCommandParaIndents::Do()
{
    if (m_header == nullptr)
        return;
    m_oldValue = static_cast<uint8_t>(m_header->GetIndent(m_which));
    m_header->SetIndent(m_which, m_newValue);
}

void CExEditCommandParaIndents::Undo()
{
    if (m_header != nullptr)
        m_header->SetIndent(m_which, m_oldValue);
}
