/*
 * Keeps the four sizes a picture group declares, converted from twips to pixels; when a size word
 * repeats, the last value stands.
 */
#include "resource/documents/rtf/data/CRtfObjOPicture.h"

#include "resource/documents/rtf/data/CRtfData.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjOPicture::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    // Computed for any word, but stored only for the four size words.
    const int32_t pixels = CRtfData::TwipsToPixels(ParameterOr(parameter, 0));
    if (number == kRtfWordPicw)
        m_width = pixels;
    else if (number == kRtfWordPich)
        m_height = pixels;
    else if (number == kRtfWordPicwgoal)
        m_goalWidth = pixels;
    else if (number == kRtfWordPichgoal)
        m_goalHeight = pixels;
}
