/*
 * Holds text in one owned heap block whose capacity leaves out the terminator. Replacing the text
 * goes through AssignText, while appends and inserts of texts, characters and numbers meet in
 * Splice, which grows the block with room to spare. Both take care that a source lying inside the
 * string itself is read before it is freed or overwritten. The pointer, capacity and length must
 * change together; length 0 goes with either no block or an empty one.
 */
#include "common/text/CLQString.h"

#include "common/text/LQText.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Growth adds this much room beyond what an append or insert needs.
constexpr int kGrowthSlack = 256;

// The number of characters of text to use: length characters, fewer when the text ends
// sooner; a length <= 0 means the whole text. Never reads past the terminator.
int MeasureText(const char* text, int length)
{
    if (length <= 0)
        return StrLen(text);
    // The search ends at the first terminator, so "abc" with length 10 gives 3; with length 2 none
    // is found and the answer is 2.
    const void* end = std::memchr(text, '\0', static_cast<size_t>(length));
    return end == nullptr ? length : static_cast<int>(static_cast<const char*>(end) - text);
}

} // namespace

CLQString::CLQString(int capacity, Buffer buffer) : m_keep(buffer == Buffer::Keep)
{
    int room = capacity < 0 ? 0 : capacity;
    // Capacity plus terminator must still fit an int. Without a block the capacity stays 0, as
    // after a failed calloc, and a later append allocates one.
    if (room == INT_MAX)
        return;
    m_chars = static_cast<char*>(std::calloc(static_cast<size_t>(room) + 1, 1));
    if (m_chars != nullptr)
        m_capacity = room;
}

CLQString::CLQString(const CLQString& other)
{
    Assign(other.m_chars);
}

CLQString::CLQString(const char* text)
{
    Assign(text);
}

CLQString::CLQString(char character)
{
    const char text[2] = {character, '\0'};
    Assign(text);
}

CLQString::~CLQString()
{
    std::free(m_chars);
}

void CLQString::Assign(const char* text)
{
    AssignText(text, OldBuffer::Free);
}

void CLQString::AssignText(const char* text, OldBuffer old)
{
    int length = StrLen(text);
    // An empty text has length 0 and so fits any kept block, which then survives with its capacity
    // unchanged.
    if (m_keep && m_chars != nullptr && m_capacity >= length) {
        // memmove, because text may be a part of this same block: assigning GetText() + 2 to
        // "abcdef" shifts "cdef" to the front.
        std::memmove(m_chars, text == nullptr ? "" : text, static_cast<size_t>(length));
        m_chars[length] = '\0';
        m_length = length;
        return;
    }
    char* copy = nullptr;
    if (length > 0) {
        copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
        if (copy == nullptr)
            return;
        // Must come before the free below, since text may point into m_chars. The extra byte
        // brings the terminator along.
        std::memcpy(copy, text, static_cast<size_t>(length) + 1);
    }
    if (old == OldBuffer::Free)
        std::free(m_chars);
    m_chars = copy;
    m_capacity = length;
    m_length = length;
}

void CLQString::AssignFrom(const CLQString& other)
{
    if (&other != this)
        AssignText(other.m_chars, OldBuffer::Free);
}

bool CLQString::Equals(const char* text) const
{
    return m_chars != nullptr && text != nullptr && StrEqual(m_chars, text);
}

CLQString& CLQString::operator+=(char character)
{
    AppendChar(character);
    return *this;
}

CLQString& CLQString::Append(const char* text)
{
    AppendText(text, 0);
    return *this;
}

void CLQString::AppendChar(char character)
{
    if (character != '\0')
        Splice(&character, 1, m_length);
}

void CLQString::AppendString(const CLQString& other)
{
    if (other.m_length > 0)
        Splice(other.m_chars, other.m_length, m_length);
}

void CLQString::AppendWord(uint16_t value)
{
    AppendInt(value);
}

void CLQString::AppendInt(int32_t value)
{
    InsertInt(value, m_length);
}

void CLQString::AppendText(const char* text, int length)
{
    Insert(text, length, m_length);
}

void CLQString::Insert(const char* text, int length, int position)
{
    if (text == nullptr)
        return;
    int count = MeasureText(text, length);
    if (count > 0)
        Splice(text, count, position);
}

void CLQString::InsertInt(int32_t value, int position)
{
    // The longest value, "-2147483648", takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminator; the count comes from result.ptr, 3 for -42.
    char digits[12];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    Splice(digits, static_cast<int>(result.ptr - digits), position);
}

void CLQString::RemoveHead(int count)
{
    if (count < 1 || m_chars == nullptr)
        return;
    int removed = count < m_length ? count : m_length;
    std::memmove(m_chars, m_chars + removed, static_cast<size_t>(m_length - removed));
    // Also terminates the shortened text: removing 2 from "abcdef" moves "cdef" down, then clears
    // the two places behind it.
    std::memset(m_chars + m_length - removed, 0, static_cast<size_t>(removed));
    m_length -= removed;
}

void CLQString::Trim(TrimMode mode, const char* set)
{
    if (m_chars == nullptr)
        return;
    StrTrim(mode, m_chars, set);
    // StrTrim is given only the raw characters, so the stored length has to be measured again.
    m_length = StrLen(m_chars);
}

void CLQString::Empty()
{
    if (m_keep && m_chars != nullptr) {
        std::memset(m_chars, 0, static_cast<size_t>(m_capacity) + 1);
        m_length = 0;
        return;
    }
    std::free(m_chars);
    Reset();
}

void CLQString::Reset()
{
    m_chars = nullptr;
    m_capacity = 0;
    m_length = 0;
}

void CLQString::SetLastChar(char character)
{
    if (m_length == 0)
        return;
    m_chars[m_length - 1] = character;
    if (character == '\0')
        --m_length;
}

bool CLQString::LiesInBuffer(const char* text) const
{
    auto address = reinterpret_cast<uintptr_t>(text);
    auto start = reinterpret_cast<uintptr_t>(m_chars);
    // Compares as integers, since ordering pointers to unrelated blocks is unspecified. The
    // terminator's address counts as inside.
    return m_chars != nullptr && address >= start && address <= start + static_cast<uintptr_t>(m_capacity);
}

void CLQString::Splice(const char* text, int count, int position)
{
    // Subtracting on the right keeps the test itself from overflowing, and guarantees that needed
    // plus slack and terminator fits an int. A text too long is dropped whole.
    if (count > INT_MAX - kGrowthSlack - 1 - m_length)
        return;
    int at = position < 0 ? 0 : (position > m_length ? m_length : position);
    int needed = m_length + count;
    size_t head = static_cast<size_t>(at);
    // Inserting "XY" at 1 in "abcd" gives head 1, tail 3 and needed 6; if the block must grow, its
    // new capacity is 262.
    size_t tail = static_cast<size_t>(m_length - at);
    if (m_chars == nullptr || m_capacity < needed) {
        // The old buffer stays alive until the copy is done, so text may lie in it.
        auto* grown = static_cast<char*>(std::calloc(static_cast<size_t>(needed) + kGrowthSlack + 1, 1));
        if (grown == nullptr)
            return;
        if (m_chars != nullptr) {
            std::memcpy(grown, m_chars, head);
            std::memcpy(grown + head + count, m_chars + head, tail);
        }
        std::memcpy(grown + head, text, static_cast<size_t>(count));
        std::free(m_chars);
        m_chars = grown;
        m_capacity = needed + kGrowthSlack;
    } else {
        // Moving the tail would overwrite text that lies in the buffer: copy it out first.
        char* copy = nullptr;
        if (LiesInBuffer(text)) {
            copy = static_cast<char*>(std::malloc(static_cast<size_t>(count)));
            if (copy == nullptr)
                return;
            std::memcpy(copy, text, static_cast<size_t>(count));
            text = copy;
        }
        // The tail moves before the gap is filled, and by memmove, because its old and new places
        // overlap when it is longer than count.
        std::memmove(m_chars + head + count, m_chars + head, tail);
        std::memcpy(m_chars + head, text, static_cast<size_t>(count));
        std::free(copy);
    }
    m_length = needed;
    // Neither branch carries the terminator over, and in place the old one may have been
    // overwritten.
    m_chars[m_length] = '\0';
}
