#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The style sheet: "qj", "s", "cs", "ds" and "ts" as a group's first word start a style of
// kind 0, 2, 3, 4 or 5, kept in one table per kind by style number (the first of a number
// stays). A style records the words of its group and takes the text as its name.
class CRtfObjHStyleSheet final : public CRtfObject
{
public:
    struct Style
    {
        int32_t m_kind = 0;
        int32_t m_number = 0;
        int32_t m_alignment = 0; // "ql" 2, "qj" 1, "qc" 0
        CRtfWordRecord m_words;
        bool m_tableStyle = false; // after "tsrowd"
        CRtfWordRecord m_tableWords;
        std::string m_name;
    };
    static constexpr int32_t kKinds = 6;

    CRtfObjHStyleSheet();
    ~CRtfObjHStyleSheet() override;

    void Begin(int32_t number, const char* parameter, bool destination) override;
    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;

    // The style of the kind and number in its table (borrowed), or null.
    const Style* FindStyle(int32_t kind, int32_t number) const;

private:
    std::vector<std::unique_ptr<Style>> m_styles; // every style made, owned
    std::vector<Style*> m_tables[kKinds];         // by number, borrowed from m_styles
    Style* m_current = nullptr;
};
