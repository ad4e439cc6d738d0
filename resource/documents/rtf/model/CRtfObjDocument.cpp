/*
 * Turns the body's control words into document elements and stored settings. OnControlWord tries
 * its tests in a fixed order and hands what is left to ApplyCharacterWord. Fonts and colours are
 * looked up through the header of the root file, so its tables must be filled before the body
 * words that refer to them. The filter word and OnText work together through m_expectFilter, which
 * lasts only until the next word or text.
 */
#include "resource/documents/rtf/model/CRtfObjDocument.h"

#include <cstdlib>
#include <cstring>

#include "GP/IGPDocument.h"
#include "resource/documents/rtf/model/CRtfFile.h"
#include "resource/documents/rtf/model/CRtfObjDCharText.h"
#include "resource/documents/rtf/model/CRtfObjDInfo.h"
#include "resource/documents/rtf/model/CRtfObjDTextParam.h"
#include "resource/documents/rtf/model/CRtfObjDXmlnsTable.h"
#include "resource/documents/rtf/model/CRtfObjHColorTable.h"
#include "resource/documents/rtf/model/CRtfObjHFontTable.h"
#include "resource/documents/rtf/model/CRtfObjHeader.h"
#include "resource/documents/rtf/model/CRtfObjProjNumber.h"
#include "resource/documents/rtf/model/RtfElements.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

namespace {

// Walks from the file to its header and colour table, and gives 0 when one of them is missing. A
// null parameter asks for entry 0.
uint32_t RtfTableColor(CRtfFile* root, const char* parameter)
{
    const CRtfObjHeader* header = root != nullptr ? root->GetHeader() : nullptr;
    const CRtfObjHColorTable* colors = header != nullptr ? header->FindColorTable() : nullptr;
    return colors != nullptr ? colors->GetColor(CRtfObject::ParameterOr(parameter, 0)) : 0;
}

// Settings that store 0, not 1, when they come without a parameter.
bool IsSettingWithZeroDefault(int32_t number)
{
    switch (number) {
    case kRtfWordTrackmoves:
    case kRtfWordTrackformatting:
    case kRtfWordDonotembedlingdata:
    case kRtfWordDghspace:
    case kRtfWordDgvspace:
    case kRtfWordDghorigin:
    case kRtfWordDgvorigin:
    case kRtfWordDghshow:
    case kRtfWordDgvshow:
    case kRtfWordViewkind:
    case kRtfWordViewscale:
    case kRtfWordViewzk:
    case kRtfWordRsidroot:
        return true;
    default:
        return false;
    }
}

bool IsIgnoredSectionWord(int32_t number)
{
    switch (number) {
    case kRtfWordFi:
    case kRtfWordSect:
    case kRtfWordSectd:
    case kRtfWordLtrsect:
    case kRtfWordLinex:
    case kRtfWordSectdefaultcl:
    case kRtfWordSftnbj:
    case kRtfWordOutlinelevel:
        return true;
    default:
        return false;
    }
}

} // namespace

CRtfObjDocument::CRtfObjDocument() = default;

// Defined here because the unique_ptr members need the complete part types, which the header only
// forward-declares.
CRtfObjDocument::~CRtfObjDocument() = default;

// The list is wider than what ApplyCharacterWord handles: "i", "qc" and "u", for example, have no
// case there, yet their groups can still hold text.
bool CRtfObjDocument::IsFormattingGroupWord(int32_t number)
{
    switch (number) {
    case kRtfWordPard:
    case kRtfWordPlain:
    case kRtfWordPar:
    case kRtfWordB:
    case kRtfWordI:
    case kRtfWordFs:
    case kRtfWordCf:
    case kRtfWordCb:
    case kRtfWordQl:
    case kRtfWordQc:
    case kRtfWordLtrpar:
    case kRtfWordLtrch:
    case kRtfWordF:
    case kRtfWordUc:
    case kRtfWordU:
        return true;
    default:
        return false;
    }
}

void CRtfObjDocument::OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number,
                                    const char* parameter, bool destination)
{
    // Cleared on every word, so the filter text counts only when it directly follows its own
    // control word.
    m_expectFilter = false;
    if (number == kRtfWordPard) {
        // The null parameter selects entry 0 of the colour table, and both colours are reset to
        // it. Font face and size are left alone.
        const uint32_t color = RtfTableColor(root, nullptr);
        AppendRtfElement(document, kGPDocBackColor, color);
        AppendRtfElement(document, kGPDocTextColor, color);
        AppendRtfElement(document, kGPDocBold, 0);
    } else if (number == kRtfWordPar || number == kRtfWordLine || number == kRtfWordTab) {
        AppendRtfTextCopy(document, kGPDocText, RtfBreakText(number));
    } else if (number >= kRtfWordPaperw && number <= kRtfWordMargb) {
        // Without a parameter these words store 0, unlike most words of the later settings range,
        // so the two ranges are handled apart.
        m_settings.Set(number, ParameterOr(parameter, 0));
    } else if (number == kRtfWordWgrffmtfilter) { // within the settings' range, but not one of them
        m_filterDestination = destination;
        // Set after the clearing at the top of the method. This branch must also stay ahead of the
        // range test below, which would store the word as a setting.
        m_expectFilter = true;
    } else if (number >= kRtfWordGutter && number <= kRtfWordIlfomacatclnup) {
        // A bare "viewkind" stores 0 because it is on the zero list, while a bare "gutter" stores
        // 1.
        m_settings.Set(number, ParameterOr(parameter, IsSettingWithZeroDefault(number) ? 0 : 1));
    } else if (!IsIgnoredSectionWord(number)) {
        ApplyCharacterWord(document, root, number, parameter);
    }
}

void CRtfObjDocument::OnText(IGPDocument*, CRtfFile*, const char* text)
{
    if (m_expectFilter && text != nullptr)
        m_formatFilter = text;
    m_expectFilter = false;
}

void CRtfObjDocument::ApplyCharacterWord(IGPDocument* document, CRtfFile* root, int32_t number,
                                         const char* parameter)
{
    switch (number) {
    case kRtfWordF: {
        CRtfObjHeader* header = root != nullptr ? root->GetHeader() : nullptr;
        const CRtfObjHFontTable* fonts = header != nullptr ? header->FindFontTable() : nullptr;
        const CRtfObjHFontTable::Entry* font =
            fonts != nullptr ? fonts->FindFont(ParameterOr(parameter, 0)) : nullptr;
        // An unknown number or a font without a name appends nothing, so no empty face name
        // reaches the document.
        if (font != nullptr && !font->m_name.empty())
            AppendRtfTextCopy(document, kGPDocFontFace, font->m_name.c_str());
        break;
    }
    case kRtfWordFs:
        // The parameter counts half points: 24 gives 12, and 25 also gives 12 because the division
        // drops the remainder. Without a parameter the size is 9.
        AppendRtfElement(document, kGPDocFontSize,
                         static_cast<uintptr_t>(static_cast<intptr_t>(
                             parameter != nullptr ? ParameterOr(parameter, 0) / 2 : 9)));
        break;
    case kRtfWordB:
        // Bold is switched off by a parameter of 0 ("b0"); a bare "b" or another value switches it
        // on.
        AppendRtfElement(document, kGPDocBold, ParameterOr(parameter, 1) != 0 ? 1 : 0);
        break;
    case kRtfWordCb:
        AppendRtfElement(document, kGPDocBackColor, RtfTableColor(root, parameter));
        break;
    case kRtfWordCf:
        AppendRtfElement(document, kGPDocTextColor, RtfTableColor(root, parameter));
        break;
    default:
        break;
    }
}

// This getter and the four below lend out a pointer that the document's unique_ptr member still
// owns. Callers must check it for null and must not delete it.
CRtfObjDInfo* CRtfObjDocument::GetInfo()
{
    return MakeRtfPartOnce(m_info);
}

CRtfObjDXmlnsTable* CRtfObjDocument::GetXmlnsTable()
{
    return MakeRtfPartOnce(m_namespaces);
}

CRtfObjDTextParam* CRtfObjDocument::GetTextParam()
{
    return MakeRtfPartOnce(m_textParam);
}

CRtfObjDCharText* CRtfObjDocument::GetCharText()
{
    return MakeRtfPartOnce(m_charText);
}

CRtfObjProjNumber* CRtfObjDocument::GetNumbering()
{
    return MakeRtfPartOnce(m_numbering);
}
