#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/containers/CLQBinaryArrayT.h"
#include "resource/documents/rtf/model/CRtfObject.h"

// The font table ("fonttbl" and the font words): entries made by "f" and the eight theme
// words; "f" entries are looked up by number, the first of a number stays.
class CRtfObjHFontTable final : public CRtfObject
{
public:
    struct Entry
    {
        int32_t m_kind = 0; // 0 for "f", 1 to 8 for the theme words
        int32_t m_number = 0;
        int16_t m_families[8] = {}; // "fnil" to "fbidi"
        int32_t m_charset = 0;
        bool m_hasCharset = false; // "fcharset" was given: the font names a code page
        int32_t m_pitch = 0;
        bool m_panoseFlag = false;
        std::string m_panose;
        std::string m_alternative;
        std::string m_name;
    };

    CRtfObjHFontTable();
    ~CRtfObjHFontTable() override;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;
    // The groups of the table's entries ("f" and the theme words) and of their panose and
    // alternative names are the table's.
    CRtfObject* GetChildHandler(int32_t number) override;

    // The regular entry of the number (borrowed), or null.
    const Entry* FindFont(int32_t number) const;
    // The theme entries, in the order they came.
    int32_t GetThemeCount() const { return static_cast<int32_t>(m_themes.size()); }

private:
    static int CompareFontNumbers(Entry* const* key, Entry* const* element);

    std::vector<std::unique_ptr<Entry>> m_entries; // every entry made, owned
    CLQBinaryArrayT<Entry*> m_regular;             // the "f" entries by number, borrowed from m_entries
    std::vector<Entry*> m_themes;                  // borrowed from m_entries
    Entry* m_current = nullptr;
    int32_t m_lastWord = 0; // decides where the next text run goes
};
