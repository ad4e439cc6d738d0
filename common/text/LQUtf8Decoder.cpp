#include "common/text/LQUtf8Decoder.h"

#include <array>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#define LQ_UTF8_BLOCKS 1
// The block decoder's functions use SSSE3, which the decoder checks for at run time.
#define LQ_SSSE3 __attribute__((target("ssse3")))
#endif

// note [decoding by blocks]
// A decoder that goes character by character branches on every character's length, and
// on text that mixes scripts those branches are a guess. Where the processor has SSSE3 the
// decoder therefore takes 16 bytes at a time, starting where a character starts:
// 1. 16 ASCII bytes are widened as they are.
// 2. Otherwise every byte is classed at once: continuation (10xxxxxx) and leads of 2, 3
//    and 4 bytes (11xxxxxx, 111xxxxx, 1111xxxx), as bit masks. Shifting the lead masks by
//    1, 2 and 3 gives the bytes the leads take; when those are exactly the continuation
//    bytes of the block, every other byte starts a character and the lenient rules read
//    the block the same way. A character that runs past the block takes its bytes from
//    beyond it, whatever they are, as the rules do.
// 3. Every lane (a byte widened to 16 bits, with the 1 to 3 bytes after it) gets the unit
//    a character starting there would give: its 1-, 2- or 3-byte reading chosen by masks,
//    or for a 4-byte lead its high surrogate, whose low surrogate goes to the next lane (a
//    continuation lane, dropped otherwise). A 4-byte lead that gives no valid character
//    (which the rules read as 3 bytes), or one in the last lane, leaves the block to step 5.
// 4. The units of the lanes that start characters (and of the low surrogates) are moved to
//    the front 8 lanes at a time by a byte shuffle from a table of the 256 selections.
// 5. A block that does not fit, texts without SSSE3 and the last bytes of every text go
//    character by character, with whole ASCII blocks widened at once.
// Steps 2 to 4 read up to 3 bytes past the block and write 16 units at most, so they run
// only while that many bytes are left.

namespace {

constexpr size_t kBlock = 16;
// A block decodes while this many bytes are left: its own and 3 a character may take past it.
constexpr size_t kBlockReach = kBlock + 3;
constexpr uint64_t kHighBytes = 0x8080808080808080u;

uint64_t Load64(const uint8_t* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Step 1 of note [decoding by blocks] without vectors: false when the block holds a byte
// from 0x80.
bool WidenAsciiBlock(const uint8_t* bytes, char16_t* out)
{
    if (((Load64(bytes) | Load64(bytes + 8)) & kHighBytes) != 0)
        return false;
    for (size_t k = 0; k < kBlock; ++k)
        out[k] = bytes[k];
    return true;
}

// Decodes the character at bytes[*i] by note [lenient UTF-8], advancing *i and *o; false
// when it is cut short by the end of the length bytes.
bool DecodeCharacter(const uint8_t* bytes, size_t length, size_t* i, char16_t* out, size_t* o)
{
    const uint8_t* at = bytes + *i;
    const uint32_t lead = at[0];
    const size_t left = length - *i;
    if (lead < 0xC0) {
        out[(*o)++] = static_cast<char16_t>(static_cast<int8_t>(lead));
        *i += 1;
        return true;
    }
    if (lead < 0xE0) {
        if (left < 2)
            return false;
        out[(*o)++] = static_cast<char16_t>(((lead & 0x1Fu) << 6) | (at[1] & 0x3Fu));
        *i += 2;
        return true;
    }
    if (lead >= 0xF0 && lead < 0xF8 && left >= 4) {
        const uint32_t code =
            ((lead & 0x07u) << 18) | ((at[1] & 0x3Fu) << 12) | ((at[2] & 0x3Fu) << 6) | (at[3] & 0x3Fu);
        if (code >= 0x10000 && code <= 0x10FFFF) {
            out[(*o)++] = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out[(*o)++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
            *i += 4;
            return true;
        }
    }
    if (left < 3)
        return false;
    out[(*o)++] = static_cast<char16_t>((lead << 12) | ((at[1] & 0x3Fu) << 6) | (at[2] & 0x3Fu));
    *i += 3;
    return true;
}

#if defined(LQ_UTF8_BLOCKS)

// Step 4 of note [decoding by blocks]: for each selection of 8 lanes, the shuffle that moves
// the selected lanes' two bytes to the front (0x80 clears the rest), and the lane count.
struct LaneCompaction
{
    std::array<std::array<uint8_t, 16>, 256> shuffles{};
    std::array<uint8_t, 256> counts{};
};

constexpr LaneCompaction MakeLaneCompaction()
{
    LaneCompaction table;
    for (unsigned selection = 0; selection < 256; ++selection) {
        uint8_t count = 0;
        for (uint8_t lane = 0; lane < 8; ++lane) {
            if ((selection >> lane) & 1) {
                table.shuffles[selection][2 * count] = static_cast<uint8_t>(2 * lane);
                table.shuffles[selection][2 * count + 1] = static_cast<uint8_t>(2 * lane + 1);
                ++count;
            }
        }
        for (unsigned byte = 2u * count; byte < 16; ++byte)
            table.shuffles[selection][byte] = 0x80;
        table.counts[selection] = count;
    }
    return table;
}

constexpr LaneCompaction kLaneCompaction = MakeLaneCompaction();

// Which bytes have (byte & top) == value, one bit per byte.
LQ_SSSE3 uint32_t BytesWhere(__m128i bytes, int top, int value)
{
    const __m128i masked = _mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(top)));
    return static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(masked, _mm_set1_epi8(static_cast<char>(value)))));
}

LQ_SSSE3 __m128i Select(__m128i mask, __m128i chosen, __m128i other)
{
    return _mm_or_si128(_mm_and_si128(mask, chosen), _mm_andnot_si128(mask, other));
}

// The lanes of 8 of the 16 bits, all ones where the bit is set.
LQ_SSSE3 __m128i LanesOf(uint32_t bits)
{
    const __m128i laneBits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
    const __m128i spread = _mm_and_si128(_mm_set1_epi16(static_cast<short>(bits & 0xFF)), laneBits);
    return _mm_cmpeq_epi16(spread, laneBits);
}

struct LaneUnits
{
    __m128i unit;    // the 1- to 3-byte reading, or the high surrogate of a 4-byte lead
    __m128i low;     // the low surrogate of a 4-byte lead
    __m128i invalid; // all ones for a 4-byte lead that gives no valid character
};

// Step 3 of note [decoding by blocks] for 8 lanes: the lead byte and the three after it.
LQ_SSSE3 LaneUnits UnitsOfLanes(__m128i lead, __m128i second, __m128i third, __m128i fourth)
{
    const __m128i six = _mm_set1_epi16(0x3F);
    second = _mm_and_si128(second, six);
    third = _mm_and_si128(third, six);
    fourth = _mm_and_si128(fourth, six);
    const __m128i two = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(lead, _mm_set1_epi16(0x1F)), 6), second);
    const __m128i three =
        _mm_or_si128(_mm_or_si128(_mm_slli_epi16(lead, 12), _mm_slli_epi16(second, 6)), third);
    // (code >> 10) of a 4-byte character; 0x40..0x43F for U+10000..U+10FFFF.
    const __m128i plane = _mm_or_si128(
        _mm_or_si128(_mm_slli_epi16(_mm_and_si128(lead, _mm_set1_epi16(7)), 8), _mm_slli_epi16(second, 2)),
        _mm_srli_epi16(third, 4));
    const __m128i high = _mm_add_epi16(plane, _mm_set1_epi16(static_cast<short>(0xD800 - 0x40)));
    const __m128i low =
        _mm_or_si128(_mm_or_si128(_mm_set1_epi16(static_cast<short>(0xDC00)),
                                  _mm_slli_epi16(_mm_and_si128(third, _mm_set1_epi16(0xF)), 6)),
                     fourth);
    const __m128i takesTwo = _mm_cmpgt_epi16(lead, _mm_set1_epi16(0xBF));
    const __m128i takesThree = _mm_cmpgt_epi16(lead, _mm_set1_epi16(0xDF));
    const __m128i takesFour = _mm_cmpgt_epi16(lead, _mm_set1_epi16(0xEF));
    __m128i unit = Select(takesTwo, two, lead);
    unit = Select(takesThree, three, unit);
    unit = Select(takesFour, high, unit);
    const __m128i outside = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(lead, _mm_set1_epi16(0xF7)),
                                                      _mm_cmplt_epi16(plane, _mm_set1_epi16(0x40))),
                                         _mm_cmpgt_epi16(plane, _mm_set1_epi16(0x43F)));
    return {unit, low, _mm_and_si128(takesFour, outside)};
}

// Step 4: stores the selected lanes at out; answers how many.
LQ_SSSE3 size_t StoreSelectedLanes(__m128i units, uint32_t selection, char16_t* out)
{
    const __m128i shuffle =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLaneCompaction.shuffles[selection].data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(units, shuffle));
    return kLaneCompaction.counts[selection];
}

// Steps 1 to 4 of note [decoding by blocks] for the block at bytes, with kBlockReach
// bytes readable and room for 16 units at out. False, with nothing written that counts,
// when the block must go character by character.
LQ_SSSE3 bool DecodeBlock(const uint8_t* bytes, char16_t* out, size_t* used, size_t* written)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i lead = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    if (_mm_movemask_epi8(lead) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(lead, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(lead, zero));
        *used = kBlock;
        *written = kBlock;
        return true;
    }
    const uint32_t continuation = BytesWhere(lead, 0xC0, 0x80);
    const uint32_t lead4 = BytesWhere(lead, 0xF0, 0xF0);
    const uint32_t taken = BytesWhere(lead, 0xC0, 0xC0) << 1 | BytesWhere(lead, 0xE0, 0xE0) << 2 | lead4 << 3;
    if ((taken & 0xFFFFu) != continuation || (lead4 & 0x8000u) != 0)
        return false;
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 1));
    const __m128i third = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2));
    const __m128i fourth = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 3));
    const LaneUnits first8 = UnitsOfLanes(_mm_unpacklo_epi8(lead, zero), _mm_unpacklo_epi8(second, zero),
                                          _mm_unpacklo_epi8(third, zero), _mm_unpacklo_epi8(fourth, zero));
    const LaneUnits last8 = UnitsOfLanes(_mm_unpackhi_epi8(lead, zero), _mm_unpackhi_epi8(second, zero),
                                         _mm_unpackhi_epi8(third, zero), _mm_unpackhi_epi8(fourth, zero));
    if (_mm_movemask_epi8(_mm_or_si128(first8.invalid, last8.invalid)) != 0)
        return false;
    // Low surrogates one lane up, into the lanes after their leads.
    const uint32_t lows = lead4 << 1;
    const __m128i firstLows = _mm_slli_si128(first8.low, 2);
    const __m128i lastLows = _mm_or_si128(_mm_slli_si128(last8.low, 2), _mm_srli_si128(first8.low, 14));
    const __m128i firstUnits = Select(LanesOf(lows), firstLows, first8.unit);
    const __m128i lastUnits = Select(LanesOf(lows >> 8), lastLows, last8.unit);
    const uint32_t selection = (~continuation & 0xFFFFu) | lows;
    const size_t count = StoreSelectedLanes(firstUnits, selection & 0xFF, out);
    *written = count + StoreSelectedLanes(lastUnits, selection >> 8, out + count);
    // The bytes past the block that its last character took: 0 to 3, as the low bits.
    const uint32_t past = taken >> kBlock;
    *used = kBlock + (past & 1) + (past >> 1 & 1) + (past >> 2 & 1);
    return true;
}

// Decodes blocks from bytes[*i] while kBlockReach bytes are left, advancing *i and *o.
LQ_SSSE3 void DecodeBlocks(const uint8_t* bytes, size_t length, size_t* i, char16_t* out, size_t* o)
{
    size_t at = *i;
    size_t written = *o;
    while (length - at >= kBlockReach) {
        size_t blockUsed = 0;
        size_t blockWritten = 0;
        if (DecodeBlock(bytes + at, out + written, &blockUsed, &blockWritten)) {
            at += blockUsed;
            written += blockWritten;
            continue;
        }
        for (const size_t stop = at + kBlock; at < stop;)
            (void)DecodeCharacter(bytes, length, &at, out,
                                  &written); // never cut short: kBlockReach bytes are left
    }
    *i = at;
    *o = written;
}

bool HasBlockDecoder()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return has;
}

#endif

} // namespace

size_t DecodeUtf8Lenient(const uint8_t* bytes, size_t length, char16_t* out)
{
    size_t i = 0;
    size_t o = 0;
#if defined(LQ_UTF8_BLOCKS)
    if (HasBlockDecoder())
        DecodeBlocks(bytes, length, &i, out, &o);
#endif
    while (i < length) {
        if (bytes[i] < 0x80 && length - i >= kBlock && WidenAsciiBlock(bytes + i, out + o)) {
            i += kBlock;
            o += kBlock;
        } else if (!DecodeCharacter(bytes, length, &i, out, &o)) {
            break;
        }
    }
    return o;
}
