#pragma once

#include <cstdint>
#include <memory>

#include "resource/documents/rtf/model/CRtfObject.h"

class CRtfObjHCharProperity;
class CRtfObjHColorTable;
class CRtfObjHFontTable;
class CRtfObjHMath;
class CRtfObjHParaProperity;
class CRtfObjHRsidTable;
class CRtfObjHStyleSheet;

// The header part of the object model: the character set, code page and default fonts the
// root passes on, and the header's tables, each made on first use (null when memory ran out).
class CRtfObjHeader final : public CRtfObject
{
public:
    CRtfObjHeader();
    ~CRtfObjHeader() override;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    // Whether the word is one the root passes to the header.
    static bool IsHeaderWord(int32_t number);

    int32_t GetCharacterSet() const { return m_characterSet; } // the word's number, 0 for none
    int32_t GetCodePage() const { return m_codePage; }
    int32_t GetDefaultFont() const { return m_defaultFont; }
    // The code page of text in the font (-1: the default font): the code page of the
    // font's "fcharset" when the font table names one for it, else the document's
    // ("ansicpg", else the one the character-set word stands for); 0 when neither names one.
    int32_t FindTextCodePage(int32_t font) const;
    // The code page of a font character set, 0 for a set that names none (default, symbol).
    static int32_t GetCharsetCodePage(int32_t charset);

    CRtfObjHFontTable* GetFontTable();
    CRtfObjHColorTable* GetColorTable();
    CRtfObjHCharProperity* GetCharProperties();
    CRtfObjHParaProperity* GetParaProperties();
    CRtfObjHStyleSheet* GetStyleSheet();
    CRtfObjHRsidTable* GetRsidTable();
    CRtfObjHMath* GetMath();
    // Borrowed; null while the table was not made.
    const CRtfObjHFontTable* FindFontTable() const { return m_fonts.get(); }
    const CRtfObjHColorTable* FindColorTable() const { return m_colors.get(); }

private:
    int32_t m_characterSet = 0;
    int32_t m_codePage = 0;
    int32_t m_defaultFont = 0;
    int32_t m_styleFonts[4] = {}; // "stshfdbch", "stshfloch", "stshfhich", "stshfbi"
    int32_t m_noQuickPromote = 0;
    std::unique_ptr<CRtfObjHFontTable> m_fonts;
    std::unique_ptr<CRtfObjHColorTable> m_colors;
    std::unique_ptr<CRtfObjHCharProperity> m_charProperties;
    std::unique_ptr<CRtfObjHParaProperity> m_paraProperties;
    std::unique_ptr<CRtfObjHStyleSheet> m_styles;
    std::unique_ptr<CRtfObjHRsidTable> m_rsids;
    std::unique_ptr<CRtfObjHMath> m_math;
};
