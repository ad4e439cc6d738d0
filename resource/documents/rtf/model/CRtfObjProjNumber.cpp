/*
 * Builds a list of numbering levels sorted by number as words and texts arrive. A level word
 * selects a newly made level or, for a repeated number, none; later words fill the selected level,
 * and a text word makes the next text run land in the matching field.
 */
#include "resource/documents/rtf/model/CRtfObjProjNumber.h"

#include <algorithm>
#include <utility>

#include "resource/documents/rtf/reader/RtfControlWords.h"

CRtfObjProjNumber::Level* CRtfObjProjNumber::GetCurrent()
{
    return m_current >= 0 ? &m_levels[static_cast<size_t>(m_current)] : nullptr;
}

void CRtfObjProjNumber::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    if (number == kRtfWordPnseclvl) {
        const int32_t key = ParameterOr(parameter, 0);
        // The search relies on m_levels staying sorted: with levels 1 and 3, key 2 finds the
        // position of 3, and inserting there gives 1, 2, 3 with m_current 1.
        const auto at =
            std::lower_bound(m_levels.begin(), m_levels.end(), key,
                             [](const Level& level, int32_t wanted) { return level.m_number < wanted; });
        if (at != m_levels.end() && at->m_number == key)
            m_current = -1; // the first level of the number stays as it was
        else {
            Level level;
            level.m_number = key;
            const auto inserted = m_levels.insert(at, std::move(level));
            // An index stays usable when the vector reallocates, which a pointer would not.
            m_current = static_cast<int32_t>(inserted - m_levels.begin());
        }
        return;
    }
    Level* level = GetCurrent();
    if (level == nullptr)
        return;
    // The style is the word's offset in a consecutive run of word numbers, so their order matters.
    if (number >= kRtfWordPncard && number <= kRtfWordPnord)
        level->m_style = number - kRtfWordPncard;
    else if (number == kRtfWordPnstart)
        level->m_start = ParameterOr(parameter, 0);
    else if (number == kRtfWordPnindent)
        level->m_indent = ParameterOr(parameter, 0);
    else if (number == kRtfWordPnhang)
        level->m_hang = ParameterOr(parameter, 1);
    else if (number == kRtfWordPntxta || number == kRtfWordPntxtb)
        m_nextText = number;
    else if (number == kRtfWordDbch && m_nextText != 0)
        (m_nextText == kRtfWordPntxta ? level->m_afterDoubleByte : level->m_beforeDoubleByte) = true;
}

void CRtfObjProjNumber::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    Level* level = GetCurrent();
    if (level != nullptr && text != nullptr && m_nextText != 0)
        (m_nextText == kRtfWordPntxta ? level->m_textAfter : level->m_textBefore) = text;
    // Cleared even when nothing was stored, so one text word claims at most one run.
    m_nextText = 0;
}

const CRtfObjProjNumber::Level* CRtfObjProjNumber::FindLevel(int32_t number) const
{
    for (const Level& level : m_levels)
        if (level.m_number == number)
            return &level;
    return nullptr;
}
