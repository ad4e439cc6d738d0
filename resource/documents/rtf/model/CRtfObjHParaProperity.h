#pragma once

#include <cstdint>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The default paragraph properties ("defpap" group): its destination flag and the
// parameters (1 without one) of the paragraph words it lists.
class CRtfObjHParaProperity final : public CRtfObject
{
public:
    CRtfObjHParaProperity() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    const CRtfWordRecord& GetWords() const { return m_words; }
    bool IsDestination() const { return m_destination; }

private:
    CRtfWordRecord m_words;
    bool m_destination = false;
};
