/*
 * Collects font entries from control words and text runs. A font word makes a new current entry,
 * later words set its fields, and m_lastWord decides which string the next text joins. The entries
 * live in m_entries, while the other containers and m_current only borrow them, so removing one
 * there would leave dangling pointers.
 */
#include "resource/documents/rtf/model/CRtfObjHFontTable.h"

#include <new>

#include "resource/documents/rtf/reader/RtfControlWords.h"

CRtfObjHFontTable::CRtfObjHFontTable() : m_regular(CompareFontNumbers) {}

CRtfObjHFontTable::~CRtfObjHFontTable() = default;

// Compares instead of subtracting, since a difference of two distant numbers could overflow.
int CRtfObjHFontTable::CompareFontNumbers(Entry* const* key, Entry* const* element)
{
    const int32_t a = (*key)->m_number;
    const int32_t b = (*element)->m_number;
    return a < b ? -1 : (a > b ? 1 : 0);
}

void CRtfObjHFontTable::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter,
                                      bool destination)
{
    m_lastWord = number;
    if (number == kRtfWordF || (number >= kRtfWordFlomajor && number <= kRtfWordFbiminor)) {
        std::unique_ptr<Entry> entry(new (std::nothrow) Entry());
        if (!entry)
            return;
        m_current = entry.get();
        m_entries.push_back(std::move(entry));
        if (number == kRtfWordF) {
            m_current->m_number = ParameterOr(parameter, 0);
            int32_t at = 0;
            // The number must be set before this search, which sorts by it. A repeated number is
            // not inserted, but its entry stays current, so its words and text do not alter the
            // first one.
            if (!m_regular.FindSorted(&m_current, &at))
                (void)m_regular.InsertSorted(&m_current);
        } else {
            m_current->m_kind = number - kRtfWordFlomajor + 1;
            m_themes.push_back(m_current);
        }
        return;
    }
    if (m_current == nullptr)
        return;
    if (number >= kRtfWordFnil && number <= kRtfWordFbidi) {
        m_current->m_families[number - kRtfWordFnil] = static_cast<int16_t>(ParameterOr(parameter, 1));
    } else if (number == kRtfWordFcharset) {
        m_current->m_charset = ParameterOr(parameter, 0);
        m_current->m_hasCharset = true;
    } else if (number == kRtfWordFprq) {
        m_current->m_pitch = ParameterOr(parameter, 0);
    } else if (number == kRtfWordPanose) {
        m_current->m_panoseFlag = destination;
    }
}

void CRtfObjHFontTable::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    const int32_t lastWord = m_lastWord;
    // Only the run right after "panose" or "falt" goes to that string; a second run without a word
    // between them joins the name.
    m_lastWord = 0;
    if (m_current == nullptr || text == nullptr)
        return;
    if (lastWord == kRtfWordPanose)
        m_current->m_panose += text;
    else if (lastWord == kRtfWordFalt)
        m_current->m_alternative += text;
    else
        m_current->m_name += text;
}

CRtfObject* CRtfObjHFontTable::GetChildHandler(int32_t number)
{
    const bool entryWord = number == kRtfWordF ||
                           (number >= kRtfWordFlomajor && number <= kRtfWordFbiminor) ||
                           number == kRtfWordPanose || number == kRtfWordFalt;
    // Returning this object keeps m_current across the nested group, so a "falt" group fills the
    // font around it.
    return entryWord ? this : nullptr;
}

const CRtfObjHFontTable::Entry* CRtfObjHFontTable::FindFont(int32_t number) const
{
    // The array compares entries, so the number is wrapped in a temporary one.
    Entry key;
    key.m_number = number;
    Entry* keyPointer = &key;
    int32_t at = 0;
    return m_regular.FindSorted(&keyPointer, &at) ? m_regular.GetAt(at) : nullptr;
}
