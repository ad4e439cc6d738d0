#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resource/documents/rtf/model/CRtfObject.h"

// The namespace table ("xmlnstbl"): "xmlns" N starts the entry N (the first of a number
// stays); the next text run is its namespace.
class CRtfObjDXmlnsTable final : public CRtfObject
{
public:
    struct Entry
    {
        int32_t m_number = 0;
        std::string m_namespace;
    };

    CRtfObjDXmlnsTable() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;

    // The namespace of the entry; null when there is none.
    const char* FindNamespace(int32_t number) const;

private:
    std::vector<Entry> m_entries; // by number
    int32_t m_current = -1;       // index of the entry the next text fills
    bool m_destination = false;
};
