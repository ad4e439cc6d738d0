/*
 * Encodes quantised coefficients into a complete JPEG stream in memory. WriteJpeg emits the header
 * segments, then walks the MCUs, asks the layout's callback for each block and hands it to
 * PutBlock, which writes Huffman codes and extra bits through a JpegBitWriter. Markers go straight
 * to the vector that the bit writer also appends to, so the writer must be padded to a byte
 * boundary before a marker follows. The tables in the file and the codes used for the blocks come
 * from the same JpegWriterCodes.
 */
#include "resource/support/JpegFileWriter.h"

#include <algorithm>
#include <cstdlib>

namespace {

void PutBe16(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// The length field counts its own two bytes but not the marker, so a 65-byte table body is written
// as 67. It has 16 bits, which limits the body to 65533 bytes.
void PutSegment(std::vector<uint8_t>& out, uint8_t marker, const std::vector<uint8_t>& body)
{
    out.push_back(0xFF);
    out.push_back(marker);
    PutBe16(out, static_cast<int>(body.size()) + 2);
    out.insert(out.end(), body.begin(), body.end());
}

// Collects bits into bytes, highest bit first, and appends each full byte to a vector owned by the
// caller, which must outlive the writer. Up to seven bits can wait in m_byte, so bytes appended to
// the vector directly are in order only while m_bits is 0.
class JpegBitWriter
{
public:
    explicit JpegBitWriter(std::vector<uint8_t>& out) : m_out(out) {}

    void Put(uint32_t value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit) {
            m_byte = static_cast<uint8_t>(m_byte << 1 | (value >> bit & 1));
            if (++m_bits == 8)
                Flush();
        }
    }
    // Completes the byte with 1 bits.
    void Pad()
    {
        while (m_bits != 0)
            Put(1, 1);
    }

private:
    void Flush()
    {
        m_out.push_back(m_byte);
        // A data byte of 0xFF gets a zero after it, since a decoder would otherwise take it for
        // the start of a marker.
        if (m_byte == 0xFF)
            m_out.push_back(0x00);
        m_byte = 0;
        m_bits = 0;
    }

    std::vector<uint8_t>& m_out;
    uint8_t m_byte = 0;
    int m_bits = 0;
};

// Counts the bits of the magnitude: 0 gives 0, 1 gives 1 and -5 gives 3.
int Category(int value)
{
    int magnitude = std::abs(value);
    int bits = 0;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}

// The extra bits of a value of the category: negative values as value - 1 in its bits.
uint32_t ExtraBits(int value, int category)
{
    // For -5 in category 3 this is -5 + 8 - 1 = 2, bits 010, while 5 is 101; the leading bit thus
    // tells the sign.
    return static_cast<uint32_t>(value < 0 ? value + (1 << category) - 1 : value);
}

// A Huffman table as written: the DHT counts and symbols, and each symbol's code.
struct JpegWriterCodes
{
    uint8_t counts[16] = {};
    std::vector<uint8_t> symbols;
    uint32_t code[256] = {};
    int length[256] = {};

    // A symbol absent from the table has length 0 and would add no bits, so callers must keep to
    // the listed symbols.
    void Put(JpegBitWriter& bits, int symbol) const { bits.Put(code[symbol], length[symbol]); }
};

// Numbers the codes upwards within a length and appends a 0 bit on moving to the next. Counts must
// hold 16 entries and symbols at least their sum. With the counts 0, 1, 5, symbol 0 gets 00,
// symbols 1 to 5 get 010 to 110, and a following 4-bit code starts at 1110.
JpegWriterCodes JpegWriterCanonicalCodes(const std::vector<int>& counts, std::vector<uint8_t> symbols)
{
    JpegWriterCodes codes;
    codes.symbols = std::move(symbols);
    uint32_t code = 0;
    size_t next = 0;
    for (int length = 1; length <= 16; ++length) {
        codes.counts[length - 1] = static_cast<uint8_t>(counts[static_cast<size_t>(length - 1)]);
        for (int i = 0; i < counts[static_cast<size_t>(length - 1)]; ++i, ++code) {
            uint8_t symbol = codes.symbols[next++];
            codes.code[symbol] = code;
            codes.length[symbol] = length;
        }
        code <<= 1;
    }
    return codes;
}

// Symbols 0 .. count - 1 in order.
std::vector<uint8_t> JpegWriterSymbols(int count)
{
    std::vector<uint8_t> symbols;
    for (int s = 0; s < count; ++s)
        symbols.push_back(static_cast<uint8_t>(s));
    return symbols;
}

// The fixed codes: DC symbol s in 4 bits, AC symbol s in 8 bits (255, run 15 and size 15,
// never occurs).
JpegWriterCodes FixedDcCodes()
{
    return JpegWriterCanonicalCodes({0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, JpegWriterSymbols(16));
}
JpegWriterCodes FixedAcCodes()
{
    return JpegWriterCanonicalCodes({0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0},
                                    JpegWriterSymbols(255));
}

// Varied lengths: the code-length counts of a typical photograph's tables, the shortest
// codes for the smallest categories and sizes with the shortest runs.
JpegWriterCodes VariedDcCodes()
{
    return JpegWriterCanonicalCodes({0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, JpegWriterSymbols(12));
}
JpegWriterCodes VariedAcCodes()
{
    std::vector<uint8_t> symbols = {0x00, 0xF0};
    for (int size = 1; size <= 10; ++size)
        for (int run = 0; run < 16; ++run)
            symbols.push_back(static_cast<uint8_t>(run << 4 | size));
    // Sorting starts after 0x00 so that the end-of-block symbol keeps the first 2-bit code. The
    // key is the size plus twice the run, and the 162 symbols match the sum of the counts below.
    std::stable_sort(symbols.begin() + 1, symbols.end(),
                     [](uint8_t a, uint8_t b) { return (a & 15) + 2 * (a >> 4) < (b & 15) + 2 * (b >> 4); });
    return JpegWriterCanonicalCodes({0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 125}, symbols);
}

// Codes the DC value as its difference from the component's previous block, then each nonzero AC
// value as a symbol holding the zero run before it and its size. The predictor is updated here, so
// blocks must arrive in file order.
void PutBlock(JpegBitWriter& bits, const JpegWriterCodes& dc, const JpegWriterCodes& ac,
              const int16_t* zigzag, int16_t* predictor)
{
    int difference = zigzag[0] - *predictor;
    *predictor = zigzag[0];
    int category = Category(difference);
    dc.Put(bits, category);
    bits.Put(ExtraBits(difference, category), category);
    int run = 0;
    int last = 63;
    // Trailing zeros are cut off first so that no 16-zero symbols are spent on them; one
    // end-of-block symbol covers them.
    while (last > 0 && zigzag[last] == 0)
        --last;
    for (int k = 1; k <= last; ++k) {
        if (zigzag[k] == 0) {
            ++run;
            continue;
        }
        // The symbol has 4 bits for the run, so longer runs are split: 20 zeros before a 3 give
        // 0xF0, then 0x42 and the bits 11.
        while (run > 15) {
            ac.Put(bits, 0xF0);
            run -= 16;
        }
        int size = Category(zigzag[k]);
        ac.Put(bits, run << 4 | size);
        bits.Put(ExtraBits(zigzag[k], size), size);
        run = 0;
    }
    if (last < 63)
        ac.Put(bits, 0x00);
}

} // namespace

std::vector<JpegComponentLayout> YCbCrComponents(int h, int v)
{
    return {{1, h, v, 0, 0, 0}, {2, 1, 1, 1, 0, 0}, {3, 1, 1, 1, 0, 0}};
}

// The result depends on the arguments alone, so a fixture has the same bytes on each run. With
// block positions from 0 up, DC lies in -200..199 and AC in -40..40, which the varied tables can
// also code.
void NoisyCoefficients(uint32_t seed, int component, int blockRow, int blockColumn, int16_t* zigzag)
{
    uint32_t state =
        seed * 2654435761u ^ static_cast<uint32_t>(component * 7919 + blockRow * 104729 + blockColumn);
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>(state >> 16 & 0x7FFF);
    };
    std::fill(zigzag, zigzag + 64, int16_t{0});
    zigzag[0] = static_cast<int16_t>((blockRow * 37 + blockColumn * 23 + component * 50) % 400 - 200);
    for (int k = 1; k < 64; k += 1 + next() % 9)
        zigzag[k] = static_cast<int16_t>(next() % 81 - 40);
}

std::vector<uint8_t> WriteJpeg(const JpegFileLayout& layout)
{
    std::vector<uint8_t> out = {0xFF, 0xD8};
    if (layout.app0)
        PutSegment(out, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 72, 0, 72, 0, 0});
    if (layout.adobeTransform >= 0)
        PutSegment(
            out, 0xEE,
            {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, static_cast<uint8_t>(layout.adobeTransform)});
    if (!layout.comment.empty())
        PutSegment(out, 0xFE, std::vector<uint8_t>(layout.comment.begin(), layout.comment.end()));
    std::vector<std::vector<uint8_t>> tables = layout.quantisation;
    if (tables.empty())
        tables.push_back(std::vector<uint8_t>(64, 1));
    for (size_t t = 0; t < tables.size(); ++t) {
        std::vector<uint8_t> body(1 + tables[t].size());
        body[0] = static_cast<uint8_t>(t);
        std::copy(tables[t].begin(), tables[t].end(), body.begin() + 1);
        PutSegment(out, 0xDB, body);
    }
    std::vector<uint8_t> frame = {8};
    PutBe16(frame, layout.height);
    PutBe16(frame, layout.width);
    frame.push_back(static_cast<uint8_t>(layout.components.size()));
    int hMax = 1;
    int vMax = 1;
    for (const JpegComponentLayout& c : layout.components) {
        frame.insert(frame.end(), {c.identifier, static_cast<uint8_t>(c.h << 4 | c.v), c.quantisationTable});
        hMax = std::max(hMax, c.h);
        vMax = std::max(vMax, c.v);
    }
    PutSegment(out, layout.frameMarker, frame);
    // Tables 0..3 of both classes, all alike.
    const JpegWriterCodes dcCodes = layout.variedCodeLengths ? VariedDcCodes() : FixedDcCodes();
    const JpegWriterCodes acCodes = layout.variedCodeLengths ? VariedAcCodes() : FixedAcCodes();
    for (int tableClass = 0; tableClass < 2; ++tableClass) {
        const JpegWriterCodes& codes = tableClass == 0 ? dcCodes : acCodes;
        for (int index = 0; index < layout.huffmanTables; ++index) {
            std::vector<uint8_t> table = {static_cast<uint8_t>(tableClass << 4 | index)};
            table.insert(table.end(), std::begin(codes.counts), std::end(codes.counts));
            table.insert(table.end(), codes.symbols.begin(), codes.symbols.end());
            PutSegment(out, 0xC4, table);
        }
    }
    if (layout.restartInterval > 0) {
        std::vector<uint8_t> dri;
        PutBe16(dri, layout.restartInterval);
        PutSegment(out, 0xDD, dri);
    }
    std::vector<uint8_t> scan = {static_cast<uint8_t>(layout.components.size())};
    for (const JpegComponentLayout& c : layout.components)
        scan.insert(scan.end(), {c.identifier, static_cast<uint8_t>(c.dcTable << 4 | c.acTable)});
    scan.insert(scan.end(), {0, 63, 0});
    PutSegment(out, 0xDA, scan);

    JpegBitWriter bits(out);
    std::vector<int16_t> predictors(layout.components.size(), 0);
    // Rounds up to whole MCUs of 8 x hMax by 8 x vMax pixels: 20 x 10 pixels without subsampling
    // give 3 columns and 2 rows.
    int mcuColumns = (layout.width + 8 * hMax - 1) / (8 * hMax);
    int mcuRows = (layout.height + 8 * vMax - 1) / (8 * vMax);
    int mcuCount = mcuColumns * mcuRows;
    int restarts = 0;
    for (int mcu = 0; mcu < mcuCount; ++mcu) {
        int mcuRow = mcu / mcuColumns;
        int mcuColumn = mcu % mcuColumns;
        for (size_t k = 0; k < layout.components.size(); ++k) {
            const JpegComponentLayout& c = layout.components[k];
            for (int b = 0; b < c.h * c.v; ++b) {
                // Cleared for each block, so the callback need set only the nonzero values, and an
                // empty callback gives zero blocks.
                int16_t zigzag[64] = {};
                // Blocks run row by row within the MCU: for 2 x 2 sampling, b = 3 in MCU column 1
                // is one row down at block column 3.
                if (layout.coefficients)
                    layout.coefficients(static_cast<int>(k), mcuRow * c.v + b / c.h,
                                        mcuColumn * c.h + b % c.h, zigzag);
                PutBlock(bits, dcCodes, acCodes, zigzag, &predictors[k]);
            }
        }
        // No marker follows the last MCU: six MCUs with an interval of 1 get five markers.
        if (layout.restartInterval > 0 && (mcu + 1) % layout.restartInterval == 0 && mcu + 1 < mcuCount) {
            // The marker must start on a byte boundary and bypass the bit writer, whose stuffing
            // would put a zero after its 0xFF.
            bits.Pad();
            // Numbers cycle through 0 to 7; the wrong one is two ahead, so restart 7 would be
            // written as 1.
            int number = restarts == layout.wrongRestart ? (restarts + 2) & 7 : restarts & 7;
            out.push_back(0xFF);
            out.push_back(static_cast<uint8_t>(0xD0 + number));
            ++restarts;
            // A decoder restarts its DC prediction from 0 after a marker, so the encoder must do
            // the same.
            std::fill(predictors.begin(), predictors.end(), int16_t{0});
        }
    }
    bits.Pad();
    if (layout.endMarker) {
        out.push_back(0xFF);
        out.push_back(0xD9);
    }
    return out;
}

std::vector<JpegFixture> JpegFixtures()
{
    auto make = [](int width, int height, std::vector<JpegComponentLayout> components, int restart,
                   const char* comment, int adobeTransform = -1) {
        JpegFileLayout layout;
        layout.app0 = adobeTransform < 0;
        layout.adobeTransform = adobeTransform;
        layout.width = width;
        layout.height = height;
        layout.components = std::move(components);
        layout.quantisation = {std::vector<uint8_t>(64, 4), std::vector<uint8_t>(64, 6)};
        layout.restartInterval = restart;
        layout.comment = comment;
        // One table of each class is enough because the components passed in below all use Huffman
        // table 0.
        layout.huffmanTables = 1;
        layout.coefficients = [](int component, int blockRow, int blockColumn, int16_t* zigzag) {
            NoisyCoefficients(5, component, blockRow, blockColumn, zigzag);
        };
        return WriteJpeg(layout);
    };
    std::vector<JpegComponentLayout> rgbNames = YCbCrComponents(2, 1);
    rgbNames[0].identifier = 'R';
    rgbNames[1].identifier = 'G';
    rgbNames[2].identifier = 'B';
    return {
        {"ycbcr-420-16x16", make(16, 16, YCbCrComponents(2, 2), 0, "")},
        {"ycbcr-20x10-restart", make(20, 10, YCbCrComponents(1, 1), 1, "a comment")},
        {"ycbcr-named-rgb-16x8", make(16, 8, rgbNames, 0, "")},
        {"grey-8x8", make(8, 8, {{1, 1, 1}}, 0, "")},
        {"rgb-adobe-16x8", make(16, 8, YCbCrComponents(1, 1), 0, "", 0)},
    };
}
