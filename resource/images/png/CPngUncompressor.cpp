#include "resource/images/png/CPngUncompressor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "resource/compression/framework/CLQUncompress.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/png/PngDecodeState.h"

namespace {

uint8_t Paeth(int left, int above, int upperLeft)
{
    int estimate = left + above - upperLeft;
    int toLeft = std::abs(estimate - left);
    int toAbove = std::abs(estimate - above);
    int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft)
        return static_cast<uint8_t>(left);
    return static_cast<uint8_t>(toAbove <= toUpperLeft ? above : upperLeft);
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
        for (size_t i = 0; i < length; ++i) {
            int left = i >= bpp ? row[i - bpp] : 0;
            row[i] = static_cast<uint8_t>(row[i] + (left + above[i]) / 2);
        }
        break;
    case 4:
        for (size_t i = 0; i < length; ++i) {
            int left = i >= bpp ? row[i - bpp] : 0;
            int upperLeft = i >= bpp ? above[i - bpp] : 0;
            row[i] = static_cast<uint8_t>(row[i] + Paeth(left, above[i], upperLeft));
        }
        break;
    default:
        break;
    }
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

void CPngUncompressor::Write(const uint8_t* bytes, uint32_t length)
{
    if (IsReady() && length > 0)
        m_decoder->Write(bytes, static_cast<int32_t>(std::min<uint32_t>(length, INT32_MAX)));
}

void CPngUncompressor::Finish()
{
    if (IsReady())
        m_decoder->Finish();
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
    auto pack = [](uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
        return alpha << 24 | red << 16 | green << 8 | blue;
    };
    switch (m_state.header.colorType) {
    case 4:
        return pack(p[0], p[0], p[0], p[1]);
    case 3: {
        int index = p[0];
        if (index >= m_state.paletteCount)
            return 0xFF000000;
        const uint8_t* entry = m_state.palette.get() + 3 * index;
        uint32_t alpha = index < m_state.transparencyCount ? m_state.transparency[index] : 255;
        return pack(entry[0], entry[1], entry[2], alpha);
    }
    case 2: {
        const uint8_t* key = m_state.transparency.get();
        bool keyed = m_state.transparencyCount >= 6 && p[0] == key[1] && p[1] == key[3] && p[2] == key[5];
        return pack(p[0], p[1], p[2], keyed ? 0 : 255);
    }
    default:
        return pack(p[0], p[1], p[2], p[3]);
    }
}

void CPngUncompressor::WritePixels(const uint8_t* row)
{
    CLQImageData* picture = m_state.picture;
    const uint32_t width = m_state.header.width;
    const auto bpp = static_cast<size_t>(m_state.bytesPerPixel);
    const auto fromBottom = static_cast<int>(m_state.header.height - 1 - m_row);
    for (uint32_t x = 0; x < width; ++x)
        m_pixels[x] = PixelAt(row + x * bpp);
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
