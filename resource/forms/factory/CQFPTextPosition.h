#pragma once

#include <cstdint>

// Where a reader is in its text: every scanned token's text passes through it, skipped ones
// too, so that a reader can say at which line and column it stopped. Lines and columns count
// from 1; columns count bytes.
class CQFPTextPosition
{
public:
    // The token starts where the previous one ended; the position moves past its text.
    void PassToken(const char* text, int32_t length);

    int32_t GetTokenLine() const { return m_tokenLine; }
    int32_t GetTokenColumn() const { return m_tokenColumn; }
    // Just after the last token: where a character that starts no token stands.
    int32_t GetLine() const { return m_line; }
    int32_t GetColumn() const { return m_column; }

private:
    int32_t m_line = 1;
    int32_t m_column = 1;
    int32_t m_tokenLine = 1;
    int32_t m_tokenColumn = 1;
};
