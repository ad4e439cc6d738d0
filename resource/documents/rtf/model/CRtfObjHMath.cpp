/*
 * Records parameters for one continuous range of word constants; a math word outside that range is
 * ignored.
 */
#include "resource/documents/rtf/model/CRtfObjHMath.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjHMath::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    if (number >= kRtfWordMmathFont && number <= kRtfWordMnaryLim)
        m_words.Set(number, ParameterOr(parameter, 0));
}
