/*
 * Gathers the document information in steps: one word selects a target and what follows fills it.
 * Author, operator and company words choose the string for the next text run, the creation and
 * revision words choose the date that later year to minute words build, and counts are stored at
 * once.
 */
#include "resource/documents/rtf/model/CRtfObjDInfo.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

// Year 2007, month 3, day 5, hour 9 and minute 7 give "2007-03-05 09:7".
std::string CRtfObjDInfo::FormatDate(const DateFields& date)
{
    const auto twoDigits = [](int32_t value) {
        std::string text = std::to_string(value);
        return text.size() == 1 ? "0" + text : text;
    };
    return std::to_string(date.m_year) + "-" + twoDigits(date.m_month) + "-" + twoDigits(date.m_day) + " " +
           twoDigits(date.m_hour) + ":" + std::to_string(date.m_minute);
}

void CRtfObjDInfo::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    switch (number) {
    case kRtfWordAuthor:
        m_nextText = &m_author;
        return;
    case kRtfWordOperator:
        m_nextText = &m_operator;
        return;
    case kRtfWordCompany:
        m_nextText = &m_company;
        return;
    case kRtfWordCreatim:
        m_date = 0;
        return;
    case kRtfWordRevtim:
        m_date = 1;
        return;
    case kRtfWordVersion:
    case kRtfWordEdmins:
    case kRtfWordNofpages:
        m_counts.Set(number, ParameterOr(parameter, 0));
        return;
    case kRtfWordNofwords:
    case kRtfWordNofchars:
    case kRtfWordNofcharsws:
    case kRtfWordVern:
        m_counts.Set(number, static_cast<int16_t>(ParameterOr(parameter, 0)));
        return;
    default:
        break;
    }
    // No date is selected while m_date is negative. The range test and the final else below rely
    // on the five date words being neighbours in the numbering: another word placed between them
    // would be stored as the minute.
    if (m_date < 0 || number < kRtfWordYr || number > kRtfWordMin)
        return;
    DateFields& date = m_dates[m_date];
    const int32_t value = ParameterOr(parameter, 0);
    if (number == kRtfWordYr)
        date.m_year = value;
    else if (number == kRtfWordMo)
        date.m_month = value;
    else if (number == kRtfWordDy)
        date.m_day = value;
    else if (number == kRtfWordHr)
        date.m_hour = value;
    else
        date.m_minute = value;
    (m_date == 0 ? m_created : m_revised) = FormatDate(date);
}

void CRtfObjDInfo::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    if (m_nextText != nullptr && text != nullptr)
        *m_nextText = text;
    // Cleared even when the text is null, so a selection serves one run and later runs cannot
    // overwrite the string.
    m_nextText = nullptr;
}
