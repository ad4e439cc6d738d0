#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/documents/rtf/model/CRtfObject.h"

// The list numbering ("pnseclvl", "pntxta", "pntxtb" groups): "pnseclvl" N starts the level
// N (the first of a number stays), whose style, start, indent, hang and texts the other
// words fill.
class CRtfObjProjNumber final : public CRtfObject
{
public:
    struct Level
    {
        int32_t m_number = 0;
        int32_t m_style = 0; // "pncard" 0 to "pnord" 6
        int32_t m_start = 0;
        int32_t m_indent = 0;
        int32_t m_hang = 0;
        std::string m_textAfter;
        std::string m_textBefore;
        bool m_afterDoubleByte = false;
        bool m_beforeDoubleByte = false;
    };

    CRtfObjProjNumber() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;

    // The level of the number (borrowed), or null.
    const Level* FindLevel(int32_t number) const;

private:
    Level* GetCurrent();

    std::vector<Level> m_levels; // by number
    int32_t m_current = -1;      // index into m_levels
    int32_t m_nextText = 0;      // "pntxta" or "pntxtb" while a text is expected
};
