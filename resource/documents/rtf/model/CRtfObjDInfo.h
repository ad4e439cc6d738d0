#pragma once

#include <cstdint>
#include <string>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The document information ("info" and its words): author, operator and company texts, the
// creation and revision dates, and the counts.
class CRtfObjDInfo final : public CRtfObject
{
public:
    CRtfObjDInfo() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;

    const std::string& GetAuthor() const { return m_author; }
    const std::string& GetOperator() const { return m_operator; }
    const std::string& GetCompany() const { return m_company; }
    // "year-mm-dd hh:minute": month, day and hour with two digits, the minute as written.
    const std::string& GetCreationTime() const { return m_created; }
    const std::string& GetRevisionTime() const { return m_revised; }
    const CRtfWordRecord& GetCounts() const { return m_counts; }

private:
    struct DateFields
    {
        int32_t m_year = 0;
        int32_t m_month = 0;
        int32_t m_day = 0;
        int32_t m_hour = 0;
        int32_t m_minute = 0;
    };
    static std::string FormatDate(const DateFields& date);

    std::string m_author;
    std::string m_operator;
    std::string m_company;
    std::string* m_nextText = nullptr; // the text the next run fills
    DateFields m_dates[2];             // creation, revision
    int32_t m_date = -1;               // the date "yr" to "min" build
    std::string m_created;
    std::string m_revised;
    CRtfWordRecord m_counts;
};
