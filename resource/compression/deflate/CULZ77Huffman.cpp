#include "resource/compression/deflate/CULZ77Huffman.h"

#include <algorithm>
#include <cstring>

#include "common/runtime/CLQDebugChannel.h"
#include "resource/compression/bits/BitCodes.h"
#include "resource/compression/deflate/DeflateTables.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"

QXV_DEBUG_CHANNEL("compression")

namespace {

// Output room made at a time.
constexpr int32_t kInflateChunk = 65536;
// Past the window, output held beyond this is handed to a notifier inside a block, since
// one block can expand a thousandfold.
constexpr int32_t kInflateHandOutInside = 4 << 20;
// Consumed input is dropped once this much of it has gathered.
constexpr int32_t kInflateInputKeep = 1 << 20;
// The largest distance a stream may use: the least window kept.
constexpr int32_t kInflateLeastWindow = 32768;
// Root bits of a dynamic block's code tables: longer codes take a second lookup.
constexpr int kInflateRootBits = 10;

uint64_t MaskBits(int count)
{
    return (uint64_t(1) << count) - 1;
}

// note [inflate fast loop]
// Most symbols of a stream lie far from the end of the input held and of the output room,
// so the symbol loop first runs a loop that checks neither per symbol: it starts a symbol
// only while at least kInflateFastInputSlack input bytes follow and a longest match (with
// the overrun of its copy) fits the output room. It keeps up to 63 bits in a register,
// topped up before each symbol by one unaligned 8-byte load to at least 56 bits: two
// literals of at most 15 bits, or a length (15 bits and 5 extra) and a distance (15 and 13)
// after one more top-up. Everything else (the end of the block, codes the stream never
// defined, a distance beyond the output held, the last bytes of the input, a stream sent
// most significant bit first, tracing) goes to the careful loop, which decodes that one
// symbol and reports its faults as it always has, before the fast loop takes over again.
//
// The top-up loads the 8 bytes that follow the bits held and ORs them in above those bits;
// whole bytes count, so the bits held always end on the byte it loads from next. Bits above
// the count are either zero or the same data, so ORing them in again changes nothing.

// Input bytes the fast loop needs behind a symbol's start: two top-ups of 8-byte loads.
constexpr int64_t kInflateFastInputSlack = 16;
// Output room the fast loop needs before a symbol: a longest match copied 16 bytes at a time.
constexpr int32_t kInflateFastOutputRoom = kDeflateLongestMatch + 16;

uint64_t LoadInflateBits(const uint8_t* at)
{
    uint64_t value;
    std::memcpy(&value, at, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    value = __builtin_bswap64(value);
#endif
    return value;
}

// Copies a match whose distance is within the output written; the copy may write up to 15
// bytes past the match, which the output room allows for.
void CopyInflateMatch(uint8_t* out, uint32_t length, uint32_t distance)
{
    const uint8_t* from = out - distance;
    if (distance >= 16) {
        // Sixteen bytes at a time: each load reads only bytes already written.
        for (uint32_t i = 0; i < length; i += 16)
            std::memcpy(out + i, from + i, 16);
    } else if (distance >= 8) {
        for (uint32_t i = 0; i < length; i += 8)
            std::memcpy(out + i, from + i, 8);
    } else if (distance == 1) {
        std::memset(out, *from, length);
    } else {
        for (uint32_t i = 0; i < length; ++i)
            out[i] = from[i];
    }
}

// The state of the fast loop, handed back where it stopped. See note [inflate fast loop].
struct InflateFastLoop
{
    const uint8_t* input;      // the input held, least significant bit first
    const uint8_t* inputLimit; // a symbol starts only in a byte before this one
    uint8_t* out;              // the next output byte
    const uint8_t* outLimit;   // a symbol starts only with the output before this byte
    const uint8_t* outBase;    // the oldest output byte held: the farthest a distance reaches
    CInflateCodeTable::View literals;
    CInflateCodeTable::View distances;
    int64_t position; // in bits, of the next symbol
    int32_t symbols;  // decoded
};

void RunInflateFastLoop(InflateFastLoop& loop)
{
    using Table = CInflateCodeTable;
    const uint8_t* in = loop.input + (loop.position >> 3);
    uint8_t* out = loop.out;
    uint64_t bits = 0;
    int count = 0;
    auto topUp = [&] {
        bits |= LoadInflateBits(in) << count;
        in += (63 - count) >> 3;
        count |= 56;
    };
    auto consume = [&](int n) {
        bits >>= n;
        count -= n;
    };
    topUp();
    consume(int(loop.position & 7));
    int32_t symbols = 0;
    while (in < loop.inputLimit && out < loop.outLimit) {
        topUp();
        Table::Entry entry = loop.literals.Lookup(bits);
        if (Table::KindOf(entry) == Table::kPlain) {
            consume(Table::TotalBits(entry));
            *out++ = uint8_t(Table::ValueOf(entry));
            ++symbols;
            entry = loop.literals.Lookup(bits);
            if (Table::KindOf(entry) == Table::kPlain) {
                consume(Table::TotalBits(entry));
                *out++ = uint8_t(Table::ValueOf(entry));
                ++symbols;
                continue;
            }
            topUp(); // the bits the entry was looked up with stay where they are
        }
        if (Table::KindOf(entry) != Table::kLength)
            break;
        const int lengthBits = Table::TotalBits(entry);
        const uint64_t lengthField = bits & MaskBits(lengthBits);
        const Table::Entry distanceEntry = loop.distances.Lookup(bits >> lengthBits);
        const int distanceBits = Table::TotalBits(distanceEntry);
        const uint64_t distanceField = bits >> lengthBits & MaskBits(distanceBits);
        const uint32_t distance =
            Table::ValueOf(distanceEntry) + uint32_t(distanceField >> Table::CodeBits(distanceEntry));
        if (Table::KindOf(distanceEntry) != Table::kDistance || distance > uint32_t(out - loop.outBase))
            break;
        consume(lengthBits + distanceBits);
        const uint32_t length = Table::ValueOf(entry) + uint32_t(lengthField >> Table::CodeBits(entry));
        if (distance >= 16) {
            // The usual case inline: sixteen bytes at a time, as CopyInflateMatch copies.
            for (uint32_t i = 0; i < length; i += 16)
                std::memcpy(out + i, out + i - distance, 16);
        } else {
            CopyInflateMatch(out, length, distance);
        }
        out += length;
        ++symbols;
    }
    // In 64 bits: on a 32-bit host the input held in bits can pass 2^31.
    loop.position = int64_t(in - loop.input) * 8 - count;
    loop.out = out;
    loop.symbols = symbols;
}

} // namespace

// The output being written directly into the output buffer, a chunk of room at a time.
class CULZ77Huffman::OutputCursor
{
public:
    explicit OutputCursor(CULZ77Huffman& owner) : m_owner(owner) {}
    ~OutputCursor() { Commit(); }
    OutputCursor(const OutputCursor&) = delete;
    OutputCursor& operator=(const OutputCursor&) = delete;

    // Makes room for need bytes; false (state error) past the output limit or out of memory.
    bool Ensure(int32_t need)
    {
        if (m_end - m_out >= need)
            return true;
        Commit();
        CULZ77Huffman& owner = m_owner;
        if (owner.m_notifier != nullptr &&
            owner.m_output.GetByteLength() - owner.GetWindowSize() > kInflateHandOutInside)
            owner.HandOut(false, 0);
        if (owner.m_state != kRunning)
            return false; // the bytes just counted went past the output limit
        // Room for the unit's longest write even near the limit: a stream whose output ends
        // just at the limit is whole, and Commit counts the bytes really written against it.
        int64_t room = owner.GetOutputRoom();
        int32_t chunk = need > kInflateChunk ? need : kInflateChunk;
        if (chunk > room)
            chunk = room > need ? int32_t(room) : need;
        uint8_t* start = owner.m_output.PrepareAppend(chunk);
        if (start == nullptr) {
            owner.m_state = kError;
            return false;
        }
        m_base = start - owner.m_output.GetByteLength();
        m_out = start;
        m_committed = start;
        m_end = start + chunk;
        return true;
    }
    // Counts what was written; the bytes an over-long copy wrote past it become zero again.
    void Commit()
    {
        if (m_out == nullptr)
            return;
        auto written = int32_t(m_out - m_committed);
        // Bytes past the output limit fail the stream and are not kept.
        int64_t room = m_owner.GetOutputRoom();
        int32_t kept = written <= room ? written : int32_t(room);
        size_t spill = size_t(m_end - m_out) < 16 ? size_t(m_end - m_out) : 16;
        std::memset(m_committed + kept, 0, size_t(written - kept) + spill);
        m_owner.m_output.CommitAppend(kept);
        (void)m_owner.ClaimOutput(written);
        if (written > 0)
            m_owner.m_blockHasOutput = true;
        m_out = m_committed = m_end = m_base = nullptr;
    }

    uint8_t* m_out = nullptr;
    uint8_t* m_end = nullptr;
    uint8_t* m_base = nullptr;

private:
    CULZ77Huffman& m_owner;
    uint8_t* m_committed = nullptr;
};

CULZ77Huffman::CULZ77Huffman()
{
    m_bitOrder = BitOrder::LsbFirst;
    m_multiplier = 2;
}

void CULZ77Huffman::Reset(int skipBits)
{
    CLQUncompress::Reset(skipBits);
    m_phase = Phase::BlockHeader;
    m_lastBlock = false;
    m_blockHasOutput = false;
    m_dynamicBlock = false;
    m_storedLeft = 0;
    m_blockCount = 0;
    m_symbolCount = 0;
    m_reportPosition = 0;
    m_reportBitOffset = 0;
    m_literals = m_distances = nullptr;
}

int32_t CULZ77Huffman::GetWindowSize() const
{
    int64_t window = 2 * int64_t(m_blockSize);
    return window > kInflateLeastWindow ? int32_t(window) : kInflateLeastWindow;
}

int32_t CULZ77Huffman::GetHandOutSize(bool final)
{
    int32_t length = m_output.GetByteLength();
    if (final)
        return length;
    int32_t size = length - GetWindowSize();
    return size > 0 ? size : 0;
}

int32_t CULZ77Huffman::Write(const void* data, int32_t n)
{
    if (m_state != kRunning || m_finished)
        return m_input.GetBytesLeft();
    if (m_input.GetReadPosition() >= kInflateInputKeep) {
        m_reportPosition -= m_input.GetReadPosition();
        DiscardConsumedInput();
    }
    if (n > 0 && (data == nullptr || !m_input.AppendBytes(data, n, BitOrder::LsbFirst))) {
        m_state = kError;
        return m_input.GetBytesLeft();
    }
    Decode(false);
    return m_input.GetBytesLeft();
}

void CULZ77Huffman::Finish()
{
    if (m_state == kRunning && !m_finished) {
        Decode(true);
        // Input that ends inside a block, header included, is an incomplete stream.
        if (m_state == kRunning && !m_finished &&
            (m_phase != Phase::BlockHeader || m_input.GetBitsLeft() > 0))
            m_state = kError;
    }
    QXV_TRACE("m_total=%d\n", m_symbolCount);
    HandOut(true, 0);
    m_symbolCount = 0;
}

uint64_t CULZ77Huffman::PeekBits(int64_t position) const
{
    // Zeros past the data: a unit that needs them is found short by its caller.
    const uint8_t* data = m_input.GetData();
    int32_t bytes = m_input.GetByteLength();
    auto at = int32_t(position >> 3);
    uint64_t value = 0;
    if (at + 8 <= bytes) {
        std::memcpy(&value, data + at, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        value = __builtin_bswap64(value);
#endif
    } else {
        for (int i = 0; i < 8 && at + i < bytes; ++i)
            value |= uint64_t(data[at + i]) << (8 * i);
    }
    if (m_bitOrder == BitOrder::MsbFirst) {
        // Codes then arrive in path order as in the other order; fields are reversed by
        // FieldValue.
        uint64_t reversed = 0;
        for (int i = 0; i < 8; ++i)
            reversed |= uint64_t(kDeflateByteReversal[(value >> (8 * i)) & 0xFF]) << (8 * i);
        value = reversed;
    }
    return value >> (position & 7);
}

uint32_t CULZ77Huffman::FieldValue(uint64_t bits, int count) const
{
    auto value = uint32_t(bits & MaskBits(count));
    // A most-significant-first field sends its highest bit first.
    return m_bitOrder == BitOrder::MsbFirst ? ReverseBits(value, count) : value;
}

void CULZ77Huffman::Decode(bool final)
{
    if (m_skipBits > 0 && m_input.GetBitsLeft() > 0) {
        m_input.SkipBits(m_skipBits);
        m_skipBits = 0;
    }
    int64_t start = m_input.GetReadBitPos(false);
    int64_t position = start;
    int64_t endBits = m_input.GetBitLength();
    // Write decodes only while more than the reserve is pending, so no unit is cut there.
    int64_t stopBits = final ? endBits : endBits - int64_t(kWriteReserve) * 8;
    Step step = Step::Going;
    while (step == Step::Going && m_state == kRunning && !m_finished && position < stopBits) {
        switch (m_phase) {
        case Phase::BlockHeader:
            step = DecodeBlockHeader(position, endBits);
            break;
        case Phase::Stored:
            step = CopyStored(position, endBits);
            break;
        case Phase::Codes:
            step = DecodeSymbols(position, endBits, stopBits);
            break;
        }
    }
    m_input.SkipBits(position - start);
}

CULZ77Huffman::Step CULZ77Huffman::DecodeBlockHeader(int64_t& position, int64_t endBits)
{
    if (position + 3 > endBits)
        return Step::Short;
    uint64_t bits = PeekBits(position);
    bool last = (bits & 1) != 0;
    auto type = int(FieldValue(bits >> 1, 2));
    int64_t at = position + 3;
    if (type == 0) {
        at = (at + 7) & ~int64_t(7);
        if (at + 32 > endBits)
            return Step::Short;
        uint64_t lengths = PeekBits(at);
        uint32_t length = FieldValue(lengths, 16);
        uint32_t complement = FieldValue(lengths >> 16, 16);
        if ((length ^ 0xFFFF) != complement) {
            m_state = kError;
            return Step::Stopped;
        }
        position = at + 32;
        m_storedLeft = int32_t(length);
        m_phase = Phase::Stored;
    } else if (type == 1) {
        position = at;
        m_literals = &GetDeflateFixedLiteralTable();
        m_distances = &GetDeflateFixedDistanceTable();
        m_phase = Phase::Codes;
    } else if (type == 2) {
        int64_t headerEnd = at;
        Step step = DecodeDynamicHeader(headerEnd, endBits);
        if (step != Step::Going)
            return step;
        position = headerEnd;
        m_literals = &m_dynamicLiterals;
        m_distances = &m_dynamicDistances;
        m_phase = Phase::Codes;
    } else {
        m_state = kError;
        return Step::Stopped;
    }
    ++m_blockCount;
    m_lastBlock = last;
    m_blockHasOutput = false;
    m_dynamicBlock = type == 2;
    // An empty stored block ends here: no data may follow for the loop to come back for.
    if (m_phase == Phase::Stored && m_storedLeft == 0)
        EndBlock(position);
    return m_state == kRunning ? Step::Going : Step::Stopped;
}

CULZ77Huffman::Step CULZ77Huffman::DecodeDynamicHeader(int64_t& position, int64_t endBits)
{
    int64_t at = position;
    bool shortInput = false;
    auto take = [&](int count) -> uint32_t {
        if (at + count > endBits) {
            shortInput = true;
            return 0;
        }
        uint32_t value = FieldValue(PeekBits(at), count);
        at += count;
        return value;
    };
    int literalCount = int(take(5)) + 257;
    int distanceCount = int(take(5)) + 1;
    int codeLengthCount = int(take(4)) + 4;
    uint16_t codeLengthLengths[kDeflateCodeLengthSymbols] = {};
    for (int i = 0; i < codeLengthCount; ++i)
        codeLengthLengths[kDeflateCodeLengthOrder[i]] = uint16_t(take(3));
    if (shortInput)
        return Step::Short;
    CInflateCodeTable& codeLengthTable = m_codeLengths;
    if (!codeLengthTable.Build(codeLengthLengths, kDeflateCodeLengthSymbols,
                               CInflateCodeTable::Alphabet::CodeLengths, 7, 7)) {
        m_state = kError;
        return Step::Stopped;
    }
    uint16_t lengths[320] = {};
    int total = literalCount + distanceCount;
    for (int i = 0; i < total;) {
        const CInflateCodeTable::Entry entry = codeLengthTable.Lookup(PeekBits(at));
        const int used = CInflateCodeTable::CodeBits(entry);
        if (CInflateCodeTable::KindOf(entry) != CInflateCodeTable::kPlain || at + used > endBits) {
            if (at + codeLengthTable.GetMaxLength() > endBits)
                return Step::Short;
            m_state = kError;
            return Step::Stopped;
        }
        at += used;
        auto symbol = int(CInflateCodeTable::ValueOf(entry));
        if (symbol < 16) {
            lengths[i++] = uint16_t(symbol);
            continue;
        }
        int repeat = 0;
        uint16_t value = 0;
        if (symbol == 16) {
            if (i == 0) {
                m_state = kError;
                return Step::Stopped;
            }
            value = lengths[i - 1];
            repeat = 3 + int(take(2));
        } else if (symbol == 17) {
            repeat = 3 + int(take(3));
        } else {
            repeat = 11 + int(take(7));
        }
        if (shortInput)
            return Step::Short;
        if (i + repeat > total) {
            m_state = kError;
            return Step::Stopped;
        }
        for (int k = 0; k < repeat; ++k)
            lengths[i++] = value;
    }
    // A block without an end-of-block code could never end.
    if (lengths[kDeflateEndOfBlock] == 0 ||
        !m_dynamicLiterals.Build(lengths, literalCount, CInflateCodeTable::Alphabet::LiteralLength, 15,
                                 kInflateRootBits) ||
        !m_dynamicDistances.Build(lengths + literalCount, distanceCount,
                                  CInflateCodeTable::Alphabet::Distance, 15, kInflateRootBits)) {
        m_state = kError;
        return Step::Stopped;
    }
    position = at;
    return Step::Going;
}

CULZ77Huffman::Step CULZ77Huffman::CopyStored(int64_t& position, int64_t endBits)
{
    if (m_storedLeft == 0) {
        EndBlock(position);
        return m_state == kRunning ? Step::Going : Step::Stopped;
    }
    auto available = int32_t((endBits - position) >> 3);
    if (available <= 0)
        return Step::Short;
    int32_t count = m_storedLeft < available ? m_storedLeft : available;
    if (count <= 0)
        return Step::Short;
    OutputCursor cursor(*this);
    if (!cursor.Ensure(count))
        return Step::Stopped;
    std::memcpy(cursor.m_out, m_input.GetData() + (position >> 3), size_t(count));
    cursor.m_out += count;
    cursor.Commit();
    position += int64_t(count) * 8;
    m_storedLeft -= count;
    if (m_storedLeft == 0)
        EndBlock(position);
    return m_state == kRunning ? Step::Going : Step::Stopped;
}

CULZ77Huffman::Step CULZ77Huffman::DecodeSymbols(int64_t& position, int64_t endBits, int64_t stopBits)
{
    using Table = CInflateCodeTable;
    const Table& literals = *m_literals;
    const Table& distances = *m_distances;
    const bool trace = m_dynamicBlock && LQDebugChannelHere::s_channel.IsOn();
    OutputCursor cursor(*this);
    if (!cursor.Ensure(kDeflateLongestMatch + 16))
        return Step::Stopped;
    // This careful loop loads its bits inline: least-significant-first input, eight whole
    // bytes ahead, is one unaligned load; the rest goes through PeekBits and FieldValue.
    const bool lsb = m_bitOrder == BitOrder::LsbFirst;
    const uint8_t* data = m_input.GetData();
    const int64_t fastBytes = int64_t(m_input.GetByteLength()) - 8;
    auto peek = [&](int64_t at) -> uint64_t {
        if (!lsb || (at >> 3) > fastBytes)
            return PeekBits(at);
        return LoadInflateBits(data + (at >> 3)) >> (at & 7);
    };
    auto field = [&](uint64_t bits, int count) -> uint32_t {
        return lsb ? uint32_t(bits & MaskBits(count)) : FieldValue(bits, count);
    };
    // The output pointer and the symbol count live in locals: stores of output bytes may
    // alias any member, which would force them back to memory at every byte.
    uint8_t* out = cursor.m_out;
    uint8_t* outEnd = cursor.m_end;
    auto ensure = [&](int32_t need) {
        cursor.m_out = out;
        bool made = cursor.Ensure(need);
        out = cursor.m_out;
        outEnd = cursor.m_end;
        return made;
    };
    int32_t symbols = 0;
    const Table::View literalView = literals.GetView();
    const Table::View distanceView = distances.GetView();
    // See note [inflate fast loop]; symbols start there only before stopBits too.
    const bool fast = lsb && !trace;
    const int64_t fastEnd =
        std::min(int64_t(m_input.GetByteLength()) - kInflateFastInputSlack, stopBits >> 3);
    int64_t at = position;
    Step step = Step::Going;
    while (at < stopBits) {
        if (fast && (at >> 3) < fastEnd) {
            if (outEnd - out < kInflateFastOutputRoom && !ensure(kInflateFastOutputRoom))
                break;
            InflateFastLoop loop{data,
                                 data + fastEnd,
                                 out,
                                 outEnd - kInflateFastOutputRoom,
                                 cursor.m_base,
                                 literalView,
                                 distanceView,
                                 at,
                                 0};
            RunInflateFastLoop(loop);
            at = loop.position;
            out = loop.out;
            symbols += loop.symbols;
            if (at >= stopBits)
                break;
        }
        uint64_t bits = peek(at);
        const Table::Entry entry = literalView.Lookup(bits);
        const uint32_t kind = Table::KindOf(entry);
        if (kind == Table::kNone) {
            if (at + literals.GetMaxLength() > endBits)
                step = Step::Short;
            else
                m_state = kError;
            break;
        }
        int used = Table::CodeBits(entry);
        if (kind == Table::kPlain) {
            if (at + used > endBits) {
                step = Step::Short;
                break;
            }
            at += used;
            if (out == outEnd && !ensure(kDeflateLongestMatch + 16))
                break;
            *out++ = uint8_t(Table::ValueOf(entry));
            if (trace)
                QXV_TRACE("%d ", int(Table::ValueOf(entry)));
            ++symbols;
            continue;
        }
        if (kind == Table::kEnd) {
            if (at + used > endBits) {
                step = Step::Short;
                break;
            }
            at += used;
            ++symbols;
            cursor.m_out = out;
            cursor.Commit();
            out = nullptr;
            EndBlock(at);
            break;
        }
        if (kind != Table::kLength) { // length codes 286 and 287
            m_state = kError;
            break;
        }
        const int lengthExtra = Table::TotalBits(entry) - used;
        const int length = int(Table::ValueOf(entry) + field(bits >> used, lengthExtra));
        used += lengthExtra;
        const uint64_t rest = bits >> used;
        const Table::Entry distanceEntry = distanceView.Lookup(rest);
        if (Table::KindOf(distanceEntry) != Table::kDistance) {
            if (at + used + distances.GetMaxLength() > endBits)
                step = Step::Short;
            else
                m_state = kError;
            break;
        }
        const int distanceCode = Table::CodeBits(distanceEntry);
        const int distanceExtra = Table::TotalBits(distanceEntry) - distanceCode;
        const int distance = int(Table::ValueOf(distanceEntry) + field(rest >> distanceCode, distanceExtra));
        used += distanceCode + distanceExtra;
        if (at + used > endBits) {
            step = Step::Short;
            break;
        }
        at += used;
        if (trace)
            QXV_TRACE("[%d,%d] ", length, distance);
        ++symbols;
        if (outEnd - out < length + 16 && !ensure(kDeflateLongestMatch + 16))
            break;
        // A distance beyond the output held (the window) is invalid.
        if (distance > out - cursor.m_base) {
            m_state = kError;
            break;
        }
        CopyInflateMatch(out, uint32_t(length), uint32_t(distance));
        out += length;
    }
    cursor.m_out = out;
    if (m_dynamicBlock)
        m_symbolCount += symbols;
    position = at;
    if (m_state != kRunning)
        return Step::Stopped;
    return step;
}

void CULZ77Huffman::EndBlock(int64_t position)
{
    bool stored = m_phase == Phase::Stored;
    bool produced = m_blockHasOutput;
    m_phase = Phase::BlockHeader;
    if (m_lastBlock)
        m_finished = true;
    if (!produced && !m_dynamicBlock)
        return;
    (void)stored;
    if (m_blockNotify) {
        if (ReportBlock(m_lastBlock, m_reportPosition, m_reportBitOffset) && m_state == kRunning)
            m_state = kStopped;
        m_reportPosition = int32_t(position >> 3);
        m_reportBitOffset = int(position & 7);
    }
    HandOutIfDue(0);
}
