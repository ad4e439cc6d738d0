/*
 * Keeps a list of revision ids that control words fill and that callers read back by position,
 * from 0 to GetCount() - 1.
 */
#pragma once

#include <cstdint>

#include "common/containers/CVarArray.h"
#include "resource/documents/rtf/model/CRtfObject.h"

// The revision-id table ("rsidtbl"): every "rsid" appends its parameter (0 without one).
class CRtfObjHRsidTable final : public CRtfObject
{
public:
    CRtfObjHRsidTable() = default;

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;

    int32_t GetCount() const { return m_ids.m_count; }
    // Takes a position in the table, not an id to search for.
    int32_t GetId(int32_t index) const { return static_cast<int32_t>(VarArrayGet(&m_ids, index)); }

private:
    CVarArray m_ids{CVarArray::Width::Int};
};
