/*
 * Builds styles from the groups of the style sheet. Begin must come first: it creates the style
 * and makes it current, and OnControlWord and OnText then add to it, doing nothing while there is
 * none. FindStyle reads the per-kind tables, whose pointers are borrowed from m_styles.
 */
#include "resource/documents/rtf/model/CRtfObjHStyleSheet.h"

#include <algorithm>
#include <new>

#include "resource/documents/rtf/reader/RtfControlWords.h"

namespace {

// The result is also the index into m_tables, so it must stay below kKinds. No word gives 1, and
// -1 means that the word starts no style.
int32_t StyleKindOfWord(int32_t number)
{
    switch (number) {
    case kRtfWordQj:
        return 0;
    case kRtfWordS:
        return 2;
    case kRtfWordCs:
        return 3;
    case kRtfWordDs:
        return 4;
    case kRtfWordTs:
        return 5;
    default:
        return -1;
    }
}

bool IsStyleTableWord(int32_t number)
{
    return number >= kRtfWordTrftsWidthB && number <= kRtfWordTsbrdrv;
}

} // namespace

CRtfObjHStyleSheet::CRtfObjHStyleSheet() = default;

CRtfObjHStyleSheet::~CRtfObjHStyleSheet() = default;

void CRtfObjHStyleSheet::Begin(int32_t number, const char* parameter, bool)
{
    const int32_t kind = StyleKindOfWord(number);
    if (kind < 0)
        return;
    std::unique_ptr<Style> style(new (std::nothrow) Style());
    if (!style)
        return;
    style->m_kind = kind;
    style->m_number = ParameterOr(parameter, 0);
    // Made current before the check for duplicates. A style with a repeated number still collects
    // its own words and name, but FindStyle keeps returning the first one.
    m_current = style.get();
    m_styles.push_back(std::move(style));
    std::vector<Style*>& table = m_tables[kind];
    const auto at = std::lower_bound(table.begin(), table.end(), m_current->m_number,
                                     [](const Style* style, int32_t key) { return style->m_number < key; });
    if (at == table.end() || (*at)->m_number != m_current->m_number)
        table.insert(at, m_current);
}

void CRtfObjHStyleSheet::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    // "qj" is let through because it is an alignment word as well as a style start.
    if (m_current == nullptr || (StyleKindOfWord(number) >= 0 && number != kRtfWordQj))
        return; // the words that start a style were taken by Begin
    // A table word counts as one only after "tsrowd". Before that it falls through to m_words,
    // where a missing parameter is stored as 1 instead of 0.
    if (number == kRtfWordQl || number == kRtfWordQj || number == kRtfWordQc)
        m_current->m_alignment = number == kRtfWordQl ? 2 : (number == kRtfWordQj ? 1 : 0);
    else if (number == kRtfWordTsrowd)
        m_current->m_tableStyle = true;
    else if (IsStyleTableWord(number) && m_current->m_tableStyle)
        m_current->m_tableWords.Set(number, ParameterOr(parameter, 0));
    else if (number != kRtfWordNone)
        m_current->m_words.Set(number, ParameterOr(parameter, 1));
}

void CRtfObjHStyleSheet::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    if (m_current != nullptr && text != nullptr)
        m_current->m_name += text;
}

const CRtfObjHStyleSheet::Style* CRtfObjHStyleSheet::FindStyle(int32_t kind, int32_t number) const
{
    if (kind < 0 || kind >= kKinds)
        return nullptr;
    for (const Style* style : m_tables[kind])
        if (style->m_number == number)
            return style;
    return nullptr;
}
