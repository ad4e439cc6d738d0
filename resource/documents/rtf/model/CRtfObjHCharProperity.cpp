/*
 * Records the few default character words listed in the switch and drops the rest, so a further
 * word needs its own case here.
 */
#include "resource/documents/rtf/model/CRtfObjHCharProperity.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjHCharProperity::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter,
                                          bool destination)
{
    switch (number) {
    case kRtfWordDefchp:
        m_destination = destination;
        break;
    case kRtfWordAf:
    case kRtfWordFs:
    case kRtfWordKerning:
        m_words.Set(number, ParameterOr(parameter, 0));
        break;
    // Kept apart from the numeric words above so that a bare "dbch" is recorded as 1.
    case kRtfWordDbch:
        m_words.Set(number, ParameterOr(parameter, 1));
        break;
    default:
        break;
    }
}
