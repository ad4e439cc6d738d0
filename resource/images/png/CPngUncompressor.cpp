#include "resource/images/png/CPngUncompressor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/png/PngDecodeState.h"

namespace {

// The distances of left + above - upperLeft to the three neighbours, each without the
// estimate itself, so that the choice compiles to selects.
uint8_t Paeth(int left, int above, int upperLeft)
{
    int toLeft = std::abs(above - upperLeft);
    int toAbove = std::abs(left - upperLeft);
    int toUpperLeft = std::abs(left + above - 2 * upperLeft);
    int nearer = toAbove <= toUpperLeft ? above : upperLeft;
    return static_cast<uint8_t>(toLeft <= toAbove && toLeft <= toUpperLeft ? left : nearer);
}

// Undoes one filter type (0..4) in place; bpp is the distance to the left neighbour.
void UnfilterPngRow(int type, uint8_t* row, const uint8_t* above, size_t length, size_t bpp)
{
    switch (type) {
    case 1:
        for (size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + above[i]);
        break;
    case 3:
        // The first pixel has no left neighbour.
        for (size_t i = 0; i < bpp && i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + above[i] / 2);
        for (size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + (row[i - bpp] + above[i]) / 2);
        break;
    case 4:
        for (size_t i = 0; i < bpp && i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + above[i]);
        for (size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uint8_t>(row[i] + Paeth(row[i - bpp], above[i], above[i - bpp]));
        break;
    default:
        break;
    }
}

inline uint32_t PackPngPixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

} // namespace

CPngUncompressor::CPngUncompressor(CPngDecodeState& state, DecoderMaker makeDecoder) : m_state(state)
{
    const CPngHeader& header = state.header;
    if (makeDecoder == nullptr || state.bytesPerPixel <= 0 || !IsPictureSize(header.width, header.height))
        return;
    m_rowBytes = static_cast<size_t>(header.width) * static_cast<size_t>(state.bytesPerPixel);
    m_rows.reset(new (std::nothrow) uint8_t[2 * m_rowBytes + 1]());
    m_pixels.reset(new (std::nothrow) uint32_t[header.width]);
    if (m_rows == nullptr || m_pixels == nullptr) {
        m_rows.reset();
        return;
    }
    m_decoder.reset(makeDecoder());
    if (m_decoder == nullptr)
        return;
    m_decoder->Reset();
    m_decoder->SetNotifier(this);
    m_decoder->SetOutputLimit(static_cast<int64_t>(header.height) * static_cast<int64_t>(m_rowBytes + 1));
}

CPngUncompressor::~CPngUncompressor() = default;

void CPngUncompressor::Write(std::unique_ptr<uint8_t[]> bytes, uint32_t length)
{
    if (IsReady() && bytes != nullptr && length > 0)
        m_chunks.emplace_back(std::move(bytes), length);
}

void CPngUncompressor::Finish()
{
    if (!IsReady())
        return;
    if (!StartsWithZlibHeader()) {
        m_chunks.clear();
        return; // the picture stays opaque black
    }
    m_decoder->SetBitOrder(BitOrder::LsbFirst);
    uint32_t headerLeft = 2; // the zlib header, checked above, is not DEFLATE data
    for (auto& [bytes, length] : m_chunks) {
        const uint32_t skipped = std::min(headerLeft, length);
        headerLeft -= skipped;
        // A chunk's length came from a stream of fewer than 2^31 bytes or was split below.
        for (uint32_t at = skipped; at < length;) {
            uint32_t n = std::min<uint32_t>(length - at, INT32_MAX);
            m_decoder->Write(bytes.get() + at, static_cast<int32_t>(n));
            at += n;
        }
        bytes.reset();
    }
    m_chunks.clear();
    m_decoder->Finish();
}

bool CPngUncompressor::StartsWithZlibHeader() const
{
    uint8_t header[2] = {};
    size_t found = 0;
    for (const auto& [bytes, length] : m_chunks) {
        for (uint32_t at = 0; at < length && found < 2; ++at)
            header[found++] = bytes[at];
        if (found == 2)
            break;
    }
    BitOrder order = BitOrder::MsbFirst;
    return found == 2 && CUncompressZlib::CheckHeader(header, &order) && order == BitOrder::LsbFirst;
}

void CPngUncompressor::OnOutput(const uint8_t* data, int32_t size, bool)
{
    if (data != nullptr && size > 0)
        Filter(data, static_cast<size_t>(size));
}

void CPngUncompressor::Filter(const uint8_t* data, size_t size)
{
    if (!IsReady())
        return;
    uint8_t* current = m_rows.get() + m_rowBytes; // the filter byte, then the row
    while (size > 0 && m_row < m_state.header.height) {
        size_t take = std::min(size, m_rowBytes + 1 - m_filled);
        std::memcpy(current + m_filled, data, take);
        m_filled += take;
        data += take;
        size -= take;
        if (m_filled == m_rowBytes + 1)
            FinishRow();
    }
}

void CPngUncompressor::FinishRow()
{
    uint8_t* previous = m_rows.get();
    uint8_t* current = previous + m_rowBytes;
    int type = current[0];
    uint8_t* row = current + 1;
    if (type <= 4) {
        UnfilterPngRow(type, row, previous, m_rowBytes, static_cast<size_t>(m_state.bytesPerPixel));
        WritePixels(row);
    }
    std::memcpy(previous, row, m_rowBytes);
    m_filled = 0;
    ++m_row;
}

uint32_t CPngUncompressor::PixelAt(const uint8_t* p) const
{
    int index = p[0];
    if (index >= m_state.paletteCount)
        return 0xFF000000;
    const uint8_t* entry = m_state.palette.get() + 3 * index;
    uint32_t alpha = index < m_state.transparencyCount ? m_state.transparency[index] : 255;
    return PackPngPixel(entry[0], entry[1], entry[2], alpha);
}

void CPngUncompressor::WritePixels(const uint8_t* row)
{
    CLQImageData* picture = m_state.picture;
    const uint32_t width = m_state.header.width;
    const auto bpp = static_cast<size_t>(m_state.bytesPerPixel);
    const auto fromBottom = static_cast<int>(m_state.header.height - 1 - m_row);
    uint32_t* pixels = m_pixels.get();
    // One loop per layout, so that the per-pixel work is the packing alone.
    switch (m_state.header.colorType) {
    case 2: {
        const uint8_t* key = m_state.transparency.get();
        bool keyed = m_state.transparencyCount >= 6;
        for (uint32_t x = 0; x < width; ++x, row += 3) {
            bool clear = keyed && row[0] == key[1] && row[1] == key[3] && row[2] == key[5];
            pixels[x] = PackPngPixel(row[0], row[1], row[2], clear ? 0 : 255);
        }
        break;
    }
    case 3:
        for (uint32_t x = 0; x < width; ++x)
            pixels[x] = PixelAt(row + x);
        break;
    case 4:
        for (uint32_t x = 0; x < width; ++x, row += 2)
            pixels[x] = PackPngPixel(row[0], row[0], row[0], row[1]);
        break;
    default:
        for (uint32_t x = 0; x < width; ++x, row += bpp)
            pixels[x] = PackPngPixel(row[0], row[1], row[2], row[3]);
        break;
    }
    if (picture->GetHook() == nullptr && static_cast<uint32_t>(picture->GetWidth()) == width) {
        picture->WriteRow(fromBottom, m_pixels.get());
        return;
    }
    // A hook sees every pixel of the row, also those beyond a picture it made smaller.
    for (uint32_t x = 0; x < width; ++x) {
        uint32_t pixel = m_pixels[x];
        picture->SetPixel(fromBottom, static_cast<int>(x), static_cast<uint8_t>(pixel >> 16),
                          static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel),
                          static_cast<uint8_t>(pixel >> 24));
    }
}
