#include "resource/images/jpeg/CJpegScanDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "CO/ICOAssembler.h"
#include "CO/ICOByteStream.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/jpeg/CJpegMarkers.h"
#include "resource/images/jpeg/JpegColourConversion.h"
#include "resource/module/RangeLimitTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// note [JPEG scan]
// - A scan component is matched with the frame component of the same identifier; its
//   index is that component's position in the frame, so files that number components
//   from 0 or by letters decode like those that number them 1, 2, 3. A scan component the
//   frame lacks, or one past the fifth frame component, ends the scan.
// - Sampling factors outside 1..4 end the scan before the picture is allocated.
// - DC and AC table indexes above 3 and quantisation table indexes above 3 count as
//   missing tables: a missing Huffman table ends the component's blocks for the MCU, a
//   missing quantisation table (or no platform assembler) leaves the block's samples 0.
// - Codes are read through each table's lookup (CJpegHuffmanLookup), which holds exactly
//   the codes of the table's tree; a code that is not in the table, or that runs past the
//   data, fails without taking bits. Value bits past the data read as 0.
// - The MCU buffer holds one plane per component index; a block's samples are replicated
//   into its plane as they are stored, so the colour conversion reads three rows.
// - An MCU that takes no bits at all (every table missing) ends the decode before it is
//   written: nothing of it was decoded, the MCUs after it would take none either, and a
//   file of a few bytes must not keep the decoder busy for a large declared frame.
// - A frame of one component is grey: its scan's MCU is one block whatever the factors say,
//   and each sample becomes a grey pixel. A frame of three is converted as Y, Cb and Cr (see
//   note [JPEG colour]) from planes 0, 1 and 2, or taken as R, G and B where the file says so
//   (see note [JPEG colour space] in CJpegMarkers.cpp). Any other frame (four components of CMYK
//   or YCCK, two components), or a scan that does not hold every component of the frame, is
//   refused: the decode answers false and an empty picture rather than a black or partial one. While the
//   chroma planes have only been written with even factors (4:2:0 and the like), each two-by-two square of
//   them holds one sample, and the conversion works out each square's chroma terms once for its four pixels;
//   a plane written once with an odd factor is converted pixel by pixel until it is made anew. Pixels go
//   straight into the picture's rows when no hook watches the writes. Such a picture is allocated without its
//   fill, and whatever the scan did not write is made opaque black after it: the pixels come out as if it had
//   been filled first.

// note [JPEG bit reader]
// The accumulator holds the next bits from bit 63 down; m_bits of them are counted as
// loaded. A refill loads the eight bytes at m_next unconditionally, ORs them in below the
// counted bits, and counts the whole bytes that fit (the bits below may hold part of the
// next byte: they are its true bits, and the next refill ORs the same bits over them).
// After a refill at least 56 bits are loaded: a code of up to 16 bits and its value bits
// of up to 15 need no second refill. No branch depends on how many bits are loaded, which a
// photograph's codes make unpredictable.
//
// Reads past the data stay within the zero padding, which stands for the zero bits the data
// is taken to continue with: a code is taken only when it ends within the data, so at most
// the 15 value bits after it and a restart's alignment (7 bits) are taken past the end, and
// the decode stops there (every code fails and the MCU loop sees the end). With at most 63
// bits counted ahead, a refill's eight-byte load starts at most 11 bytes past the end.

struct CJpegScanDecoder::ScanComponent
{
    int index; // position of the frame component
    int h;     // the frame component's factors
    int v;
    const CJpegHuffmanLookup* dc; // null when missing
    const CJpegHuffmanLookup* ac;
    const float* quantisation; // null when missing
};

// Most-significant-first bits of the collected bytes; past the end they read as 0. The
// bytes are followed by at least kPadding zero bytes, so a refill always loads eight bytes
// without a branch: see note [JPEG bit reader].
class CJpegScanDecoder::BitReader
{
public:
    static constexpr int kPadding = 32;

    BitReader(const uint8_t* data, int32_t size) : m_data(data), m_remaining(int64_t{size} * 8) {}

    bool AtEnd() const { return m_remaining <= 0; }
    // Bits left before the end of the data; negative once value bits were read past it.
    int64_t GetRemaining() const { return m_remaining; }

    void AlignRead()
    {
        Fill();
        Consume(static_cast<int>(m_remaining & 7));
    }

    // One code through the table, its bits taken: the symbol, or -1 (nothing taken) when
    // the next bits start no code of the table or the code runs past the data. Leaves at
    // least 40 bits in the accumulator for the value bits that follow.
    int DecodeSymbol(const CJpegHuffmanLookup& table)
    {
        Fill();
        const uint32_t entry = table.fast[m_accumulator >> (64 - CJpegHuffmanLookup::kFastBits)];
        int length = static_cast<int>(entry >> 8);
        int symbol = static_cast<int>(entry & 0xFF);
        if (entry == 0 && !DecodeLongCode(table, &length, &symbol))
            return -1;
        if (length > m_remaining)
            return -1;
        Consume(length);
        return symbol;
    }

    // The "receive and extend" of count 0..15 bits (0 for count 0, taking nothing), from
    // the bits DecodeSymbol left.
    int16_t ReceiveExtend(int count)
    {
        // Two shifts so that count 0 shifts by 64 in total and gives 0.
        const int32_t raw = static_cast<int32_t>((m_accumulator >> 1) >> (63 - count));
        // A first value bit of 0 marks a negative value: raw - (2^count - 1).
        const int32_t negative = static_cast<int32_t>(m_accumulator >> 63) - 1;
        Consume(count);
        return static_cast<int16_t>(raw + (negative & (1 - (1 << count))));
    }

private:
    // Codes longer than the lookahead, by the largest code of each length.
    bool DecodeLongCode(const CJpegHuffmanLookup& table, int* length, int* symbol) const
    {
        const uint32_t next16 = static_cast<uint32_t>(m_accumulator >> 48);
        int bits = CJpegHuffmanLookup::kFastBits + 1;
        while (bits <= 16 && static_cast<int32_t>(next16 >> (16 - bits)) > table.largestCode[bits])
            ++bits;
        if (bits > 16)
            return false;
        const int32_t position = static_cast<int32_t>(next16 >> (16 - bits)) + table.symbolOffset[bits];
        if (position < 0 || static_cast<size_t>(position) >= table.symbols.size())
            return false;
        *length = bits;
        *symbol = table.symbols[static_cast<size_t>(position)];
        return true;
    }
    void Fill()
    {
        uint64_t word = 0;
        std::memcpy(&word, m_data + m_next, 8);
        m_accumulator |= __builtin_bswap64(word) >> m_bits;
        m_next += static_cast<size_t>((63 - m_bits) >> 3);
        m_bits |= 56;
    }
    void Consume(int count)
    {
        m_accumulator <<= count;
        m_bits -= count;
        m_remaining -= count;
    }

    const uint8_t* m_data;
    int64_t m_remaining;
    size_t m_next = 0;          // the first byte not yet counted into m_bits
    uint64_t m_accumulator = 0; // the next bits, first in bit 63
    int m_bits = 0;             // bits of the accumulator counted as loaded, 0..63
};

CJpegScanDecoder::CJpegScanDecoder(CJpegMarkers& markers) : m_markers(markers)
{
    m_rangeLimit = BuildRangeLimitTable();
}

CJpegScanDecoder::~CJpegScanDecoder()
{
    if (m_rangeLimit != nullptr)
        FreeRangeLimitTable();
}

bool CJpegScanDecoder::PrepareScan()
{
    CJpegStateSof0* frame = m_markers.GetSof0();
    CJpegStateSos* scan = m_markers.GetSos();
    if (frame == nullptr || !frame->HasFrame() || scan == nullptr || !scan->HasScan())
        return false;
    for (const CJpegStateSof0::Component& component : frame->GetComponents()) {
        int h = component.factors >> 4;
        int v = component.factors & 15;
        if (h < 1 || h > 4 || v < 1 || v > 4)
            return false;
    }
    // Only a whole picture in one scan has a pixel path: grey in one component, or Y, Cb and
    // Cr in three. Four components (CMYK, YCCK) and scans of part of the frame are refused.
    const size_t frameCount = frame->GetComponents().size();
    if ((frameCount != 1 && frameCount != 3) || scan->GetComponents().size() != frameCount) {
        m_refused = true;
        return false;
    }
    m_hMax = frame->GetMcuWidthFactor();
    m_vMax = frame->GetMcuHeightFactor();
    if (frameCount == 1)
        m_hMax = m_vMax = 1; // a lone component's scan is one block per MCU, whatever its factors
    m_rgb = frameCount == 3 && m_markers.HoldsRgb();
    m_width = frame->GetWidth();
    m_height = frame->GetHeight();
    return m_hMax >= 1 && m_vMax >= 1 && m_width > 0 && m_height > 0;
}

bool CJpegScanDecoder::DecodeScan(ICOByteStream* stream, CLQImageData* picture)
{
    if (stream == nullptr || picture == nullptr || m_rangeLimit == nullptr || !PrepareScan())
        return false;
    int bufferWidth = m_hMax * 8;
    if (m_mcu == nullptr || bufferWidth != m_mcuBufferWidth || m_vMax * 8 != m_mcuBufferHeight) {
        m_mcu.reset(new (std::nothrow)
                        uint8_t[static_cast<size_t>(bufferWidth) * m_vMax * 8 * kComponentSlots]());
        m_mcuBufferWidth = bufferWidth;
        m_mcuBufferHeight = m_vMax * 8;
        std::fill(std::begin(m_squaresEqual), std::end(m_squaresEqual), true);
    }
    if (m_mcu == nullptr)
        return false;
    // Without a hook every pixel is either decoded or filled afterwards, so the picture is
    // not filled first; a hook gets the filled picture and sees the writes through SetPixel.
    const bool direct = picture->GetHook() == nullptr;
    if (direct)
        (void)picture->AllocateUnfilled(m_width, m_height);
    else
        picture->Allocate(m_width, m_height, 0xFF000000);
    if (picture->GetPixels() == nullptr)
        return false;
    m_mcuRow = 0;
    m_mcuColumn = 0;
    m_componentCount = 0;
    bool restartsInTurn = false;
    if (MatchComponents()) {
        restartsInTurn = true;
        m_data.Free();
        CollectScanBytes(stream, &restartsInTurn);
        DecodeMcus(picture);
        m_data.Free();
    }
    if (direct)
        FillUndecoded(picture);
    return restartsInTurn;
}

bool CJpegScanDecoder::MatchComponents()
{
    CJpegStateSof0* frame = m_markers.GetSof0();
    const auto& frameComponents = frame->GetComponents();
    const auto& scanComponents = m_markers.GetSos()->GetComponents();
    m_components.reset(new (std::nothrow) ScanComponent[scanComponents.size()]);
    if (m_components == nullptr)
        return false;
    CJpegStateDht* tables = m_markers.GetDht();
    CJpegStateDqt* quantisation = m_markers.GetDqt();
    for (size_t k = 0; k < scanComponents.size(); ++k) {
        const CJpegStateSos::Component& wanted = scanComponents[k];
        auto match = std::find_if(
            frameComponents.begin(), frameComponents.end(),
            [&](const CJpegStateSof0::Component& c) { return c.identifier == wanted.identifier; });
        int index = static_cast<int>(match - frameComponents.begin());
        if (match == frameComponents.end() || index >= kComponentSlots)
            return false;
        ScanComponent& component = m_components[k];
        component.index = index;
        const bool alone = frameComponents.size() == 1;
        component.h = alone ? 1 : match->factors >> 4;
        component.v = alone ? 1 : match->factors & 15;
        component.dc = tables != nullptr ? tables->GetLookup(false, wanted.dcTable) : nullptr;
        component.ac = tables != nullptr ? tables->GetLookup(true, wanted.acTable) : nullptr;
        component.quantisation =
            quantisation != nullptr ? quantisation->GetScaledTable(match->table) : nullptr;
        m_hFactor[index] = m_hMax / component.h;
        m_vFactor[index] = m_vMax / component.v;
    }
    m_componentCount = static_cast<int>(scanComponents.size());
    return true;
}

void CJpegScanDecoder::FillUndecoded(CLQImageData* picture) const
{
    // MCUs are written left to right in MCU rows; the decode stopped at (m_mcuRow,
    // m_mcuColumn), and only a scan whose components were all matched writes at all.
    int row = m_componentCount != 0 ? m_mcuRow : 0;
    const int column = m_componentCount != 0 ? m_mcuColumn : 0;
    uint32_t* pixels = picture->GetPixels();
    const size_t width = static_cast<size_t>(m_width);
    if (column > 0) {
        const int end = std::min(row + m_vMax * 8, m_height);
        for (; row < end; ++row)
            std::fill(pixels + static_cast<size_t>(row) * width + static_cast<size_t>(column),
                      pixels + static_cast<size_t>(row + 1) * width, 0xFF000000u);
    }
    if (row < m_height)
        std::fill(pixels + static_cast<size_t>(row) * width, pixels + static_cast<size_t>(m_height) * width,
                  0xFF000000u);
}

bool CJpegScanDecoder::CollectScanBytes(ICOByteStream* stream, bool* restartInTurn)
{
    std::vector<uint8_t> block(kReadBlock);
    // Room for the rest of the stream at once: the scan is most of a file, and growing by
    // doubling would copy it several times over.
    int64_t rest = stream->GetSize() - stream->Tell();
    if (rest > 0 && rest < INT32_MAX / 2)
        (void)m_data.Reserve(static_cast<int32_t>(rest));
    bool afterFF = false;
    int expected = 0;
    for (;;) {
        uint32_t got = stream->Read(block.data(), 1, kReadBlock);
        if (got == 0)
            return false;
        uint8_t* out = m_data.PrepareAppend(static_cast<int32_t>(got));
        if (out == nullptr)
            return false;
        int32_t kept = 0;
        for (uint32_t i = 0; i < got;) {
            if (!afterFF) {
                // The bytes up to the next 0xFF are data as they stand.
                const uint8_t* from = block.data() + i;
                const void* mark = std::memchr(from, 0xFF, got - i);
                const uint32_t run = mark != nullptr
                                         ? static_cast<uint32_t>(static_cast<const uint8_t*>(mark) - from)
                                         : got - i;
                std::memcpy(out + kept, from, run);
                kept += static_cast<int32_t>(run);
                i += run;
                if (i < got) {
                    afterFF = true;
                    ++i;
                }
                continue;
            }
            const uint8_t byte = block[i++];
            if (byte == 0x00) {
                out[kept++] = 0xFF;
                afterFF = false;
            } else if (byte >= 0xD0 && byte <= 0xD7) {
                if (byte - 0xD0 != expected) {
                    m_data.CommitAppend(kept);
                    *restartInTurn = false;
                    return false;
                }
                expected = (expected + 1) & 7;
                afterFF = false;
            } else if (byte == 0xD9) {
                m_data.CommitAppend(kept);
                return true;
            } else if (byte != 0xFF) {
                // Another marker's code is data; the byte after it still follows 0xFF.
                out[kept++] = byte;
            }
        }
        m_data.CommitAppend(kept);
        if (got < static_cast<uint32_t>(kReadBlock))
            return false;
    }
}

void CJpegScanDecoder::DecodeMcus(CLQImageData* picture)
{
    // The reader loads eight bytes at a time past the last one; the bit buffer keeps the
    // storage behind its bytes zero.
    if (m_data.GetData() == nullptr || !m_data.Reserve(BitReader::kPadding))
        return;
    BitReader bits(m_data.GetData(), m_data.GetByteLength());
    std::fill(std::begin(m_predictors), std::end(m_predictors), int16_t{0});
    CJpegStateDri* dri = m_markers.GetDri();
    int interval = dri != nullptr ? dri->GetInterval() : 0;
    int untilRestart = interval;
    const int mcuWidth = m_hMax * 8;
    const int mcuHeight = m_vMax * 8;
    m_assembler = GetPlatformAssembler();
    while (!bits.AtEnd() && m_mcuRow < m_height) {
        int64_t before = bits.GetRemaining();
        for (int k = 0; k < m_componentCount; ++k)
            DecodeComponentBlocks(bits, m_components[k]);
        if (bits.GetRemaining() == before)
            break;
        int width = std::min(mcuWidth, m_width - m_mcuColumn);
        int height = std::min(mcuHeight, m_height - m_mcuRow);
        WriteMcuPixels(picture, width, height);
        m_mcuColumn += width;
        if (m_mcuColumn >= m_width) {
            m_mcuColumn = 0;
            m_mcuRow += height;
        }
        if (interval != 0 && --untilRestart == 0) {
            std::fill(std::begin(m_predictors), std::end(m_predictors), int16_t{0});
            bits.AlignRead();
            untilRestart = interval;
        }
    }
}

namespace {

// Sixteen-byte stores: compilers clear a 128-byte array with a string instruction whose
// start-up costs more than the clearing, once per block.
void ZeroCoefficients(int16_t* coefficients)
{
#if defined(__SSE2__)
    for (int i = 0; i < 64; i += 8)
        _mm_store_si128(reinterpret_cast<__m128i*>(coefficients + i), _mm_setzero_si128());
#else
    std::fill(coefficients, coefficients + 64, int16_t{0});
#endif
}

} // namespace

void CJpegScanDecoder::DecodeComponentBlocks(BitReader& reader, const ScanComponent& component)
{
    // A copy the compiler can keep in registers across the stores to the coefficients.
    BitReader bits = reader;
    const int i = component.index;
    const int blocks = component.h * component.v;
    for (int b = 0; b < blocks; ++b) {
        alignas(16) int16_t coefficients[64];
        ZeroCoefficients(coefficients);
        uint8_t samples[64];
        if (component.dc == nullptr)
            break;
        const int size = bits.DecodeSymbol(*component.dc);
        if (size < 0)
            break;
        // A DC size above 15 reads no value bits: the difference is 0.
        const int16_t difference = bits.ReceiveExtend(size > 15 ? 0 : size);
        m_predictors[i] =
            static_cast<int16_t>(static_cast<uint16_t>(m_predictors[i]) + static_cast<uint16_t>(difference));
        coefficients[0] = m_predictors[i];
        if (component.ac == nullptr)
            break;
        DecodeAcCoefficients(bits, *component.ac, coefficients);
        if (component.quantisation != nullptr && m_assembler != nullptr)
            m_assembler->InverseDct8x8(coefficients, samples, component.quantisation);
        else
            std::memset(samples, 0, sizeof samples);
        StoreBlock(samples, i, (b / component.h) * m_vFactor[i] * 8, (b % component.h) * m_hFactor[i] * 8);
    }
    reader = bits;
}

void CJpegScanDecoder::DecodeAcCoefficients(BitReader& bits, const CJpegHuffmanLookup& table,
                                            int16_t* coefficients)
{
    for (int k = 1; k < 64; ++k) {
        // Symbol 0 is the end of the block; run 15 with size 0 skips sixteen zeros.
        const int symbol = bits.DecodeSymbol(table);
        if (symbol <= 0)
            return;
        k += symbol >> 4;
        if (k > 63)
            return;
        coefficients[kJpegZigzagToNatural[k]] = bits.ReceiveExtend(symbol & 15);
    }
}

namespace {

// The block's rows into the plane, each sample repeated hf times across and each row vf
// times down. The common factors get fixed-length copies, free of data-dependent loops.
template <int Width, int Height> void ReplicateBlockRows(const uint8_t* samples, uint8_t* out, size_t stride)
{
    for (int r = 0; r < 8; ++r, out += stride * Height) {
        uint8_t row[8 * Width];
#if defined(__SSE2__)
        if constexpr (Width == 2) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + r * 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row), _mm_unpacklo_epi8(eight, eight));
        } else
#endif
        {
            for (int c = 0; c < 8; ++c)
                for (int dx = 0; dx < Width; ++dx)
                    row[c * Width + dx] = samples[r * 8 + c];
        }
        for (int dy = 0; dy < Height; ++dy)
            std::memcpy(out + static_cast<size_t>(dy) * stride, row, sizeof row);
    }
}

using FixedBlockCopy = void (*)(const uint8_t* samples, uint8_t* out, size_t stride);
// By factors across and down, 1 and 2.
constexpr FixedBlockCopy kFixedBlockCopies[2][2] = {{&ReplicateBlockRows<1, 1>, &ReplicateBlockRows<1, 2>},
                                                    {&ReplicateBlockRows<2, 1>, &ReplicateBlockRows<2, 2>}};

void ReplicateBlock(const uint8_t* samples, uint8_t* out, size_t stride, int hf, int vf)
{
    if (hf <= 2 && vf <= 2) {
        kFixedBlockCopies[hf - 1][vf - 1](samples, out, stride);
        return;
    }
    for (int r = 0; r < 8; ++r, out += stride * static_cast<size_t>(vf)) {
        for (int c = 0; c < 8; ++c)
            std::memset(out + c * hf, samples[r * 8 + c], static_cast<size_t>(hf));
        for (int dy = 1; dy < vf; ++dy)
            std::memcpy(out + static_cast<size_t>(dy) * stride, out, static_cast<size_t>(8 * hf));
    }
}

} // namespace

void CJpegScanDecoder::StoreBlock(const uint8_t* samples, int index, int originRow, int originColumn)
{
    const size_t stride = static_cast<size_t>(m_mcuBufferWidth);
    uint8_t* out = m_mcu.get() +
                   static_cast<size_t>(index) * stride * static_cast<size_t>(m_mcuBufferHeight) +
                   static_cast<size_t>(originRow) * stride + static_cast<size_t>(originColumn);
    ReplicateBlock(samples, out, stride, m_hFactor[index], m_vFactor[index]);
    // Even factors at even origins keep every two-by-two square of the plane one sample.
    if ((m_hFactor[index] | m_vFactor[index]) & 1)
        m_squaresEqual[index] = false;
}

void CJpegScanDecoder::WriteMcuPixels(CLQImageData* picture, int width, int height)
{
    // Without a hook the picture has the frame's size and SetPixel's bottom-up row is the
    // storage row from the top.
    uint32_t* pixels =
        picture->GetHook() == nullptr && picture->GetWidth() == m_width && picture->GetHeight() == m_height
            ? picture->GetPixels()
            : nullptr;
    const size_t stride = static_cast<size_t>(m_mcuBufferWidth);
    const size_t planeSize = stride * static_cast<size_t>(m_mcuBufferHeight);
    const uint8_t* luma = m_mcu.get();
    if (m_componentCount == 1) {
        for (int y = 0; y < height; ++y) {
            const uint8_t* grey = luma + static_cast<size_t>(y) * stride;
            const int row = m_mcuRow + y;
            if (pixels != nullptr) {
                ConvertJpegGreyPixels(grey, pixels + static_cast<size_t>(row) * m_width + m_mcuColumn, width);
                continue;
            }
            for (int x = 0; x < width; ++x)
                picture->SetPixel(m_height - 1 - row, m_mcuColumn + x, grey[x], grey[x], grey[x], 255);
        }
        return;
    }
    const uint8_t* cb = luma + planeSize;
    const uint8_t* cr = cb + planeSize;
    if (m_rgb) {
        WriteRgbPixels(picture, pixels, width, height);
        return;
    }
    if (pixels != nullptr && m_squaresEqual[1] && m_squaresEqual[2]) {
        // MCUs start at even rows and columns, so the plane's squares are the picture's.
        for (int y = 0; y < height; y += 2) {
            const size_t at = static_cast<size_t>(y) * stride;
            uint32_t* out = pixels + static_cast<size_t>(m_mcuRow + y) * m_width + m_mcuColumn;
            const bool two = y + 1 < height;
            ConvertJpegPixelSquares(luma + at, two ? luma + at + stride : nullptr, cb + at, cr + at, out,
                                    two ? out + m_width : nullptr, width);
        }
        return;
    }
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y) * stride;
        int row = m_mcuRow + y;
        if (pixels != nullptr) {
            ConvertJpegPixels(luma + at, cb + at, cr + at,
                              pixels + static_cast<size_t>(row) * m_width + m_mcuColumn, width);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            uint32_t value = ConvertJpegPixel(luma[at + x], cb[at + x], cr[at + x]);
            picture->SetPixel(m_height - 1 - row, m_mcuColumn + x, static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value), 255);
        }
    }
}

void CJpegScanDecoder::WriteRgbPixels(CLQImageData* picture, uint32_t* pixels, int width, int height)
{
    const size_t stride = static_cast<size_t>(m_mcuBufferWidth);
    const size_t planeSize = stride * static_cast<size_t>(m_mcuBufferHeight);
    const uint8_t* red = m_mcu.get();
    const uint8_t* green = red + planeSize;
    const uint8_t* blue = green + planeSize;
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y) * stride;
        const int row = m_mcuRow + y;
        if (pixels != nullptr) {
            ConvertJpegRgbPixels(red + at, green + at, blue + at,
                                 pixels + static_cast<size_t>(row) * m_width + m_mcuColumn, width);
            continue;
        }
        for (int x = 0; x < width; ++x)
            picture->SetPixel(m_height - 1 - row, m_mcuColumn + x, red[at + x], green[at + x], blue[at + x],
                              255);
    }
}
