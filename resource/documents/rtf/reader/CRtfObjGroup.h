#pragma once

#include <cstdint>

class CRtfFile;
class CRtfObject;
class IGPDocument;

// One open group of the RTF reader: its handler (borrowed from the object model; null when
// none was found), the number of control words seen in it, its Unicode skip count and the
// font in force for its text. The reader keeps its groups on a stack, the group below a
// group being the one before it.
class CRtfObjGroup
{
public:
    // font: the font in force where the group opens (-1: the document's default font);
    // unicodeSkip: the fallback characters of a "u" there ("uc", 1 unless a group says
    // otherwise).
    explicit CRtfObjGroup(int32_t font = -1, int32_t unicodeSkip = 1)
        : m_font(font), m_unicodeSkip(unicodeSkip)
    {
    }

    // A control word of the group. The first one chooses the handler: the child handler the
    // group below offers (below: that group's handler, may be null), else the one the root's
    // dispatch table names; the chosen handler hears Begin and then the word.
    void OnControlWord(IGPDocument* document, CRtfFile* root, CRtfObject* below, int32_t number,
                       const char* parameter, bool destination);

    CRtfObject* GetHandler() const { return m_handler; }
    int32_t GetWordCount() const { return m_wordCount; }
    int32_t GetUnicodeSkip() const { return m_unicodeSkip; }
    // The font whose character set decides the code page of the group's text; it holds
    // until the group ends.
    int32_t GetFont() const { return m_font; }

private:
    CRtfObject* m_handler = nullptr; // borrowed
    int32_t m_wordCount = 0;
    int32_t m_font = -1;
    int32_t m_unicodeSkip = 1;
};
