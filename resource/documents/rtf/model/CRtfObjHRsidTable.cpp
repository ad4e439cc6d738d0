/*
 * Appends revision ids in order of arrival, without looking for duplicates or checking the
 * append's result.
 */
#include "resource/documents/rtf/model/CRtfObjHRsidTable.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjHRsidTable::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    if (number == kRtfWordRsid)
        (void)VarArrayAdd(&m_ids, ParameterOr(parameter, 0));
}
