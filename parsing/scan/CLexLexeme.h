#pragma once

#include <cstdint>

// The text of the token being scanned: any bytes, NUL included, always followed by a
// terminator so that notifiers may read it as text. Growth failures are reported, never
// thrown.
class CLexLexeme
{
public:
    CLexLexeme() = default;
    ~CLexLexeme();

    CLexLexeme(const CLexLexeme&) = delete;
    CLexLexeme& operator=(const CLexLexeme&) = delete;

    // False, with the text unchanged, when memory runs out.
    [[nodiscard]] bool Append(const uint8_t* bytes, int64_t count);
    // Keeps the first length bytes (none for a negative length); a longer length changes
    // nothing.
    void Truncate(int32_t length);
    void Clear() { Truncate(0); }

    const char* GetText() const { return m_bytes != nullptr ? m_bytes : ""; }
    int32_t GetLength() const { return m_length; }

private:
    char* m_bytes = nullptr; // malloc; m_capacity bytes, the text terminated
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};
