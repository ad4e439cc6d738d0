#pragma once

#include <algorithm>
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

    // False, with the text unchanged, when memory runs out. readable bytes (at least count)
    // may be read from bytes. Inline where the text fits, as it runs for every token.
    [[nodiscard]] bool Append(const uint8_t* bytes, int64_t count, int64_t readable)
    {
        // Most tokens are short: one fixed-size copy, with no branch on their length to
        // mispredict, where both sides have the room.
        if (static_cast<uint64_t>(count) <= kShortCopy && readable >= kShortCopy &&
            m_capacity - m_length > kShortCopy) [[likely]] {
            std::memcpy(m_bytes + m_length, bytes, kShortCopy);
            m_length += static_cast<int32_t>(count);
            m_bytes[m_length] = '\0';
            return true;
        }
        if (count <= 0 || count >= m_capacity - m_length || m_length + count >= kMaxLength)
            return AppendGrowing(bytes, count);
        std::memcpy(m_bytes + m_length, bytes, static_cast<size_t>(count));
        m_length += static_cast<int32_t>(count);
        m_bytes[m_length] = '\0';
        return true;
    }
    [[nodiscard]] bool Append(const uint8_t* bytes, int64_t count) { return Append(bytes, count, count); }
    // Room to append more bytes without growing; false, with the text unchanged, when
    // memory runs out.
    [[nodiscard]] bool Reserve(int64_t more);
    // Keeps the first length bytes (none for a negative length); a longer length changes
    // nothing. Without a branch on the length: trims vary from token to token.
    void Truncate(int32_t length)
    {
        if (m_bytes == nullptr)
            return;
        m_length = std::clamp(length, 0, m_length);
        m_bytes[m_length] = '\0';
    }
    void Clear() { Truncate(0); }

    const char* GetText() const { return m_bytes != nullptr ? m_bytes : ""; }
    int32_t GetLength() const { return m_length; }

private:
    // Bytes of the fixed-size copy; a text that has grown has room for more.
    static constexpr int64_t kShortCopy = 16;

    // Tokens are text: no single one needs to come near the 32-bit range.
    static constexpr int64_t kMaxLength = 0x3FFFFFFF;

    // Append when the text has to grow, or has nothing to take.
    [[nodiscard]] bool AppendGrowing(const uint8_t* bytes, int64_t count);
    // Room for needed bytes, the terminator included.
    [[nodiscard]] bool Grow(int64_t needed);

    char* m_bytes = nullptr; // malloc; m_capacity bytes, the text terminated
    int32_t m_length = 0;
    int32_t m_capacity = 0;
};
