/*
 * Turns a PNG's compressed image data into pixels in two stages: Keep notes where the chunks lie,
 * and Finish later reads them and feeds a zlib decoder, whose output comes back through OnOutput
 * to Filter. Filter cuts that byte stream into rows; FinishRow undoes each row's filter, has
 * WritePixels store it and moves on to the next row or pass. The position (m_pass, m_row,
 * m_filled) lives in members and so survives between calls. Once m_pass reaches m_passCount, both
 * reading and filtering stop.
 */
#include "resource/images/png/CPngUncompressor.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/compression/framework/CLQUncompress.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/png/PngDecodeState.h"
#include "resource/images/png/PngPixelRows.h"
#include "resource/images/png/PngRowFilters.h"
#include "resource/images/registry/CLQImageFile.h"

// Each early return leaves m_decoder null, so IsReady stays false and Keep, Finish and Filter do
// nothing.
CPngUncompressor::CPngUncompressor(CPngDecodeState& state, DecoderMaker makeDecoder) : m_state(state)
{
    const CPngHeader& header = state.header;
    if (makeDecoder == nullptr || state.bitsPerPixel <= 0 || !IsPictureSize(header.width, header.height))
        return;
    m_passes = PngPasses(header.interlace, &m_passCount);
    // Sized for the full width, which no pass exceeds, so the same buffers serve every pass. A
    // 10-pixel row at 1 bit takes (10 + 7) / 8 = 2 bytes, and m_rows then 2 x 3 = 6.
    m_rowBytes = PngRowBytes(header.width, state.bitsPerPixel);
    m_rows.reset(new (std::nothrow) uint8_t[2 * (m_rowBytes + 1)]());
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
    m_decoder->SetOutputLimit(ImageDataBytes());
    StartPass(0);
}

// Defined here because unique_ptr needs the complete CLQUncompress to delete it, and the header
// only forward-declares that class.
CPngUncompressor::~CPngUncompressor() = default;

void CPngUncompressor::Keep(int64_t offset, uint32_t length)
{
    if (IsReady() && length > 0)
        m_chunks.emplace_back(offset, length);
}

void CPngUncompressor::Finish(ICOByteStream* stream)
{
    if (!IsReady() || m_chunks.empty())
        return;
    const int64_t resume = stream->Tell();
    std::unique_ptr<uint8_t[]> piece(new (std::nothrow) uint8_t[kFinishPiece]);
    uint8_t header[2] = {};
    size_t found = 0; // bytes of the zlib header, which is not DEFLATE data
    // Once every row has arrived the rest of the data is not read.
    for (size_t chunk = 0; piece != nullptr && chunk < m_chunks.size() && m_pass < m_passCount; ++chunk) {
        const auto [offset, length] = m_chunks[chunk];
        stream->Seek(offset);
        if (stream->Tell() != offset)
            break;
        for (uint32_t at = 0; at < length && m_pass < m_passCount;) {
            const uint32_t n = std::min<uint32_t>(length - at, kFinishPiece);
            if (!ReadImageBytes(stream, piece.get(), n))
                break;
            at += n;
            const uint8_t* data = piece.get();
            uint32_t left = n;
            // The two header bytes may be split over chunks, so found carries across pieces: it
            // counts to 2, then becomes 3 once the header has passed its check, which thus runs
            // only once.
            for (; found < 2 && left > 0; --left)
                header[found++] = *data++;
            if (found < 2)
                continue;
            if (found == 2 && !StartsAZlibStream(header))
                return Abandon(stream, resume); // the picture stays opaque black
            found = 3;
            if (left > 0)
                m_decoder->Write(data, static_cast<int32_t>(left));
        }
    }
    if (found == 3)
        m_decoder->Finish();
    Abandon(stream, resume);
}

void CPngUncompressor::Abandon(ICOByteStream* stream, int64_t resume)
{
    m_chunks.clear();
    stream->Seek(resume);
}

bool CPngUncompressor::StartsAZlibStream(const uint8_t header[2])
{
    BitOrder order = BitOrder::MsbFirst;
    if (!CUncompressZlib::CheckHeader(header, &order) || order != BitOrder::LsbFirst)
        return false;
    m_decoder->SetBitOrder(BitOrder::LsbFirst);
    return true;
}

void CPngUncompressor::OnOutput(const uint8_t* data, int32_t size, bool)
{
    if (data != nullptr && size > 0)
        Filter(data, static_cast<size_t>(size));
}

int64_t CPngUncompressor::ImageDataBytes() const
{
    const CPngHeader& header = m_state.header;
    int64_t total = 0;
    for (int pass = 0; pass < m_passCount; ++pass) {
        const CPngPass& p = m_passes[pass];
        uint32_t width = PngPassExtent(header.width, p.xStart, p.xStep);
        uint32_t height = PngPassExtent(header.height, p.yStart, p.yStep);
        // Each row costs a filter byte on top of its pixels: 10 x 4 pixels at 24 bits in one pass
        // give 4 x (30 + 1) = 124.
        if (width != 0 && height != 0)
            total += static_cast<int64_t>(height) *
                     static_cast<int64_t>(PngRowBytes(width, m_state.bitsPerPixel) + 1);
    }
    return total;
}

void CPngUncompressor::StartPass(int pass)
{
    const CPngHeader& header = m_state.header;
    // In a 1 x 1 interlaced picture only pass 0 has pixels, so the call after its single row skips
    // passes 1 to 6 and leaves m_pass at 7, the finished state.
    for (m_pass = pass; m_pass < m_passCount; ++m_pass) {
        const CPngPass& p = m_passes[m_pass];
        m_passWidth = PngPassExtent(header.width, p.xStart, p.xStep);
        m_passHeight = PngPassExtent(header.height, p.yStart, p.yStep);
        // A pass without pixels has no rows in the data, not even filter bytes.
        if (m_passWidth != 0 && m_passHeight != 0)
            break;
    }
    m_passRowBytes = PngRowBytes(m_passWidth, m_state.bitsPerPixel);
    m_row = 0;
    m_filled = 0;
    m_filling = m_rows.get();
    // The second row starts after the first filter byte, the first row and its own filter byte.
    // FinishRow relies on that byte before m_above when it swaps the buffers.
    m_above = m_filling + m_rowBytes + 2;
    std::memset(m_above, 0, m_rowBytes); // the row above a pass's first row
}

void CPngUncompressor::Filter(const uint8_t* data, size_t size)
{
    if (!IsReady())
        return;
    while (size > 0 && m_pass < m_passCount) {
        // With 30-byte rows, 20 bytes filled and 50 arriving, this takes 11 to complete a row,
        // then 31 for another, and the last 8 wait for the next call.
        size_t take = std::min(size, m_passRowBytes + 1 - m_filled);
        std::memcpy(m_filling + m_filled, data, take);
        m_filled += take;
        data += take;
        size -= take;
        if (m_filled == m_passRowBytes + 1)
            FinishRow();
    }
}

void CPngUncompressor::FinishRow()
{
    const int type = m_filling[0];
    uint8_t* row = m_filling + 1;
    if (type <= 4) {
        UnfilterPngRow(type, row, m_above, m_passRowBytes, PngFilterDistance(m_state.bitsPerPixel));
        WritePixels(row);
    } else if (uint32_t* target = PictureRow(m_row); target != nullptr && m_passCount == 1) {
        std::fill(target, target + m_passWidth, 0xFF000000u); // the row is left unwritten
    }
    // The row, as it stands, is the one above the next: the two buffers trade places.
    m_filling = m_above - 1;
    m_above = row;
    m_filled = 0;
    // Set before StartPass can put m_row back to 0.
    if (m_passCount == 1)
        m_state.rowsStored = m_row + 1;
    if (++m_row == m_passHeight)
        StartPass(m_pass + 1);
}

uint32_t* CPngUncompressor::PictureRow(uint32_t y) const
{
    CLQImageData* picture = m_state.picture;
    const CPngHeader& header = m_state.header;
    if (picture->GetHook() != nullptr || picture->GetPixels() == nullptr ||
        static_cast<uint32_t>(picture->GetWidth()) != header.width ||
        static_cast<uint32_t>(picture->GetHeight()) != header.height)
        return nullptr;
    return picture->GetPixels() + static_cast<size_t>(y) * header.width;
}

void CPngUncompressor::WritePixels(const uint8_t* row)
{
    const CPngPass& pass = m_passes[m_pass];
    // In the third Adam7 pass, which starts at row 4 and steps by 8, m_row 2 lands on picture row
    // 4 + 2 x 8 = 20.
    const uint32_t y = pass.yStart + m_row * pass.yStep;
    uint32_t* target = PictureRow(y);
    // A whole row goes straight into the picture when nothing stands between.
    if (target != nullptr && pass.xStep == 1) {
        // The last Adam7 pass also comes this way: it starts at column 0 with step 1 and skips
        // only rows.
        ConvertPngRow(m_state, row, m_passWidth, target);
        return;
    }
    ConvertPngRow(m_state, row, m_passWidth, m_pixels.get());
    if (target != nullptr) {
        for (uint32_t i = 0; i < m_passWidth; ++i)
            target[pass.xStart + i * pass.xStep] = m_pixels[i];
        return;
    }
    // A hook sees every pixel of the row, also those beyond a picture it made smaller.
    CLQImageData* picture = m_state.picture;
    // The row given to SetPixel counts from the bottom: with height 10, y 0 becomes 9 and y 9
    // becomes 0.
    const auto fromBottom = static_cast<int>(m_state.header.height - 1 - y);
    for (uint32_t i = 0; i < m_passWidth; ++i) {
        uint32_t pixel = m_pixels[i];
        picture->SetPixel(fromBottom, static_cast<int>(pass.xStart + i * pass.xStep),
                          static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                          static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 24));
    }
}
