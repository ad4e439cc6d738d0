#pragma once

#include <cstdint>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The default character properties ("defchp" group): its destination flag and the
// parameters of "af", "fs", "kerning" (0 without one) and "dbch" (1 without one).
class CRtfObjHCharProperity final : public CRtfObject
{
public:
    CRtfObjHCharProperity() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    const CRtfWordRecord& GetWords() const { return m_words; }
    bool IsDestination() const { return m_destination; }

private:
    CRtfWordRecord m_words;
    bool m_destination = false;
};
