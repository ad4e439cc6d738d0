#pragma once

#include <cstdint>

#include "common/containers/CVarArray.h"
#include "resource/documents/rtf/model/CRtfObject.h"

// The colour table ("colortbl"): each semicolon appends the colour built by "red", "green"
// and "blue" (red in the lowest byte, 0 in the top byte) and starts the next from 0.
class CRtfObjHColorTable final : public CRtfObject
{
public:
    CRtfObjHColorTable() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnSemicolon(IGPDocument* document, CRtfFile* root) override;

    // The entry's colour; 0 out of range.
    uint32_t GetColor(int32_t index) const;
    int32_t GetCount() const { return m_colors.m_count; }

private:
    CVarArray m_colors{CVarArray::Width::Int};
    uint32_t m_building = 0;
};
