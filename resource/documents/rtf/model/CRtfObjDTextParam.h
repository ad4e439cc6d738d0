#pragma once

#include <cstdint>
#include <memory>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

class CRtfObjDCharText;

// The text parameters ("ftnsep", "ftnsepc", "aftnsep", "aftnsepc" groups): each word
// selects its record, which keeps the paragraph and character words of the group. A nested
// "rtlch" group gets the handler's own character-text handler, which only records.
class CRtfObjDTextParam final : public CRtfObject
{
public:
    struct Record
    {
        CRtfWordRecord m_words;
        bool m_plain = false;
        bool m_ltrpar = false;
        bool m_pard = false;
        int32_t m_paraRsid = 0;
    };
    static constexpr int32_t kRecords = 4;

    CRtfObjDTextParam();
    ~CRtfObjDTextParam() override;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    CRtfObject* GetChildHandler(int32_t number) override;

    const Record& GetRecord(int32_t index) const { return m_records[index]; }

private:
    Record m_records[kRecords];
    int32_t m_current = -1;
    std::unique_ptr<CRtfObjDCharText> m_charText; // made once, recording
};
