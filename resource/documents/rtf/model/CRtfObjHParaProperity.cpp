/*
 * Stores the default paragraph words listed in the switch and ignores others. The "defpap" word
 * itself only sets the destination flag.
 */
#include "resource/documents/rtf/model/CRtfObjHParaProperity.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjHParaProperity::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter,
                                          bool destination)
{
    switch (number) {
    case kRtfWordDefpap:
        m_destination = destination;
        break;
    case kRtfWordQl:
    case kRtfWordLi:
    case kRtfWordRi:
    case kRtfWordWidctlpar:
    case kRtfWordWrapdefault:
    case kRtfWordAspalpha:
    case kRtfWordAspnum:
    case kRtfWordFaauto:
    case kRtfWordAdjustright:
    case kRtfWordRin:
    case kRtfWordLin:
    case kRtfWordItap:
        // The default of 1 records a bare word as present: "li720" stores 720, a bare "widctlpar"
        // stores 1.
        m_words.Set(number, ParameterOr(parameter, 1));
        break;
    default:
        break;
    }
}
