#pragma once

#include <cstdint>
#include <string>

#include "resource/documents/pdf/CPdfObject.h"

// The check of a PDF file's first line: it must end with CR (a line ended by LF alone is
// not taken), begin with "%PDF", and an LF must follow somewhere after the start.
class CPdfObjHeader final : public CPdfObject
{
public:
    // True when the first CR-ended line begins with "%PDF" and an LF stands past offset 0.
    bool Scan(const uint8_t* bytes, int32_t length, int32_t cursor) override;

    const std::string& GetFirstLine() const { return m_firstLine; }
    int32_t GetLineFeedPosition() const { return m_lineFeed; }

protected:
    Step OnCarriageReturn(const uint8_t* line, int32_t length) override;
    Step OnLineFeed(const uint8_t* line, int32_t length, int32_t position) override;

private:
    std::string m_firstLine;
    bool m_haveLine = false;
    int32_t m_lineFeed = 0;
};
