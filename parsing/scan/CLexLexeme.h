#pragma once

#include <cstdint>
#include <cstring>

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

    // False, with the text unchanged, when memory runs out. Inline where the text fits, as
    // it runs for every token.
    [[nodiscard]] bool Append(const uint8_t* bytes, int64_t count)
    {
        if (count <= 0 || count >= m_capacity - m_length || m_length + count >= kMaxLength)
            return AppendGrowing(bytes, count);
        CopyBytes(m_bytes + m_length, bytes, count);
        m_length += static_cast<int32_t>(count);
        m_bytes[m_length] = '\0';
        return true;
    }
    // Keeps the first length bytes (none for a negative length); a longer length changes
    // nothing.
    void Truncate(int32_t length)
    {
        length = length > 0 ? length : 0;
        if (length < m_length) {
            m_length = length;
            m_bytes[m_length] = '\0';
        }
    }
    void Clear() { Truncate(0); }

    const char* GetText() const { return m_bytes != nullptr ? m_bytes : ""; }
    int32_t GetLength() const { return m_length; }

private:
    // memcpy, without the library call for the few bytes most tokens have: overlapping
    // fixed-size copies that read and write only the count bytes.
    static void CopyBytes(char* to, const uint8_t* from, int64_t count)
    {
        if (count >= 8 && count <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + count - 8, from + count - 8, 8);
        } else if (count >= 4 && count < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + count - 4, from + count - 4, 4);
        } else if (count < 4) {
            to[0] = static_cast<char>(from[0]);
            to[count / 2] = static_cast<char>(from[count / 2]);
            to[count - 1] = static_cast<char>(from[count - 1]);
        } else {
            std::memcpy(to, from, static_cast<size_t>(count));
        }
    }

    // Tokens are text: no single one needs to come near the 32-bit range.
    static constexpr int64_t kMaxLength = 0x3FFFFFFF;

    // Append when the text has to grow, or has nothing to take.
    [[nodiscard]] bool AppendGrowing(const uint8_t* bytes, int64_t count);

    char* m_bytes = nullptr; // malloc; m_capacity bytes, the text terminated
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};
