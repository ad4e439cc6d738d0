/*
 * Builds a list of namespaces, sorted by number, from pairs of a control word and the text after
 * it. OnControlWord leaves the index of the new entry in m_current, and OnText fills that entry
 * and clears the index.
 */
#include "resource/documents/rtf/model/CRtfObjDXmlnsTable.h"

#include <algorithm>

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjDXmlnsTable::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter,
                                       bool destination)
{
    if (number == kRtfWordXmlnstbl) {
        m_destination = destination;
        return;
    }
    if (number != kRtfWordXmlns)
        return;
    const int32_t key = ParameterOr(parameter, 0);
    // Finds the insertion point that keeps the list sorted: with entries 1 and 4, key 3 goes to
    // index 1.
    const auto at =
        std::lower_bound(m_entries.begin(), m_entries.end(), key,
                         [](const Entry& entry, int32_t wanted) { return entry.m_number < wanted; });
    if (at != m_entries.end() && at->m_number == key) {
        m_current = -1; // the first entry of the number stays as it was
        return;
    }
    const auto inserted = m_entries.insert(at, Entry{key, {}});
    m_current = static_cast<int32_t>(inserted - m_entries.begin());
}

void CRtfObjDXmlnsTable::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    if (m_current >= 0 && text != nullptr)
        m_entries[static_cast<size_t>(m_current)].m_namespace = text;
    // Only one run fills an entry; further text is ignored until the next new "xmlns".
    m_current = -1;
}

const char* CRtfObjDXmlnsTable::FindNamespace(int32_t number) const
{
    for (const Entry& entry : m_entries)
        if (entry.m_number == number)
            return entry.m_namespace.c_str();
    return nullptr;
}
