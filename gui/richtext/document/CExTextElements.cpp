/*
 * Finds the elements ahead of the text by walking from the terminator to the first row header, and
 * clears the body behind that header. It also keeps the modified flags and a count of holds that
 * decides whether a change is reported.
 */
#include "gui/richtext/document/CExTextElements.h"

#include "gui/richtext/elements/CExTextElement.h"

void CExTextElements::ResetElements()
{
    CSGPEntity* header = GetFirstRowHeader();
    if (header == nullptr || IsLast(header))
        return;
    DeleteRange(header->GetNext(), nullptr);
}

CSGPEntity* CExTextElements::FindElementOfKind(int32_t kind)
{
    for (CSGPEntity* element = GetTerminator()->GetNext(); !IsTerminator(element);
         element = element->GetNext()) {
        const int32_t found = element->GetKind();
        if (found == kind)
            return element;
        // Tested after the match, so that a search for the header's own kind returns it;
        // GetFirstRowHeader relies on this.
        if (found == kExKindSpliter)
            return nullptr;
    }
    return nullptr;
}

CSGPEntity* CExTextElements::GetFirstRowHeader()
{
    return FindElementOfKind(kExKindSpliter);
}

void CExTextElements::SetPrefix(int prefix)
{
    const bool accepted = prefix >= 1 && prefix <= 126 && prefix != 9 && prefix != 10 && prefix != 13;
    m_prefix = static_cast<int8_t>(accepted ? prefix : 0);
}

uint8_t CExTextElements::ModifiedBit(int category)
{
    switch (category) {
    case 1:
        return 0x02;
    case 2:
        return 0x04;
    case 3:
        return 0x08;
    default:
        return 0x10;
    }
}

void CExTextElements::SetModified(int category, bool modified)
{
    const uint8_t bit = ModifiedBit(category);
    m_flags = modified ? static_cast<uint8_t>(m_flags | bit) : static_cast<uint8_t>(m_flags & ~bit);
}

void CExTextElements::MarkModified(int category)
{
    SetModified(category, true);
    // A hold drops only the report, not the flag, and releasing it does not make up for the
    // dropped one.
    if (m_reportHolds == 0)
        OnContentChanged();
}

void CExTextElements::HoldChangeReports(bool hold)
{
    // A release without a hold is ignored: below 0 the unsigned count would wrap to 255 and
    // silence the reports.
    if (hold)
        ++m_reportHolds;
    else if (m_reportHolds > 0)
        --m_reportHolds;
}

void CExTextElements::CopySettings(const CExTextElements& other)
{
    m_prefix = other.m_prefix;
    m_indentStep = other.m_indentStep;
    m_bulletGap = other.m_bulletGap;
    // Bits outside 0x1e stay this list's own: 0x01 here and 0x0c in the other give 0x0d.
    m_flags = static_cast<uint8_t>((m_flags & ~kModifiedBits) | (other.m_flags & kModifiedBits));
}
