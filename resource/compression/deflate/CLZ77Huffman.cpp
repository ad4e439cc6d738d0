/*
 * Turns bytes into raw DEFLATE by finding repeats, collecting tokens and coding them a block at a
 * time. Write buffers input and, once enough is pending, runs MakeTokens over the window and
 * slides it; Finish tokenises the rest and closes the stream. AddToken gathers tokens with the
 * bytes they stand for, and the symbol counts run alongside; together they describe the open
 * block, so WriteBlock clears them together. WriteBlock codes the block in the fixed and dynamic
 * forms, compares their bit lengths with the stored cost and appends one of the three to the
 * output.
 */
#include "resource/compression/deflate/CLZ77Huffman.h"

#include <algorithm>

#include "common/runtime/CLQDebugChannel.h"
#include "resource/compression/huffman/CHuffmanCoder.h"

QXV_DEBUG_CHANNEL("compression")

namespace {

// A stored block holds at most this many bytes.
constexpr int32_t kDeflateStoredLargest = 65535;

// Inverts the base tables, so that finding the code of a length or distance is one array read.
// Distances above 256 can share entries in groups of 128 because their codes have at least 7 extra
// bits.
struct DeflateCodeMaps
{
    uint8_t lengthCode[256];   // by length - 3
    uint8_t distanceCode[512]; // by distance - 1 below 256, else 256 + ((distance - 1) >> 7)

    DeflateCodeMaps() : lengthCode(), distanceCode()
    {
        for (int code = 0; code < kDeflateLengthCodes; ++code) {
            // The last code has no successor to bound it, so 259 stands in, one past the longest
            // match.
            int next = code + 1 < kDeflateLengthCodes ? kDeflateLengthBase[code + 1] : 259;
            for (int length = kDeflateLengthBase[code]; length < next && length <= 258; ++length)
                lengthCode[length - 3] = uint8_t(code);
        }
        // 258 has a code of its own.
        lengthCode[255] = uint8_t(kDeflateLengthCodes - 1);
        for (int code = 0; code < kDeflateDistanceCodes; ++code) {
            int last = kDeflateDistanceBase[code] + (1 << kDeflateDistanceExtra[code]) - 1;
            for (int distance = kDeflateDistanceBase[code]; distance <= last; ++distance) {
                // The same split as in DistanceCode; the two must change together. The largest
                // distance, 32768, lands on 256 + (32767 >> 7) = 511, the last entry.
                int index = distance - 1 < 256 ? distance - 1 : 256 + ((distance - 1) >> 7);
                distanceCode[index] = uint8_t(code);
            }
        }
    }
    // Takes distances 1 to 32768; 0 would index before the array. Distance 300 reads entry 256 +
    // (299 >> 7) = 258, which holds code 16 (distances 257 to 384).
    int DistanceCode(int distance) const
    {
        return distanceCode[distance - 1 < 256 ? distance - 1 : 256 + ((distance - 1) >> 7)];
    }
};

const DeflateCodeMaps& GetDeflateCodeMaps()
{
    static const DeflateCodeMaps maps;
    return maps;
}

struct DeflateFixedCoders
{
    CHuffmanCoder literals;
    CHuffmanCoder distances;

    DeflateFixedCoders()
    {
        uint16_t literalLengths[kDeflateFixedLiteralSymbols];
        uint16_t distanceLengths[kDeflateDistanceCodes];
        GetDeflateFixedLengths(literalLengths, distanceLengths);
        (void)literals.BuildFromLengths(literalLengths, kDeflateFixedLiteralSymbols, 0, 9,
                                        BitOrder::LsbFirst);
        (void)distances.BuildFromLengths(distanceLengths, kDeflateDistanceCodes, 0, 5, BitOrder::LsbFirst);
    }
};

// Made once, under guarded initialisation, and freed with the library.
const DeflateFixedCoders& GetDeflateFixedCoders()
{
    static const DeflateFixedCoders coders;
    return coders;
}

// The lengths of a code, cut after the last non-zero one (at least minimum entries).
std::vector<uint16_t> TrimmedCodeLengths(const CHuffmanCoder& coder, int32_t count, int32_t minimum)
{
    // Starts as zeros, so a coder that yields no lengths still gives a valid list, cut to minimum
    // entries.
    std::vector<uint16_t> lengths(size_t(count), 0);
    int32_t held = 0;
    if (const uint16_t* built = coder.GetLengths(nullptr, &held))
        std::copy(built, built + std::min(held, count), lengths.begin());
    int32_t used = count;
    while (used > minimum && lengths[size_t(used - 1)] == 0)
        --used;
    lengths.resize(size_t(used));
    return lengths;
}

struct CodeLengthSymbol
{
    uint8_t symbol;
    uint8_t extra; // the repeat value of 16, 17 and 18
};

// note [length runs] A run of n equal non-zero lengths sends the length once, then (16, 3)
// for every full 6 of the rest and (16, rest - 3) for a rest of 3 or more; a run of zeros
// sends (18, 127) per full 138, then (18, rest - 11) above 10 or (17, rest - 3) from 3; runs
// of 1 or 2 go out plain.
void AppendLengthRuns(const std::vector<uint16_t>& lengths, std::vector<CodeLengthSymbol>& out)
{
    for (size_t i = 0; i < lengths.size();) {
        size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == lengths[i])
            ++run;
        auto value = uint8_t(lengths[i]);
        size_t left = run;
        // Nine lengths of 8 become a plain 8, (16, 3) for six more and two plain 8s. The first
        // must go out plain because 16 repeats the length before it.
        if (value != 0) {
            out.push_back({value, 0});
            --left;
            while (left >= 6) {
                out.push_back({16, 3});
                left -= 6;
            }
            if (left >= 3) {
                out.push_back({16, uint8_t(left - 3)});
                left = 0;
            }
        } else {
            // 150 zeros become (18, 127) for 138 of them and (18, 1) for the other 12.
            while (left >= 138) {
                out.push_back({18, 127});
                left -= 138;
            }
            if (left > 10) {
                out.push_back({18, uint8_t(left - 11)});
                left = 0;
            } else if (left >= 3) {
                out.push_back({17, uint8_t(left - 3)});
                left = 0;
            }
        }
        for (; left > 0; --left)
            out.push_back({value, 0});
        i += run;
    }
}

} // namespace

// The code works without a matcher: MakeTokens then emits a literal for every byte, and the other
// uses of m_matcher are guarded by null checks.
CLZ77Huffman::CLZ77Huffman() : m_matcher(CreateMatcher("bf", kDeflateLongestMatch))
{
    m_bitOrder = BitOrder::LsbFirst;
    if (m_matcher != nullptr)
        m_matcher->SetShortest(kDeflateShortestMatch);
    SetBlockSize(kDefaultBlockSize);
}

void CLZ77Huffman::SetBlockSize(int32_t n)
{
    if (n == m_blockSize)
        return;
    CLQCompress::SetBlockSize(n);
    if (m_matcher != nullptr)
        m_matcher->SetWindow(n);
    // Enough for a block of nothing but literals, since AddToken closes a block before it covers
    // more than two block sizes.
    m_tokens.reserve(size_t(n > 0 ? 2 * n : 0));
}

void CLZ77Huffman::Reset()
{
    CLQCompress::Reset();
    m_totalTokens = m_totalMatches = 0;
    m_tokens.clear();
    m_covered.clear();
    // The first round waits for a full window of two block sizes; Write then lowers this to one,
    // because a slid window still holds its older part.
    m_threshold = 2 * m_blockSize;
    m_input.clear();
    m_read = 0;
    m_primed = false;
    m_wroteBlock = false;
    std::fill(std::begin(m_literalCounts), std::end(m_literalCounts), 0u);
    std::fill(std::begin(m_distanceCounts), std::end(m_distanceCounts), 0u);
    if (m_matcher != nullptr)
        m_matcher->Reset();
}

void CLZ77Huffman::Write(const void* data, int32_t n)
{
    if (data == nullptr || n <= 0 || m_blockSize <= 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_input.insert(m_input.end(), bytes, bytes + n);
    // With blocks of 32768, the first round needs more than 65536 unread bytes and stops with
    // m_read at 65275 or later. Dropping 32768 leaves m_read at 32507 or later, so that much
    // history remains for the next round's matches.
    while (int64_t(m_input.size()) - m_read > m_threshold) {
        if (!m_primed && m_matcher != nullptr) {
            m_matcher->Prime(m_input.data());
            m_primed = true;
        }
        MakeTokens(false);
        if (m_matcher != nullptr)
            m_matcher->Slide();
        // The first block of the window goes; the reader moves back with it.
        int32_t drop = std::min<int32_t>(m_blockSize, m_read);
        // Positions given to the matcher are offsets into m_input, so its Slide, this erase and
        // the change to m_read belong together.
        m_input.erase(m_input.begin(), m_input.begin() + drop);
        m_read -= drop;
        m_threshold = m_blockSize;
    }
}

void CLZ77Huffman::Finish()
{
    // Input too short to start a round in Write arrives here unprimed, hence the same priming
    // step.
    if (m_read < int32_t(m_input.size())) {
        if (!m_primed && m_matcher != nullptr) {
            m_matcher->Prime(m_input.data());
            m_primed = true;
        }
        MakeTokens(true);
    }
    // An empty input still gets its final block, or no decoder would call the stream whole.
    if (!m_tokens.empty() || !m_wroteBlock)
        WriteBlock(true);
    Flush(true);
    QXV_TRACE("m_out_total=%lld, %lld\n", static_cast<long long>(m_totalTokens),
              static_cast<long long>(m_totalMatches));
}

// Consumes input from m_read. A round that is not final stays inside the window and stops when
// fewer than kLookahead bytes are left in it; the final one runs to the last byte.
void CLZ77Huffman::MakeTokens(bool final)
{
    const int32_t window = 2 * m_blockSize;
    while (true) {
        int32_t available = int32_t(m_input.size()) - m_read;
        if (!final)
            available = std::min(available, window - m_read);
        if (available < (final ? 1 : kLookahead))
            break;
        int32_t distance = 0;
        int32_t length = m_matcher != nullptr
                             ? m_matcher->Find(m_input.data(), m_read,
                                               std::min(available, kDeflateLongestMatch), &distance)
                             : 1;
        if (length >= kDeflateShortestMatch && m_matcher != nullptr) {
            // The search resumes after the match, so the positions inside it are inserted here;
            // otherwise later matches could not start at them. The last argument is the number of
            // bytes available from q on.
            for (int32_t q = m_read + 1; q < m_read + length; ++q)
                m_matcher->Insert(m_input.data(), q, available - (q - m_read));
        }
        // A match too short to code gives up just its first byte as a literal; the next byte gets
        // a search of its own.
        if (length < kDeflateShortestMatch || distance <= 0) {
            // AddToken comes before the counting, here and for matches: it may write the open
            // block and clear the counts. Counted earlier, this symbol would be lost from the
            // block that carries it, and a dynamic code could lack it.
            AddToken({m_input[size_t(m_read)], 0}, &m_input[size_t(m_read)], 1);
            ++m_literalCounts[m_input[size_t(m_read)]];
            m_read += 1;
        } else {
            AddToken({uint16_t(length - kDeflateShortestMatch), uint16_t(distance)}, &m_input[size_t(m_read)],
                     length);
            const DeflateCodeMaps& maps = GetDeflateCodeMaps();
            // Length 10 is stored as 7, has length code 7 and counts as symbol 264.
            ++m_literalCounts[257 + maps.lengthCode[length - kDeflateShortestMatch]];
            ++m_distanceCounts[maps.DistanceCode(distance)];
            m_read += length;
        }
    }
}

// With blocks of 32768 a block covers at most 65528 bytes, which still fits a single stored block.
// Since a token is pushed right after any block written here, tokens remain for Finish to put in
// the final block.
void CLZ77Huffman::AddToken(Token token, const uint8_t* bytes, int32_t count)
{
    // A block goes out before a token that would take it past two block sizes.
    if (!m_tokens.empty() && int64_t(m_covered.size()) + 8 + count > 2 * int64_t(m_blockSize))
        WriteBlock(false);
    m_tokens.push_back(token);
    m_covered.insert(m_covered.end(), bytes, bytes + count);
    if (token.distance != 0)
        ++m_totalMatches;
}

// Both coders must hold a code for every symbol the tokens use, and literals one for the end of
// block too. The same tokens are written with the fixed and the dynamic codes.
void CLZ77Huffman::WriteTokens(CLQBitBuffer& bits, const CHuffmanCoder& literals,
                               const CHuffmanCoder& distances) const
{
    const DeflateCodeMaps& maps = GetDeflateCodeMaps();
    for (const Token& token : m_tokens) {
        if (token.distance == 0) {
            literals.Encode(token.value, bits, BitOrder::LsbFirst);
            continue;
        }
        int lengthCode = maps.lengthCode[token.value];
        literals.Encode(257 + lengthCode, bits, BitOrder::LsbFirst);
        // Length 20 has code 12 with base 19, so the extra value 1 follows in 2 bits.
        bits.WriteBits(uint32_t(token.value + 3 - kDeflateLengthBase[lengthCode]),
                       kDeflateLengthExtra[lengthCode], BitOrder::LsbFirst);
        int distanceCode = maps.DistanceCode(token.distance);
        distances.Encode(distanceCode, bits, BitOrder::LsbFirst);
        // Distance 300 has code 16 with base 257, so 43 follows in 7 bits.
        bits.WriteBits(uint32_t(token.distance - kDeflateDistanceBase[distanceCode]),
                       kDeflateDistanceExtra[distanceCode], BitOrder::LsbFirst);
    }
    literals.Encode(kDeflateEndOfBlock, bits, BitOrder::LsbFirst);
}

// Writes the type, the code lengths and the tokens, but not the final-block bit, which WriteBlock
// has already sent. Nothing is written to bits until all codes are built, so false leaves it
// untouched.
bool CLZ77Huffman::BuildDynamic(CLQBitBuffer& bits) const
{
    uint32_t literalCounts[kDeflateLiteralSymbols];
    std::copy(std::begin(m_literalCounts), std::end(m_literalCounts), literalCounts);
    // The counts cover just literals and lengths, yet WriteTokens ends with this symbol, so it
    // needs a code.
    literalCounts[kDeflateEndOfBlock] = 1;
    CHuffmanCoder literals;
    literals.Init(15);
    CHuffmanCoder distances;
    distances.Init(15);
    if (!literals.BuildFromWeights(literalCounts, kDeflateLiteralSymbols, BitOrder::LsbFirst))
        return false;
    // A block without matches has no distance code to build; its list is then a single zero
    // length, as the header must carry at least one.
    bool anyDistance = std::any_of(std::begin(m_distanceCounts), std::end(m_distanceCounts),
                                   [](uint32_t count) { return count != 0; });
    if (anyDistance &&
        !distances.BuildFromWeights(m_distanceCounts, kDeflateDistanceCodes, BitOrder::LsbFirst))
        return false;
    std::vector<uint16_t> literalLengths = TrimmedCodeLengths(literals, kDeflateLiteralSymbols, 257);
    std::vector<uint16_t> distanceLengths = TrimmedCodeLengths(distances, kDeflateDistanceCodes, 1);
    std::vector<CodeLengthSymbol> runs;
    // The two lists are run separately, so no repeat crosses from one into the other, although the
    // decoder reads them as one sequence.
    AppendLengthRuns(literalLengths, runs);
    AppendLengthRuns(distanceLengths, runs);
    uint32_t runCounts[kDeflateCodeLengthSymbols] = {};
    for (const CodeLengthSymbol& run : runs)
        ++runCounts[run.symbol];
    CHuffmanCoder codeLengths;
    // These lengths are sent in 3 bits each, so none may exceed 7.
    codeLengths.Init(7);
    if (!codeLengths.BuildFromWeights(runCounts, kDeflateCodeLengthSymbols, BitOrder::LsbFirst))
        return false;
    std::vector<uint16_t> codeLengthLengths = TrimmedCodeLengths(codeLengths, kDeflateCodeLengthSymbols, 0);
    // Back to full size, because the loops below index it by symbol through
    // kDeflateCodeLengthOrder.
    codeLengthLengths.resize(kDeflateCodeLengthSymbols, 0);
    // The header's count field holds sent - 4, so at least four lengths go out. The order puts
    // rarely used symbols last, where unused ones can be left off.
    int sent = 4;
    for (int i = 0; i < kDeflateCodeLengthSymbols; ++i) {
        if (codeLengthLengths[kDeflateCodeLengthOrder[i]] != 0)
            sent = std::max(sent, i + 1);
    }
    bits.WriteBits(2, 2, BitOrder::LsbFirst);
    bits.WriteBits(uint32_t(literalLengths.size() - 257), 5, BitOrder::LsbFirst);
    bits.WriteBits(uint32_t(distanceLengths.size() - 1), 5, BitOrder::LsbFirst);
    bits.WriteBits(uint32_t(sent - 4), 4, BitOrder::LsbFirst);
    for (int i = 0; i < sent; ++i)
        bits.WriteBits(codeLengthLengths[kDeflateCodeLengthOrder[i]], 3, BitOrder::LsbFirst);
    for (const CodeLengthSymbol& run : runs) {
        codeLengths.Encode(run.symbol, bits, BitOrder::LsbFirst);
        if (run.symbol == 16)
            bits.WriteBits(run.extra, 2, BitOrder::LsbFirst);
        else if (run.symbol == 17)
            bits.WriteBits(run.extra, 3, BitOrder::LsbFirst);
        else if (run.symbol == 18)
            bits.WriteBits(run.extra, 7, BitOrder::LsbFirst);
    }
    WriteTokens(bits, literals, distances);
    return true;
}

// Closes the open block in the cheapest form and starts an empty one. With no tokens, the fixed
// form takes 9 bits (type and end of block) against 39 for stored, so an empty stream ends in a
// fixed block.
void CLZ77Huffman::WriteBlock(bool last)
{
    m_output.WriteBits(last ? 1 : 0, 1, BitOrder::LsbFirst);
    CLQBitBuffer fixed;
    fixed.WriteBits(1, 2, BitOrder::LsbFirst);
    const DeflateFixedCoders& coders = GetDeflateFixedCoders();
    WriteTokens(fixed, coders.literals, coders.distances);
    CLQBitBuffer dynamic;
    bool haveDynamic = !m_tokens.empty() && BuildDynamic(dynamic);
    auto covered = int64_t(m_covered.size());
    // Counts 32 bits for the length and its complement and 7 towards type and padding, so 100
    // bytes cost 839. A block too long for the 16-bit length field gets INT64_MAX, which can't win
    // because fixedCost is always a real length.
    int64_t storedCost = covered <= kDeflateStoredLargest ? covered * 8 + 39 : INT64_MAX;
    int64_t fixedCost = fixed.GetBitLength();
    int64_t dynamicCost = haveDynamic ? dynamic.GetBitLength() : INT64_MAX;
    int64_t coded = std::min(fixedCost, dynamicCost);
    if (storedCost <= coded) {
        m_output.WriteBits(0, 2, BitOrder::LsbFirst);
        // A stored block's length fields start on a byte boundary, so the padding must follow the
        // type bits and precede them.
        m_output.PadToByte(0, BitOrder::LsbFirst);
        m_output.WriteBits(uint32_t(covered), 16, BitOrder::LsbFirst);
        // The decoder rejects the block unless this is the exact complement of the length.
        m_output.WriteBits(uint32_t(covered) ^ 0xFFFF, 16, BitOrder::LsbFirst);
        m_output.AppendBytes(m_covered.data(), int32_t(covered), BitOrder::LsbFirst);
    } else {
        m_output.AppendBuffer(fixedCost <= dynamicCost ? fixed : dynamic, BitOrder::LsbFirst);
    }
    m_totalTokens += int64_t(m_tokens.size());
    m_tokens.clear();
    m_covered.clear();
    std::fill(std::begin(m_literalCounts), std::end(m_literalCounts), 0u);
    std::fill(std::begin(m_distanceCounts), std::end(m_distanceCounts), 0u);
    m_wroteBlock = true;
    FlushIfDue();
}
