#pragma once

#include <cstdint>

#include "resource/documents/pdf/CPdfObject.h"

// The check of what follows "startxref" and its CR in a PDF file's trailer: the first
// non-empty CR-ended line is the cross-reference offset (decimal), the next non-empty one
// must begin with "%%EOF". Lines ended by LF alone end no line for it.
class CPdfIObjStart final : public CPdfObject
{
public:
    // True when the offset is positive and the end marker was seen.
    bool Scan(const uint8_t* bytes, int32_t length, int32_t cursor) override;

    int64_t GetOffset() const { return m_offset; }
    bool SawEndMarker() const { return m_endMarker; }

protected:
    Step OnCarriageReturn(const uint8_t* line, int32_t length) override;

private:
    int64_t m_offset = 0;
    bool m_haveOffset = false;
    bool m_endMarker = false;
};
