/*
 * Keeps the settings of the file header and hands out its tables. OnControlWord stores the
 * character set, code page and default font, and FindTextCodePage combines them with the font
 * table to choose how text is decoded.
 */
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

// Lists the same words as the switch in OnControlWord; a word added to one belongs in the other
// too.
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

int32_t CRtfObjHeader::GetCharsetCodePage(int32_t charset)
{
    // Pairs each charset number with its Windows code page: 204 gives 1251. A charset not listed
    // gives 0, which callers take as no answer.
    static constexpr struct
    {
        int32_t charset;
        int32_t codePage;
    } kCharsets[] = {
        {0, 1252},   {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254},
        {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
    };
    for (const auto& entry : kCharsets)
        if (entry.charset == charset)
            return entry.codePage;
    return 0;
}

// Tries the font's charset first, then the "ansicpg" value, then the character-set word. A font
// with charset 161 gives 1253 even after "ansicpg1252". The result is 0 when none of them decides.
int32_t CRtfObjHeader::FindTextCodePage(int32_t font) const
{
    // A negative font number stands for the default font. The member is read directly because this
    // const method must not create the table.
    const CRtfObjHFontTable::Entry* entry =
        m_fonts != nullptr ? m_fonts->FindFont(font < 0 ? m_defaultFont : font) : nullptr;
    // The flag is needed because m_charset starts at 0, which is itself a listed charset and would
    // give 1252 for fonts that named none.
    if (entry != nullptr && entry->m_hasCharset)
        if (const int32_t codePage = GetCharsetCodePage(entry->m_charset); codePage != 0)
            return codePage;
    if (m_codePage > 0)
        return m_codePage;
    switch (m_characterSet) {
    case kRtfWordAnsi:
        return 1252;
    case kRtfWordMac:
        return 10000;
    case kRtfWordPc:
        return 437;
    case kRtfWordPca:
        return 850;
    default:
        return 0;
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
        // The four constants must be consecutive for this index to run from 0 to 3.
        m_styleFonts[number - kRtfWordStshfdbch] = ParameterOr(parameter, 0);
        break;
    case kRtfWordNoqfpromote:
        m_noQuickPromote = ParameterOr(parameter, 1);
        break;
    default:
        break;
    }
}

// Like the getters below, this may create its part, so callers that only want to look should not
// use it, and the result can be null when memory runs out.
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
