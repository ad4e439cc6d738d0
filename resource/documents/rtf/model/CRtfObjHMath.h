#pragma once

#include <cstdint>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The math properties ("mmathPr" group): the parameters (0 without one) of the math
// words.
class CRtfObjHMath final : public CRtfObject
{
public:
    CRtfObjHMath() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    const CRtfWordRecord& GetWords() const { return m_words; }

private:
    CRtfWordRecord m_words;
};
