#include "resource/documents/rtf/model/CRtfObjHeader.h"

#include "resource/documents/rtf/model/CRtfObjHCharProperity.h"
#include "resource/documents/rtf/model/CRtfObjHColorTable.h"
#include "resource/documents/rtf/model/CRtfObjHFontTable.h"
#include "resource/documents/rtf/model/CRtfObjHMath.h"
#include "resource/documents/rtf/model/CRtfObjHParaProperity.h"
#include "resource/documents/rtf/model/CRtfObjHRsidTable.h"
#include "resource/documents/rtf/model/CRtfObjHStyleSheet.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

CRtfObjHeader::CRtfObjHeader() = default;

CRtfObjHeader::~CRtfObjHeader() = default;

bool CRtfObjHeader::IsHeaderWord(int32_t number)
{
    switch (number) {
    case kRtfWordAnsi:
    case kRtfWordMac:
    case kRtfWordPc:
    case kRtfWordPca:
    case kRtfWordAnsicpg:
    case kRtfWordDeff:
    case kRtfWordStshfdbch:
    case kRtfWordStshfloch:
    case kRtfWordStshfhich:
    case kRtfWordStshfbi:
    case kRtfWordNoqfpromote:
        return true;
    default:
        return false;
    }
}

void CRtfObjHeader::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    switch (number) {
    case kRtfWordAnsi:
    case kRtfWordMac:
    case kRtfWordPc:
    case kRtfWordPca:
        m_characterSet = number;
        break;
    case kRtfWordAnsicpg:
        m_codePage = ParameterOr(parameter, 0);
        break;
    case kRtfWordDeff:
        m_defaultFont = ParameterOr(parameter, 0);
        break;
    case kRtfWordStshfdbch:
    case kRtfWordStshfloch:
    case kRtfWordStshfhich:
    case kRtfWordStshfbi:
        m_styleFonts[number - kRtfWordStshfdbch] = ParameterOr(parameter, 0);
        break;
    case kRtfWordNoqfpromote:
        m_noQuickPromote = ParameterOr(parameter, 1);
        break;
    default:
        break;
    }
}

CRtfObjHFontTable* CRtfObjHeader::GetFontTable()
{
    return MakeRtfPartOnce(m_fonts);
}

CRtfObjHColorTable* CRtfObjHeader::GetColorTable()
{
    return MakeRtfPartOnce(m_colors);
}

CRtfObjHCharProperity* CRtfObjHeader::GetCharProperties()
{
    return MakeRtfPartOnce(m_charProperties);
}

CRtfObjHParaProperity* CRtfObjHeader::GetParaProperties()
{
    return MakeRtfPartOnce(m_paraProperties);
}

CRtfObjHStyleSheet* CRtfObjHeader::GetStyleSheet()
{
    return MakeRtfPartOnce(m_styles);
}

CRtfObjHRsidTable* CRtfObjHeader::GetRsidTable()
{
    return MakeRtfPartOnce(m_rsids);
}

CRtfObjHMath* CRtfObjHeader::GetMath()
{
    return MakeRtfPartOnce(m_math);
}
