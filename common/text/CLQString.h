#pragma once

#include <cstdint>

enum class TrimMode : int; // common/LQText.h

// A growable, zero-terminated text buffer; a plain value, not counted. The length always
// equals the length of the text in the buffer. Every operation accepts text that lies in
// the string itself (s.Append(s.GetText())): new text is copied before old storage is
// freed or moved. A failed allocation leaves the string as it was.
class CLQString
{
public:
    // Whether Assign and Empty reuse a buffer that is large enough instead of freeing it.
    enum class Buffer : uint8_t
    {
        Free = 0,
        Keep = 1,
    };
    // What AssignText does with a buffer it does not reuse: frees it, or forgets it without
    // freeing because its ownership passed elsewhere (as Reset does).
    enum class OldBuffer : uint8_t
    {
        Forget = 0,
        Free = 1,
    };

    CLQString() = default;
    // A zero-filled buffer of capacity + 1 characters, length 0.
    CLQString(int capacity, Buffer buffer);
    // A copy of the other's text (no buffer when it is empty); the buffer flag is Free.
    CLQString(const CLQString& other);
    CLQString& operator=(const CLQString&) = delete;
    // A copy of the text in a buffer of its length + 1 (no buffer for a null or empty text).
    explicit CLQString(const char* text);
    // The one character (the character 0: empty, no buffer).
    explicit CLQString(char character);
    ~CLQString();

    // A copy of the text; a null or empty text leaves no buffer unless the buffer is kept.
    void Assign(const char* text);
    // With a kept buffer large enough, copies the text into it; otherwise frees or forgets
    // the old buffer (old) and stores a new copy, none for a null or empty text.
    void AssignText(const char* text, OldBuffer old);
    // The other's text, as Assign; assigning a string to itself changes nothing.
    void AssignFrom(const CLQString& other);
    // Case-sensitive; false when either side has no text.
    bool Equals(const char* text) const;
    // The character 0 appends nothing.
    CLQString& operator+=(char character);
    // A null or empty text appends nothing.
    CLQString& Append(const char* text);
    // The character 0 appends nothing.
    void AppendChar(char character);
    // Appends the other's text (the string itself included); an empty one appends nothing.
    void AppendString(const CLQString& other);
    void AppendWord(uint16_t value);
    void AppendInt(int32_t value);
    // Appends length characters of the text, fewer when it ends sooner; a length <= 0 means
    // the whole text.
    void AppendText(const char* text, int length);
    // Inserts length characters of the text (fewer when it ends sooner; a length <= 0 means
    // the whole text) at position, which is clamped to 0..length.
    void Insert(const char* text, int length, int position);
    // Inserts the value in decimal at position, clamped as for Insert.
    void InsertInt(int32_t value, int position);
    // Removes count characters (clamped to the length) from the front and zero-fills the
    // freed end; a count below 1 does nothing.
    void RemoveHead(int count);
    // StrTrim on the text (common/LQText.h).
    void Trim(TrimMode mode, const char* set);
    // With a kept buffer: zero-fills it and sets the length to 0; else frees it.
    void Empty();
    // Forgets the buffer without freeing it, after its ownership passed elsewhere.
    void Reset();
    // Replaces the last character; an empty string does nothing. The character 0 ends the
    // text there, so the length drops by one.
    void SetLastChar(char character);
    // The last character, 0 for an empty string.
    char GetLastChar() const { return m_length > 0 ? m_chars[m_length - 1] : '\0'; }

    // The characters, or "" when there are none; valid until the next change.
    const char* GetText() const { return m_chars != nullptr ? m_chars : ""; }
    // True when there is no buffer or the text in it is empty.
    bool IsEmpty() const { return m_chars == nullptr || m_chars[0] == '\0'; }
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }

private:
    // Inserts count characters of text (none of them 0) at position, growing as needed.
    void Splice(const char* text, int count, int position);
    bool LiesInBuffer(const char* text) const;

    bool m_keep = false;
    int m_capacity = 0;      // characters the buffer holds besides its terminator
    int m_length = 0;        // characters in use
    char* m_chars = nullptr; // owned, malloc; zero-terminated; null when none
};
