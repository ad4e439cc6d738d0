/*
 * Builds PNG files in memory and decodes them by two routes, so that tests can set the project's
 * reader beside libpng. Writing takes raw pixels through row filters and one zlib stream into
 * chunks. Reference decoding reads the same buffer through libpng and yields four bytes or one
 * packed value per pixel. The zlib decoder plugs into the reader under test: Reset opens a stream,
 * Write inflates and passes pieces to the notifier, Finish closes it. Counting decoders share one
 * global tally.
 */
#include "resource/images/compare/PngFiles.h"

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <png.h>
#include <zlib.h>

#include "GP/IGPBitmap.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/framework/CLQUncompressNotifier.h"
#include "resource/images/png/CLQImageFilePng.h"
#include "resource/images/registry/CLQImageInstance.h"

// Samples per pixel. A palette pixel counts 1, as it is a single index. Types without a case, 6
// among them, give 4, so an undefined type is not reported.
int PngChannels(int colorType)
{
    switch (colorType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    default:
        return 4;
    }
}

namespace {

void PutBe32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c, ties going
// to a, then b. With 10, 20 and 12, p is 18, the distances are 8, 2 and 6, and the result is 20.
uint8_t PaethOf(int a, int b, int c)
{
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The filtered rows, each after its filter byte.
std::vector<uint8_t> FilterRows(const PngFileLayout& layout, size_t rowBytes, size_t bpp)
{
    std::vector<uint8_t> out;
    // Row 0 has nothing above it, and the format counts the missing row as zeros.
    std::vector<uint8_t> zero(rowBytes, 0);
    for (uint32_t y = 0; y < layout.height; ++y) {
        const uint8_t* row = layout.pixels.data() + y * rowBytes;
        const uint8_t* above = y > 0 ? row - rowBytes : zero.data();
        int type = layout.mixFilters ? static_cast<int>(y % 5) : 0;
        out.push_back(static_cast<uint8_t>(type));
        for (size_t i = 0; i < rowBytes; ++i) {
            // Predictors come from unfiltered bytes, which a decoder has already rebuilt when it
            // needs them. The first bpp bytes have no left neighbour and use 0.
            int left = i >= bpp ? row[i - bpp] : 0;
            int upperLeft = i >= bpp ? above[i - bpp] : 0;
            int predictor = 0;
            switch (type) {
            case 1:
                predictor = left;
                break;
            case 2:
                predictor = above[i];
                break;
            case 3:
                predictor = (left + above[i]) / 2;
                break;
            case 4:
                predictor = PaethOf(left, above[i], upperLeft);
                break;
            default:
                break;
            }
            // The cast keeps the difference modulo 256: 5 less a predictor of 10 is stored as 251,
            // and the decoder's addition wraps back to 5.
            out.push_back(static_cast<uint8_t>(row[i] - predictor));
        }
    }
    return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& raw)
{
    // An upper bound for the output. compress2 replaces size with the bytes it wrote, and the
    // resize drops the rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    out.resize(size);
    return out;
}

} // namespace

void AppendPngChunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data)
{
    PutBe32(file, static_cast<uint32_t>(data.size()));
    // The CRC covers type and data but not the length, so the start is taken after the length is
    // in.
    size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    PutBe32(file,
            static_cast<uint32_t>(crc32(0, file.data() + start, static_cast<uInt>(file.size() - start))));
}

std::vector<uint8_t> WritePng(const PngFileLayout& layout)
{
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header;
    PutBe32(header, layout.width);
    PutBe32(header, layout.height);
    header.insert(header.end(),
                  {static_cast<uint8_t>(layout.bitDepth), static_cast<uint8_t>(layout.colorType), 0, 0,
                   static_cast<uint8_t>(layout.interlace)});
    AppendPngChunk(file, "IHDR", header);
    if (!layout.palette.empty())
        AppendPngChunk(file, "PLTE", layout.palette);
    if (!layout.trns.empty())
        AppendPngChunk(file, "tRNS", layout.trns);
    // For 8-bit RGBA this is 4 x 8 / 8 = 4, so a row of three pixels takes 12 bytes. layout.pixels
    // must hold height such rows, as FilterRows reads them without a check.
    size_t bpp =
        static_cast<size_t>(PngChannels(layout.colorType)) * static_cast<size_t>(layout.bitDepth) / 8;
    size_t rowBytes = layout.width * bpp;
    std::vector<uint8_t> compressed = Deflate(FilterRows(layout, rowBytes, bpp > 0 ? bpp : 1));
    // The stream is cut wherever idatChunk falls: 250 bytes at 100 give chunks of 100, 100 and 50.
    // idatChunk must be above 0, or the loop would not advance.
    for (size_t at = 0; at < compressed.size(); at += layout.idatChunk) {
        size_t n = std::min(layout.idatChunk, compressed.size() - at);
        AppendPngChunk(file, "IDAT",
                       std::vector<uint8_t>(compressed.begin() + static_cast<std::ptrdiff_t>(at),
                                            compressed.begin() + static_cast<std::ptrdiff_t>(at + n)));
    }
    if (layout.writeIend)
        AppendPngChunk(file, "IEND", {});
    return file;
}

std::vector<uint8_t> NoisePixels(uint32_t width, uint32_t height, int channels, uint32_t seed, int modulo)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * static_cast<size_t>(channels));
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& byte : pixels) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after short
        // periods. modulo must be at least 1; 256 leaves the byte as drawn.
        byte = static_cast<uint8_t>((state >> 24) % static_cast<uint32_t>(modulo));
    }
    return pixels;
}

namespace {

struct LibpngSource
{
    const std::vector<uint8_t>* file;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<LibpngSource*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in DecodeBgraWithLibpng, so the copy below
    // runs only when enough bytes are left.
    if (source->at + length > source->file->size())
        png_error(png, "short");
    std::memcpy(out, source->file->data() + source->at, length);
    source->at += length;
}

} // namespace

bool DecodeBgraWithLibpng(const std::vector<uint8_t>& file, uint32_t* width, uint32_t* height,
                          std::vector<uint8_t>& bgra)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    LibpngSource source{&file, 0};
    // setjmp first returns 0; a later libpng error arrives here with a nonzero value. width and
    // height may already be set by then, so callers must go by the result.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    // These bring any layout to four 8-bit samples per pixel: palettes, small grey depths and tRNS
    // are expanded, 16-bit samples keep their high byte, and pictures without alpha get 0xFF.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_strip_16(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const bool interlaced = png_set_interlace_handling(png) > 1;
    // Has to follow the transformations, since it fixes the row layout they lead to.
    png_read_update_info(png, info);
    bgra.resize(static_cast<size_t>(*width) * *height * 4);
    if (interlaced) {
        // libpng places each pass's pixels itself: a loop of row calls per pass goes out of
        // step when a small picture has passes without pixels.
        std::vector<png_bytep> rows(*height);
        for (uint32_t y = 0; y < *height; ++y)
            rows[y] = bgra.data() + static_cast<size_t>(y) * *width * 4;
        png_read_image(png, rows.data());
    } else {
        for (uint32_t y = 0; y < *height; ++y)
            png_read_row(png, bgra.data() + static_cast<size_t>(y) * *width * 4, nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool DecodeWithLibpng(const std::vector<uint8_t>& file, uint32_t* width, uint32_t* height,
                      std::vector<uint32_t>* pixels)
{
    std::vector<uint8_t> bgra;
    if (!DecodeBgraWithLibpng(file, width, height, bgra))
        return false;
    pixels->resize(bgra.size() / 4);
    // Bytes 57 3D 4F FF become 0xFF4F3D57. Shifting makes the value independent of the machine's
    // byte order.
    for (size_t i = 0; i < pixels->size(); ++i) {
        const uint8_t* p = bgra.data() + 4 * i;
        (*pixels)[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
                       static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    return true;
}

namespace {

TestZlibCounts g_counts;

// m_open is true just while m_stream holds zlib state to be freed. Bytes written before Reset,
// after Finish or after the stream's end are ignored.
class CTestZlibDecoder final : public CLQUncompress
{
public:
    explicit CTestZlibDecoder(size_t piece, TestZlibCounts* counts = nullptr) : m_out(piece), m_counts(counts)
    {
    }
    ~CTestZlibDecoder() override { End(); }

    void Reset(int skipBits) override
    {
        CLQUncompress::Reset(skipBits);
        End();
        m_stream = z_stream{};
        // Raw DEFLATE: the PNG reader checks and skips the zlib header and does not look at
        // the Adler-32 after the data.
        m_open = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK;
    }
    // Inflates what arrives at once, as a streaming decoder does.
    int32_t Write(const void* data, int32_t n) override
    {
        if (!m_open || n <= 0)
            return 0;
        if (m_counts != nullptr)
            m_counts->fed += n;
        m_stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
        m_stream.avail_in = static_cast<uInt>(n);
        Inflate();
        return 0;
    }
    void Finish() override { End(); }

private:
    void Inflate()
    {
        int result = Z_OK;
        // One input can fill m_out many times over, so inflate runs until it yields nothing, ends,
        // fails or meets the output limit.
        while (m_open && result == Z_OK) {
            m_stream.next_out = m_out.data();
            m_stream.avail_out = static_cast<uInt>(m_out.size());
            result = inflate(&m_stream, Z_NO_FLUSH);
            size_t produced = m_out.size() - m_stream.avail_out;
            // Up to the limit byte by byte, as a decoder emitting bytes stops.
            size_t allowed = produced;
            // If the claim for a whole piece is refused, its bytes are claimed singly: with three
            // of seven granted, three are handed out. End stops the loop, but m_out stays valid
            // for the notifier.
            if (!ClaimOutput(static_cast<int64_t>(produced))) {
                for (allowed = 0; allowed < produced && ClaimOutput(1);)
                    ++allowed;
                End();
            }
            if (m_counts != nullptr) {
                m_counts->inflated += static_cast<int64_t>(produced);
                m_counts->handedOut += static_cast<int64_t>(allowed);
            }
            if (m_notifier != nullptr && allowed > 0)
                m_notifier->OnOutput(m_out.data(), static_cast<int32_t>(allowed), result == Z_STREAM_END);
            if (produced == 0)
                break;
        }
        // Z_BUF_ERROR only means the input ran out for now.
        if (result != Z_OK && result != Z_BUF_ERROR)
            End();
    }
    void End()
    {
        if (m_open)
            inflateEnd(&m_stream);
        m_open = false;
    }

    std::vector<uint8_t> m_out;
    TestZlibCounts* m_counts; // null when not counting
    z_stream m_stream{};
    bool m_open = false;
};

} // namespace

CLQUncompress* MakeTestZlibDecoder()
{
    return new CTestZlibDecoder(1 << 16);
}

CLQUncompress* MakeTestZlibDecoderInPieces()
{
    // Seven is no multiple of a pixel of 2, 3, 4, 6 or 8 bytes, so pieces end inside pixels and
    // the reader has to carry the rest over.
    return new CTestZlibDecoder(7);
}

CLQUncompress* MakeCountingTestZlibDecoder()
{
    g_counts = TestZlibCounts{};
    return new CTestZlibDecoder(1 << 16, &g_counts);
}

const TestZlibCounts& CountsOfTestZlibDecoder()
{
    return g_counts;
}

std::vector<uint32_t> BitmapPixels(IGPBitmap* bitmap)
{
    std::vector<uint32_t> pixels;
    // Row by row, the order DecodeWithLibpng fills its vector in, so the two compare directly.
    for (int row = 0; row < bitmap->GetHeight(); ++row)
        for (int column = 0; column < bitmap->GetWidth(); ++column)
            pixels.push_back(bitmap->GetPixel(row, column));
    return pixels;
}

// The callers adopt the returned pointer, while the registry and reader references held here are
// released on return.
IGPBitmap* LoadPngForTest(const std::vector<uint8_t>& file, bool inPieces)
{
    RefPtr<CLQImageInstance> registry = MakeRef<CLQImageInstance>(CLQImageInstance::NoReaders{});
    // The library's own inflater, or the system's handing out its output in small pieces.
    RefPtr<CLQImageFilePng> reader =
        MakeRef<CLQImageFilePng>(inPieces ? MakeTestZlibDecoderInPieces : nullptr);
    registry->AddParser(reader.Get(), nullptr);
    return registry->LoadMemory(file.data(), static_cast<int64_t>(file.size()), nullptr);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
