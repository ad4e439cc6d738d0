/*
 * Translates layout keywords to small codes, and alignment, direction and count mode codes back to
 * words, by linear search in constant tables. The parsers accept a null text and ignore case; a
 * word they don't know yields a fallback code instead of an error. The WithValue forms first cut
 * the text at a colon and read the number behind it, then look up the part in front.
 */
#include "gui/toolkit/keywords/KeywordParsers.h"

#include <climits>
#include <string_view>

#include "common/text/LQText.h"

namespace {

struct Keyword
{
    // Has to view a string literal, because the reverse lookups hand out its data as a
    // zero-terminated string.
    std::string_view word;
    uint8_t value;
};

// The horizontal words, then the vertical ones.
constexpr Keyword kAlignKeywords[] = {{"left", 1}, {"center", 2},  {"center_notbeyond", 7},  {"right", 3},
                                      {"top", 1},  {"vcenter", 2}, {"vcenter_notbeyond", 7}, {"bottom", 3}};
// Both the index of the first vertical word and the number of words per axis; AlignKeywordOf
// relies on the two halves being equally long.
constexpr size_t kVerticalAlignFirst = 4;
constexpr Keyword kSizeModeKeywords[] = {{"fixed", 1},          {"pertenmill", 2},    {"size", 8},
                                         {"consult", 15},       {"subscribe", 14},    {"compress", 5},
                                         {"compress_fill", 6},  {"fill", 7},          {"fill_lt_size", 10},
                                         {"fill_lt_fixed", 11}, {"fill_gt_size", 12}, {"fill_gt_fixed", 13}};
constexpr Keyword kDirectionKeywords[] = {{"horz", 0}, {"vert", 1}, {"both", 7}, {"inherit", 2}};
constexpr Keyword kCountModeKeywords[] = {{"num", 1}, {"size", 2}, {"autofit_size", 3}};

// The same code as the word "size".
constexpr uint8_t kSizeModeDefault = 8;
// No count word has this code, so 0 marks a text that was not recognised.
constexpr uint8_t kCountModeDefault = 0;

bool EqualIgnoringCase(std::string_view text, std::string_view word)
{
    // Comparing sizes first keeps "fill" from matching "fill_lt_size". It also keeps the
    // comparison inside the view, which does not end in a zero when a colon follows.
    return text.size() == word.size() &&
           StrNEqualNoCase(text.data(), word.data(), static_cast<int>(word.size()));
}

template <size_t N> uint8_t Lookup(const Keyword (&table)[N], std::string_view text, uint8_t fallback)
{
    for (const Keyword& keyword : table) {
        if (EqualIgnoringCase(text, keyword.word))
            return keyword.value;
    }
    return fallback;
}

std::string_view ViewOf(const char* text)
{
    // A string_view must not be built from a null pointer; the empty view used instead matches no
    // keyword and so leads to the fallback.
    return text != nullptr ? std::string_view(text) : std::string_view();
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal integer with leading white space and a sign, read up to the first other
// character; a text without digits gives 0; beyond the 32-bit range it saturates.
int32_t ReadSaturatedDecimal(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && IsWhiteSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // Held in 64 bits because a negative number may reach 2147483648, one more than INT32_MAX.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        // Stopping here keeps the magnitude from overflowing however many digits follow:
        // 3000000000 gives 2147483647, and -3000000000 gives -2147483648.
        if (magnitude >= limit) {
            magnitude = limit;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

template <size_t N> const char* WordOf(const Keyword (&table)[N], uint8_t value)
{
    for (const Keyword& keyword : table) {
        if (keyword.value == value)
            return keyword.word.data(); // the table's words are literals
    }
    return nullptr;
}

template <size_t N>
uint8_t ParseWithValue(const Keyword (&table)[N], const char* text, int32_t* number, uint8_t fallback)
{
    int32_t value = 0;
    std::string_view keyword = ViewOf(text);
    const size_t colon = keyword.find(':');
    // Only the first colon splits, and spaces before it stay in the keyword: "fill: -5" gives 7
    // and -5, but "fill :5" matches no word and gives the fallback with 5.
    if (colon != std::string_view::npos) {
        value = ReadSaturatedDecimal(keyword.substr(colon + 1));
        keyword = keyword.substr(0, colon);
    }
    // The number is stored even when the keyword turns out to be unknown, and it is 0 when there
    // is no colon.
    if (number != nullptr)
        *number = value;
    return Lookup(table, keyword, fallback);
}

} // namespace

uint8_t ParseAlignKeyword(const char* text)
{
    // The fallback 1 is the code of both "left" and "top", so it suits either axis.
    return Lookup(kAlignKeywords, ViewOf(text), 1);
}

uint8_t ParseSizeModeKeyword(const char* text)
{
    return Lookup(kSizeModeKeywords, ViewOf(text), kSizeModeDefault);
}

uint8_t ParseDirectionKeyword(const char* text)
{
    return Lookup(kDirectionKeywords, ViewOf(text), 0);
}

uint8_t ParseCountModeKeyword(const char* text)
{
    return Lookup(kCountModeKeywords, ViewOf(text), kCountModeDefault);
}

uint8_t ParseSizeModeWithValue(const char* text, int32_t* number)
{
    return ParseWithValue(kSizeModeKeywords, text, number, kSizeModeDefault);
}

uint8_t ParseCountModeWithValue(const char* text, int32_t* number)
{
    return ParseWithValue(kCountModeKeywords, text, number, kCountModeDefault);
}

const char* DirectionKeywordOf(uint8_t direction)
{
    return WordOf(kDirectionKeywords, direction);
}

const char* AlignKeywordOf(uint8_t code, bool horizontal)
{
    // The axes share their codes, so the search stays within one half: 3 gives "right"
    // horizontally and "bottom" vertically. A code that the half lacks gives null.
    const size_t first = horizontal ? 0 : kVerticalAlignFirst;
    for (size_t at = first; at < first + kVerticalAlignFirst; ++at) {
        if (kAlignKeywords[at].value == code)
            return kAlignKeywords[at].word.data();
    }
    return nullptr;
}

const char* CountModeKeywordOf(uint8_t mode)
{
    return WordOf(kCountModeKeywords, mode);
}
