/*
 * Files incoming control words into one of four records. A separator word selects the record, and
 * later words go there until another separator word arrives, so words that come before the first
 * selection are dropped. Nested "rtlch" groups share one character-text handler, whichever record
 * is selected.
 */
#include "resource/documents/rtf/model/CRtfObjDTextParam.h"

#include <new>

#include "resource/documents/rtf/model/CRtfObjDCharText.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

CRtfObjDTextParam::CRtfObjDTextParam() = default;

CRtfObjDTextParam::~CRtfObjDTextParam() = default;

void CRtfObjDTextParam::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    switch (number) {
    case kRtfWordFtnsep:
    case kRtfWordFtnsepc:
    case kRtfWordAftnsep:
    case kRtfWordAftnsepc:
        // The four constants must be consecutive, starting at kRtfWordFtnsep, or the index would
        // leave the range 0 to 3 of m_records.
        m_current = number - kRtfWordFtnsep;
        return;
    default:
        break;
    }
    if (m_current < 0)
        return;
    Record& record = m_records[m_current];
    if (number == kRtfWordPlain)
        record.m_plain = true;
    else if (number == kRtfWordLtrpar)
        record.m_ltrpar = true;
    else if (number == kRtfWordPard)
        record.m_pard = true;
    else if (number == kRtfWordPararsid)
        record.m_paraRsid = ParameterOr(parameter, 0);
    else if (number != kRtfWordNone)
        record.m_words.Set(number, ParameterOr(parameter, 1));
}

CRtfObject* CRtfObjDTextParam::GetChildHandler(int32_t number)
{
    if (number != kRtfWordRtlch)
        return nullptr;
    // After a failed allocation the pointer stays null, so null is returned and the next "rtlch"
    // group tries again.
    if (!m_charText)
        m_charText.reset(new (std::nothrow) CRtfObjDCharText(CRtfObjDCharText::Recording::On));
    return m_charText.get();
}
