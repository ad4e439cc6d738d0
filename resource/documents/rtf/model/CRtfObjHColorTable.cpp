/*
 * Assembles one colour at a time in m_building, channel by channel, until a semicolon stores it.
 */
#include "resource/documents/rtf/model/CRtfObjHColorTable.h"

#include "resource/documents/rtf/reader/RtfControlWords.h"

void CRtfObjHColorTable::OnControlWord(IGPDocument*, CRtfFile*, int32_t number, const char* parameter, bool)
{
    int shift = -1;
    if (number == kRtfWordRed)
        shift = 0;
    else if (number == kRtfWordGreen)
        shift = 8;
    else if (number == kRtfWordBlue)
        shift = 16;
    if (shift < 0)
        return;
    // Only the low eight bits survive, so 256 becomes 0.
    const auto byte = static_cast<uint32_t>(ParameterOr(parameter, 0)) & 0xFFu;
    // Clearing the channel first lets a repeated word replace its value. Red 255 with green 128
    // gives 0x80FF.
    m_building = (m_building & ~(0xFFu << shift)) | (byte << shift);
}

void CRtfObjHColorTable::OnSemicolon(IGPDocument*, CRtfFile*)
{
    (void)VarArrayAdd(&m_colors, m_building);
    m_building = 0;
}

uint32_t CRtfObjHColorTable::GetColor(int32_t index) const
{
    return static_cast<uint32_t>(VarArrayGet(&m_colors, index));
}
